// Build flags set on the boot scene for the publisher channel's platform layer: which kind of
// store the build targets and which analytics service it reports to.
#pragma once

#include "game/core/SingletonComponent.h"

#include <string_view>

namespace Kivo {

enum class ChannelType { Android = 0, Ios = 1, WeiXin = 2, TiKTok = 3, NoAd = 4 };
enum class AnalyticsType { NoAnalytics = 0, GravityEngine = 1 };

class GameSetting : public ::SingletonComponent<GameSetting> {
public:
    static constexpr std::string_view kClassName = "GameSetting";

    ChannelType appChannelType = ChannelType::Android;
    AnalyticsType analyticsType = AnalyticsType::NoAnalytics;

    [[nodiscard]] bool IsAndroid() const { return appChannelType == ChannelType::Android; }
    [[nodiscard]] bool IsIos() const { return appChannelType == ChannelType::Ios; }
    [[nodiscard]] bool IsWeiXin() const { return appChannelType == ChannelType::WeiXin; }
    [[nodiscard]] bool IsTiKTok() const { return appChannelType == ChannelType::TiKTok; }
    [[nodiscard]] bool IsNoAd() const { return appChannelType == ChannelType::NoAd; }
    [[nodiscard]] bool isGravityEngine() const { return analyticsType == AnalyticsType::GravityEngine; }
};

}  // namespace Kivo
