/*
 * Gives each SDK test surroundings of its own: a temporary folder, configuration assets written on
 * demand and a component that runs a queued call inside a frame. The static settings outlive a
 * test, so they are reset on the way in and on the way out.
 */
#include "SdkFixture.h"

#include "engine/resources/Resources.h"
#include "game/sdk/AppConfig.h"
#include "game/sdk/KivoSdk.h"

#include <fmt/format.h>
#include <unistd.h>

#include <fstream>

namespace sdktest {

void FrameCaller::Update() {
    if (!call) return;
    // Emptied before the call runs, so a call that queues another one does not have it wiped out
    // afterwards.
    auto pending = std::move(call);
    call = nullptr;
    pending();
}

std::string AssetJson(std::string_view channel) {
    return fmt::format(R"({{
  "CHANNEL": {},
  "VERSION": "2.3.4",
  "BUILD_TYPE": "Beta",
  "BUILD_DATE_TIME": "240101",
  "BYTE_DANCE_VIDEO_AD_ID": "video-id",
  "BYTE_DANCE_INTERS_AD_ID": "inters-id",
  "BYTE_DANCE_ANDROID_CHANNEL_ID": 7,
  "DOUYIN_QUARN_CHANNEL_ID": 8,
  "BYTE_DANCE_GE_IS_ON": false,
  "BYTE_DANCE_GE_VERSION": 3
}})",
                       channel);
}

SdkFixture::SdkFixture() {
    static int counter = 0;
    // The process ID separates parallel runs, the counter the tests within one process.
    root = std::filesystem::temp_directory_path() / fmt::format("kivosdk-test-{}-{}", ::getpid(), ++counter);
    dataDir = root / "data";
    std::filesystem::create_directories(dataDir);
    Kivo::KivoSdk::SetPersistentDataPath(dataDir);
    Kivo::KivoSdk::LOG_MODE = false;
    Kivo::AppConfig::Reload();
    caller = engine::GameObject::Create("Caller")->AddComponent<FrameCaller>();
}

SdkFixture::~SdkFixture() {
    // Resources must leave the test's asset folder before it is deleted below.
    engine::Resources::SetRoot(CROWDRUNNER_ASSET_DIR);
    Kivo::AppConfig::Reload();
    Kivo::KivoSdk::LOG_MODE = false;
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
}

void SdkFixture::UseAsset(const std::string& json) {
    static int assets = 0;
    const std::filesystem::path assetDir = root / fmt::format("assets{}", ++assets);
    std::filesystem::create_directories(assetDir / "Config");
    // The temporary stream closes at the end of this statement, so the file is complete before
    // Reload.
    std::ofstream(assetDir / "Config" / "AppConfigAsset.json") << json;
    engine::Resources::SetRoot(assetDir);
    Kivo::AppConfig::Reload();
}

void SdkFixture::CallDuringNextFrame(std::function<void()> call) {
    caller->call = std::move(call);
    app.Advance(1);
}

}  // namespace sdktest
