// Pieces the view tests share: an SDK whose rewarded videos are watched to the end or given up
// as the test says, and node lookup under a shown view.
#pragma once

#include "engine/core/GameObject.h"
#include "game/sdk/BaseSdk.h"

#include <string>
#include <string_view>

namespace screentest {

/// Every video is available; it succeeds while `watched` is true and fails ("closed early") otherwise.
class VideoSdk : public Kivo::BaseSdk {
public:
    explicit VideoSdk(const bool& watched) : watched(watched) {}
    void OnCreate() override {}
    void InitSdk(Kivo::SdkCallback success, Kivo::SdkFailCallback) override;
    void Login(Kivo::SdkCallback success, Kivo::SdkFailCallback) override;
    bool HasVideo() override { return true; }
    void ShowVideo(const std::string&, Kivo::SdkCallback success, Kivo::SdkFailCallback fail) override;

    const bool& watched;
};

/// The node at `path` under the view whose root is at `viewPath` ("/UIRoot/MiddleCanvas/BoxUI/"),
/// shown or hidden; a missing node fails the test and gives null.
[[nodiscard]] engine::GameObject* ViewNode(std::string_view viewPath, const std::string& path);

}  // namespace screentest
