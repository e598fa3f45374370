// Pieces the view tests share: an SDK whose rewarded videos are watched to the end or given up
// as the test says, the SDK's data folder, a fixture for the views that pay after a video, and
// node lookup under a shown view.
#pragma once

#include "engine/core/GameObject.h"
#include "game/sdk/BaseSdk.h"
#include "game/ui/ViewTestFixture.h"

#include <filesystem>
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

/// A folder of its own for the SDK's files while a test runs ("<name>-<pid>" in the temporary
/// folder), removed with everything in it afterwards.
class SdkDataFolder {
public:
    explicit SdkDataFolder(std::string_view name);
    ~SdkDataFolder();
    SdkDataFolder(const SdkDataFolder&) = delete;
    SdkDataFolder& operator=(const SdkDataFolder&) = delete;

    [[nodiscard]] const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

/// A view that pays after a rewarded video (the wheel, the gift, the boxes) over the shipped
/// tables, a fresh memory save, the player data and the skins; videos are watched to the end
/// while `watched` is true.
class RewardedViewFixture : public viewtest::ViewFixture {
protected:
    explicit RewardedViewFixture(std::string_view name);
    ~RewardedViewFixture() override;

    bool watched = true;

private:
    SdkDataFolder dataFolder_;
};

/// The node at `path` under the view whose root is at `viewPath` ("/UIRoot/MiddleCanvas/BoxUI/"),
/// shown or hidden; a missing node fails the test and gives null.
[[nodiscard]] engine::GameObject* ViewNode(std::string_view viewPath, const std::string& path);

}  // namespace screentest
