/*
 * Keeps a world-space number equal to the crowd size by listening for size messages from Start
 * until OnDestroy.
 */
#include "game/screens/PeopleNumUI.h"

#include "engine/core/GameObject.h"
#include "engine/resources/TypeRegistry.h"
#include "game/core/MessageCenter.h"
#include "game/core/MessageID.h"
#include "game/level/LevelController.h"

#include <string>

void PeopleNumUI::Reflect(engine::TypeBuilder<PeopleNumUI>& type) { type.Field("TextNum", &PeopleNumUI::TextNum); }

void PeopleNumUI::Start() {
    camera = engine::Camera::main();
    MessageCenter::AddListener(MessageID::UPDATE_ROLE_NUMBER, Extend::Event::Bind<&PeopleNumUI::UpdateValue>(this));
    // Messages cover only later changes, so the first number is fetched here. Without a level
    // controller the label keeps its text until a message arrives.
    if (LevelController* level = LevelController::Instance()) UpdateValue(level->RoleNumber());
    if (engine::Camera* main = camera.Get()) transform()->SetLocalRotation(main->transform()->localRotation());
}

void PeopleNumUI::OnDestroy() {
    // Without this the message would still call a destroyed label.
    MessageCenter::RemoveListener(MessageID::UPDATE_ROLE_NUMBER, Extend::Event::Bind<&PeopleNumUI::UpdateValue>(this));
}

void PeopleNumUI::UpdateValue(int val) {
    if (engine::TextMesh* label = TextNum.Get()) label->SetText(std::to_string(val));
}
