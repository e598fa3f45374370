/*
 * Carries out what the view tests share: the SDK answers inside the call itself, so no frame is
 * needed before a result, and the lookup reports a missing view or node as a test failure.
 */
#include "game/screens/ScreenTestSupport.h"

#include "engine/core/Transform.h"

#include <gtest/gtest.h>

namespace screentest {

void VideoSdk::InitSdk(Kivo::SdkCallback success, Kivo::SdkFailCallback) { success(); }
void VideoSdk::Login(Kivo::SdkCallback success, Kivo::SdkFailCallback) { success(); }

void VideoSdk::ShowVideo(const std::string&, Kivo::SdkCallback success, Kivo::SdkFailCallback fail) {
    if (watched) success();
    else fail("closed early");
}

engine::GameObject* ViewNode(std::string_view viewPath, const std::string& path) {
    // Callers may pass a prefix ending in a slash, ready for appending: "/A/B/" is looked up as
    // "/A/B".
    if (!viewPath.empty() && viewPath.back() == '/') viewPath.remove_suffix(1);
    engine::GameObject* view = engine::GameObject::Find(std::string(viewPath));
    EXPECT_NE(view, nullptr) << viewPath;
    engine::Transform* found = view ? view->transform()->Find(path) : nullptr;
    EXPECT_NE(found, nullptr) << path;
    return found ? found->gameObject() : nullptr;
}

}  // namespace screentest
