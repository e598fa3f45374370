// The SDK's build settings: the channel, the version and build kind, and the identifiers of the
// mini-game platforms. They come from the configuration asset "Config/AppConfigAsset"; the two
// analytics credentials come from the environment the game starts in, never from the asset.
#pragma once

#include "game/sdk/SdkTypes.h"
#include "game/sdk/SecretSetting.h"

#include <string>
#include <string_view>

namespace Kivo {

struct AppConfigAsset {
    AppChannel CHANNEL = AppChannel::Gosk;
    std::string VERSION = "1.0.0";
    BuildType BUILD_TYPE = BuildType::Release;
    std::string BUILD_DATE_TIME = "230830";
    std::string BYTE_DANCE_VIDEO_AD_ID;
    std::string BYTE_DANCE_INTERS_AD_ID;
    int BYTE_DANCE_ANDROID_CHANNEL_ID = -1;
    int DOUYIN_QUARN_CHANNEL_ID = -1;
    bool BYTE_DANCE_GE_IS_ON = true;
    int BYTE_DANCE_GE_VERSION = 0;
    SecretSetting BYTE_DANCE_GE_ACCESS_TOKEN;
    SecretSetting BYTE_DANCE_GE_CLIENT_ID;
};

/// Resource path of the asset.
inline constexpr std::string_view kAppConfigAssetPath = "Config/AppConfigAsset";
/// Environment variables that carry the analytics credentials.
inline constexpr const char* kGeAccessTokenVariable = "CROWDRUNNER_GE_ACCESS_TOKEN";
inline constexpr const char* kGeClientIdVariable = "CROWDRUNNER_GE_CLIENT_ID";

/// Reads the asset's JSON. A missing or malformed field is logged as an error naming `file`
/// and the field, and keeps its default; the other fields are still read. Credentials are
/// left empty here (see LoadAppConfigAsset).
[[nodiscard]] AppConfigAsset ParseAppConfigAsset(std::string_view json, std::string_view file);

/// The asset at kAppConfigAssetPath with the credentials taken from the environment. A missing
/// asset is logged and gives the defaults.
[[nodiscard]] AppConfigAsset LoadAppConfigAsset();

/// Read-only view of the settings, loaded on first use.
class AppConfig {
public:
    [[nodiscard]] static AppChannel CHANNEL() { return Asset().CHANNEL; }
    [[nodiscard]] static const std::string& VERSION() { return Asset().VERSION; }
    [[nodiscard]] static BuildType BUILD_TYPE() { return Asset().BUILD_TYPE; }
    [[nodiscard]] static const std::string& BUILD_DATE_TIME() { return Asset().BUILD_DATE_TIME; }
    [[nodiscard]] static const std::string& BYTE_DANCE_VIDEO_AD_ID() { return Asset().BYTE_DANCE_VIDEO_AD_ID; }
    [[nodiscard]] static const std::string& BYTE_DANCE_INTERS_AD_ID() { return Asset().BYTE_DANCE_INTERS_AD_ID; }
    [[nodiscard]] static int BYTE_DANCE_ANDROID_CHANNEL_ID() { return Asset().BYTE_DANCE_ANDROID_CHANNEL_ID; }
    [[nodiscard]] static int DOUYIN_QUARN_CHANNEL_ID() { return Asset().DOUYIN_QUARN_CHANNEL_ID; }
    [[nodiscard]] static bool BYTE_DANCE_GE_IS_ON() { return Asset().BYTE_DANCE_GE_IS_ON; }
    [[nodiscard]] static int BYTE_DANCE_GE_VERSION() { return Asset().BYTE_DANCE_GE_VERSION; }
    [[nodiscard]] static const SecretSetting& BYTE_DANCE_GE_ACCESS_TOKEN() {
        return Asset().BYTE_DANCE_GE_ACCESS_TOKEN;
    }
    [[nodiscard]] static const SecretSetting& BYTE_DANCE_GE_CLIENT_ID() { return Asset().BYTE_DANCE_GE_CLIENT_ID; }

    [[nodiscard]] static const AppConfigAsset& Asset();
    /// Forgets the loaded settings, so the next read loads the asset again (after the asset
    /// folder changed).
    static void Reload();
};

}  // namespace Kivo
