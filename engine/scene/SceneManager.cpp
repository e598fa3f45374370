#include "engine/scene/SceneManager.h"

namespace engine {

namespace {
SceneManager* gCurrent = nullptr;
}

SceneManager::SceneManager() { gCurrent = this; }
SceneManager::~SceneManager() {
    if (gCurrent == this) gCurrent = nullptr;
}
SceneManager& SceneManager::Current() { return *gCurrent; }

void SceneManager::ProcessPending() {}

}  // namespace engine
