/*
 * Checks for Escape each frame and hands the press to the view manager.
 */
#include "game/ui/UIBackKey.h"

#include "engine/input/Input.h"
#include "engine/platform/KeyCode.h"
#include "engine/resources/TypeRegistry.h"
#include "game/ui/UIManager.h"

void UIBackKey::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) UIManager::Instance().OnBackKey();
}
