/*
 * Keeps one shared ad manager on "Main"; Initialize only raises its ready flag and logs that.
 */
#include "game/ads/GameADManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/TypeRegistry.h"

ENGINE_COMPONENT(GameADManager);

GameADManager* GameADManager::Instance() {
    if (!m_Instance) {
        if (engine::GameObject* main = engine::GameObject::Find("Main")) m_Instance = main->AddComponent<GameADManager>();
    }
    return m_Instance.Get();
}

void GameADManager::Awake() {
    // The first instance to awake becomes the shared one; a later one never replaces it.
    if (!m_Instance) m_Instance = this;
}

void GameADManager::Initialize() {
    _initialized = true;
    engine::Log::Info("GameADManager: ready for advertisements");
}
