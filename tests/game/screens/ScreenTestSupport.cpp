/*
 * Supports the view tests with an SDK that answers at once, a folder for its files and a
 * ready-made set of managers. The fixture's folder member is built before the constructor body
 * runs, so the SDK's data path is set before an SDK is installed and the managers are initialized.
 * ViewNode then looks up nodes under a view that a test has shown.
 */
#include "game/screens/ScreenTestSupport.h"

#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/config/ConfigManger.h"
#include "game/persistence/PlayerData.h"
#include "game/persistence/SkinManager.h"
#include "game/sdk/KivoSdk.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>

namespace screentest {

void VideoSdk::InitSdk(Kivo::SdkCallback success, Kivo::SdkFailCallback) { success(); }
void VideoSdk::Login(Kivo::SdkCallback success, Kivo::SdkFailCallback) { success(); }

void VideoSdk::ShowVideo(const std::string&, Kivo::SdkCallback success, Kivo::SdkFailCallback fail) {
    if (watched) success();
    else fail("closed early");
}

SdkDataFolder::SdkDataFolder(std::string_view name)
    : path_(std::filesystem::temp_directory_path() / (std::string(name) + "-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(path_);
    Kivo::KivoSdk::SetPersistentDataPath(path_);
}

SdkDataFolder::~SdkDataFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

RewardedViewFixture::RewardedViewFixture(std::string_view name) : dataFolder_(name) {
    // The SDK keeps a reference to watched, so a test that sets it to false later changes how the
    // next video ends.
    Kivo::KivoSdk::Instance().SetSdk(std::make_unique<VideoSdk>(watched));
    engine::GameObject::Create("Main");
    Config::ConfigManger::Instance().Initialize();
    engine::PlayerPrefs::SetBackend(std::make_unique<engine::MemoryPrefsBackend>());
    PlayerData::Instance().Initialize();
    SkinManager::Instance().Initialize();
}

// The next test finds an empty store, not this one's.
RewardedViewFixture::~RewardedViewFixture() { engine::PlayerPrefs::SetBackend(std::make_unique<engine::MemoryPrefsBackend>()); }

engine::GameObject* ViewNode(std::string_view viewPath, const std::string& path) {
    // A root such as "/UIRoot/MiddleCanvas/BoxUI/" loses its final slash before the lookup, so a
    // caller can use one string both here and as the prefix of a tap path.
    if (!viewPath.empty() && viewPath.back() == '/') viewPath.remove_suffix(1);
    engine::GameObject* view = engine::GameObject::Find(std::string(viewPath));
    EXPECT_NE(view, nullptr) << viewPath;
    engine::Transform* found = view ? view->transform()->Find(path) : nullptr;
    EXPECT_NE(found, nullptr) << path;
    return found ? found->gameObject() : nullptr;
}

}  // namespace screentest
