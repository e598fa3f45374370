// Plain types shared by the SDK facade, its implementations and its callers: channels, build
// kinds, event parameters and the callbacks through which results come back.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Kivo {

/// The store or mini-game platform a build is published on.
enum class AppChannel : std::int32_t {
    Gosk = 1,
    Google = 2,
    IOSInland = 3,
    IOSOverseas = 4,
    ByteDanceMiniGame = 5,
    Test = 6,
    WeChat = 7,
    ByteDanceMiniGameIOS = 8,
    OppoMini = 9,
    VivoMini = 10,
    DreskGoogle = 11,
    WeChat_SELD = 12,
    Vivo_SELD = 13,
    Oppo_SELD = 14,
    WeChat_QUARN = 15,
    Vivo_QUARN = 16,
    Oppo_QUARN = 17,
    Douyin_QUARN_Android = 18,
    Douyin_QUARN_IOS = 19,
    IOS_WOBEL_China = 20,
    IOS_WOBEL_Sea = 21,
};

enum class BuildType { Base = 0, Alpha = 1, Beta = 2, RC = 3, Release = 4 };

enum class BannerType { Bottom = 0, Top = 1 };

enum class EventLevel {
    Level_0 = 0,
    Level_1,
    Level_2,
    Level_3,
    Level_4,
    Level_5,
    Level_6,
    Level_7,
    Level_8,
    Level_9,
    Level_10,
};

enum class DeviceType { UnKnown = 0, Window = 1, Android = 2, Ios = 3, Mac = 4, Devtools = 5 };

enum class NetworkType { WIFI = 0, _5G = 1, _4G = 2, _3G = 3, _2G = 4, NO = 5, UnKnown = 6 };

/// The publisher's sub-channel codes.
enum class ChannelName : std::int32_t {
    Unknown = -1,
    HuaweiOverseas = 1182,
};

/// One event parameter value.
using KVValue = std::variant<int, float, std::string>;
/// Event parameters by name.
using KVItems = std::map<std::string, KVValue, std::less<>>;

/// A result without data.
using SdkCallback = std::function<void()>;
/// A failure, with the reason in words.
using SdkFailCallback = std::function<void(const std::string& reason)>;
/// A result carrying text (an answer, a JSON document, a response body).
using SdkTextCallback = std::function<void(const std::string& text)>;
using SdkKeysCallback = std::function<void(const std::vector<std::string>& keys)>;
/// Server time in seconds since 1970-01-01 UTC.
using SdkTimeCallback = std::function<void(std::int64_t unixSeconds)>;

struct ScreenSize {
    int width = 0;
    int height = 0;
};

/// The enum name, as the configuration asset and the log lines write it ("Test"); the number
/// for a value outside the enum.
[[nodiscard]] std::string AppChannelName(AppChannel channel);
/// The channel of that name, or nothing.
[[nodiscard]] std::optional<AppChannel> AppChannelFromName(std::string_view name);
[[nodiscard]] std::string_view BuildTypeName(BuildType type);
[[nodiscard]] std::optional<BuildType> BuildTypeFromName(std::string_view name);

}  // namespace Kivo
