#include "engine/tween/TweenManager.h"

namespace engine {

namespace {
TweenManager* gCurrent = nullptr;
}

TweenManager::TweenManager() { gCurrent = this; }
TweenManager::~TweenManager() {
    if (gCurrent == this) gCurrent = nullptr;
}
TweenManager& TweenManager::Current() { return *gCurrent; }

void TweenManager::Update(float, float) {}

}  // namespace engine
