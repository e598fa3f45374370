// When and how the game asks for advertisements: rewarded videos behind a loading overlay, with
// the reward two frames after a finished video and a toast after an unfinished one; interstitials
// at their moments when the platform has one ready; the bottom banner; and an analytics event
// for each outcome. This folder reaches the platform only through the SDK facade (game/sdk) and
// the screen only through views by name; it decides nothing about rewards, frequency or
// eligibility.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/event/Event.h"
#include "game/core/Scheduler.h"

#include <functional>
#include <string>
#include <string_view>

class GameADManager final : public engine::Component {
public:
    /// The instance, added to "Main" on first use; null when there is no "Main".
    [[nodiscard]] static GameADManager* Instance();

    void Awake() override;
    /// Called once the SDK has started; there is nothing to prepare.
    void Initialize() {}

    /// Covers the screen with "LoadingAdUI" and plays a rewarded video for `position` (an AD_
    /// constant of Const). A finished video calls `onSuccess` with the position two frames
    /// later, after the overlay has gone; without a ready video nothing else happens.
    void PlayAwardVideo(std::string_view position, std::function<void(const std::string&)> onSuccess);
    [[nodiscard]] bool HasAwardVideoAD(std::string_view position) const;
    void ShowAwardVideo(std::string_view position);

    /// Shows the interstitial of `position` (a Const::Interstitial text) when one is ready.
    void ShowInterstitialVideoAd(std::string_view position);
    void ShowBanner();
    void ShowBannerAd(std::string_view position, bool isbottom);
    void HideBanner();
    void HideBannerAd();

    /// Result handlers for platform layers that report through them.
    void RewardAdCloseCallback(bool IsComplete);
    void RewardAdErrorCallback(int errCode, const std::string& errMsg);
    void InterstitialErrorCallback(int /*errCode*/, const std::string& /*errMsg*/) {}
    void InterstitialCloseCallback() {}
    void InterstitialLoadedCallback() {}
    void BannerErrorCallback(int /*errCode*/, const std::string& /*errMsg*/) {}
    void BannerLoadedCallback() {}
    void BannerResizeCallback() {}

    /// Told the position of every rewarded video that failed or was closed early.
    engine::Event<std::string> eventAwardVideoFailed;

    std::string curShowRewardVideoScene;
    /// The success callback of the latest request; every request replaces it.
    std::function<void(const std::string&)> eventAwardVideoCallBack;

    static constexpr std::string_view kLoadingView = "LoadingAdUI";
    static constexpr std::string_view kNotWatchedHint = "广告未观看完成";
    static constexpr std::string_view kNotLoadedHint = "广告尚未加载完成，请稍后再试";

private:
    void VideoFinished(const std::string& position);
    void VideoFailed(const std::string& position, std::string_view hint);
    /// Run by the scheduler frames later; a manager gone meanwhile is skipped.
    static void RewardVideoSucceededLater();
    static void RewardVideoFailedLater();
    void RewardVideoSucceeded();
    void RewardVideoFailed();

    static inline engine::Ref<GameADManager> m_Instance;
    // The position of the video on screen and the analytics field of its outcome, kept with room
    // for the longest, so that a video watched during play allocates nothing.
    std::string _videoScene;
    std::string _trackField;
};
