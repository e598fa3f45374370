/*
 * Translates channels and build kinds to and from their names by walking two constant tables, one
 * per enum. Each table serves both directions, so a single row keeps its pair of functions
 * consistent. Matching is exact, including case: "test" finds no channel.
 */
#include "game/sdk/SdkTypes.h"

#include <array>
#include <utility>

namespace Kivo {

namespace {

// Keep the size equal to the number of rows. A spare entry would hold channel 0 and an empty name,
// which AppChannelFromName would then return for an empty string.
constexpr std::array<std::pair<AppChannel, std::string_view>, 21> kChannelNames{{
    {AppChannel::Gosk, "Gosk"},
    {AppChannel::Google, "Google"},
    {AppChannel::IOSInland, "IOSInland"},
    {AppChannel::IOSOverseas, "IOSOverseas"},
    {AppChannel::ByteDanceMiniGame, "ByteDanceMiniGame"},
    {AppChannel::Test, "Test"},
    {AppChannel::WeChat, "WeChat"},
    {AppChannel::ByteDanceMiniGameIOS, "ByteDanceMiniGameIOS"},
    {AppChannel::OppoMini, "OppoMini"},
    {AppChannel::VivoMini, "VivoMini"},
    {AppChannel::DreskGoogle, "DreskGoogle"},
    {AppChannel::WeChat_SELD, "WeChat_SELD"},
    {AppChannel::Vivo_SELD, "Vivo_SELD"},
    {AppChannel::Oppo_SELD, "Oppo_SELD"},
    {AppChannel::WeChat_QUARN, "WeChat_QUARN"},
    {AppChannel::Vivo_QUARN, "Vivo_QUARN"},
    {AppChannel::Oppo_QUARN, "Oppo_QUARN"},
    {AppChannel::Douyin_QUARN_Android, "Douyin_QUARN_Android"},
    {AppChannel::Douyin_QUARN_IOS, "Douyin_QUARN_IOS"},
    {AppChannel::IOS_WOBEL_China, "IOS_WOBEL_China"},
    {AppChannel::IOS_WOBEL_Sea, "IOS_WOBEL_Sea"},
}};

constexpr std::array<std::pair<BuildType, std::string_view>, 5> kBuildTypeNames{{
    {BuildType::Base, "Base"},
    {BuildType::Alpha, "Alpha"},
    {BuildType::Beta, "Beta"},
    {BuildType::RC, "RC"},
    {BuildType::Release, "Release"},
}};

}  // namespace

// Test gives "Test"; a value of 22, which has no row, gives "22", and AppChannelFromName does not
// turn that back into a channel.
std::string AppChannelName(AppChannel channel) {
    for (const auto& [value, name] : kChannelNames)
        if (value == channel) return std::string(name);
    return std::to_string(static_cast<std::int32_t>(channel));
}

std::optional<AppChannel> AppChannelFromName(std::string_view name) {
    for (const auto& [value, text] : kChannelNames)
        if (text == name) return value;
    return std::nullopt;
}

// The view points at string literals, so it stays valid for the whole run. The "?" for a value
// without a row has no way back through BuildTypeFromName.
std::string_view BuildTypeName(BuildType type) {
    for (const auto& [value, name] : kBuildTypeNames)
        if (value == type) return name;
    return "?";
}

std::optional<BuildType> BuildTypeFromName(std::string_view name) {
    for (const auto& [value, text] : kBuildTypeNames)
        if (text == name) return value;
    return std::nullopt;
}

}  // namespace Kivo
