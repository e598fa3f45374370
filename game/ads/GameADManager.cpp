/*
 * Runs a rewarded video from request to result. PlayAwardVideo raises the loading overlay, stores
 * the callback and passes the position to the SDK; the result comes back through a lambda or one
 * of the RewardAd handlers and ends up in VideoFinished or VideoFailed. Those schedule the last
 * step two frames ahead, where the overlay closes and the stored callback or the failure event
 * fires. Callback and position live in members, so one request is tracked at a time. Interstitials
 * and banners go straight to the SDK.
 */
#include "game/ads/GameADManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/TypeRegistry.h"
#include "game/core/Scheduler.h"
#include "game/ui/HintManager.h"
#include "game/sdk/KivoSdk.h"
#include "game/ui/UIManager.h"

namespace {
constexpr std::string_view kVideoEvent = "ADVideo";
constexpr std::string_view kInterstitialEvent = "ADInterstitial";
// The reward reaches the screen after the overlay has closed and the frame that closed it ran.
constexpr std::uint32_t kRewardDelayFrames = 2;
// Longer than every position and analytics field the game uses.
constexpr std::size_t kTextRoom = 64;
}  // namespace

GameADManager* GameADManager::Instance() {
    if (!m_Instance) {
        if (engine::GameObject* main = engine::GameObject::Find("Main")) main->AddComponent<GameADManager>();
    }
    // Read again after AddComponent because Awake, not this function, fills in m_Instance.
    return m_Instance.Get();
}

void GameADManager::Awake() {
    // The first instance to wake keeps the role; a later one does not replace it while it lives.
    if (!m_Instance) m_Instance = this;
    curShowRewardVideoScene.reserve(kTextRoom);
    _videoScene.reserve(kTextRoom);
    // The longer prefix, "VideoUnfinish_", takes 14 of the 64 characters, which leaves 50 for the
    // position before the string has to grow.
    _trackField.reserve(kTextRoom);
}

void GameADManager::PlayAwardVideo(std::string_view position, std::function<void(const std::string&)> onSuccess) {
    UIManager::Instance().ShowGameUI(kLoadingView);
    eventAwardVideoCallBack = std::move(onSuccess);
    if (!HasAwardVideoAD(position)) {
        UIManager::Instance().CloseGameUI(kLoadingView);
        return;
    }
    curShowRewardVideoScene.assign(position);
    ShowAwardVideo(position);
}

bool GameADManager::HasAwardVideoAD(std::string_view) const { return Kivo::KivoSdk::Instance().GetVideoFlag(); }

void GameADManager::ShowAwardVideo(std::string_view position) {
    // The facade keeps only the latest request's callbacks, so the position they report is
    // always the one stored here.
    _videoScene.assign(position);
    // The result may arrive after this component is destroyed, so the lambdas hold a Ref and skip
    // the work once Get() is null.
    engine::Ref<GameADManager> self(this);
    Kivo::KivoSdk::Instance().ShowVideo(
        _videoScene,
        [self] {
            if (GameADManager* manager = self.Get()) manager->VideoFinished(manager->_videoScene);
        },
        [self](const std::string&) {
            if (GameADManager* manager = self.Get()) manager->VideoFailed(manager->_videoScene, kNotWatchedHint);
        });
}

void GameADManager::RewardVideoSucceededLater() {
    // The scheduler outlives scenes.
    if (GameADManager* manager = m_Instance.Get()) manager->RewardVideoSucceeded();
}

void GameADManager::RewardVideoFailedLater() {
    if (GameADManager* manager = m_Instance.Get()) manager->RewardVideoFailed();
}

void GameADManager::VideoFinished(const std::string& position) {
    // Only a static function is bound, with no position: RewardVideoSucceeded reads
    // curShowRewardVideoScene when the frames are up.
    Scheduler::Instance().AddFrame(kRewardDelayFrames, false, Extend::Event::Bind<&GameADManager::RewardVideoSucceededLater>());
    _trackField.assign("VideoFinish_").append(position);
    Kivo::KivoSdk::Instance().Track(std::string(kVideoEvent), _trackField);
}

void GameADManager::VideoFailed(const std::string& position, std::string_view hint) {
    Scheduler::Instance().AddFrame(kRewardDelayFrames, false, Extend::Event::Bind<&GameADManager::RewardVideoFailedLater>());
    // The hint is requested at once, while the overlay waits for the delayed step to close it.
    HintManager::Instance().ShowHint(hint);
    _trackField.assign("VideoUnfinish_").append(position);
    Kivo::KivoSdk::Instance().Track(std::string(kVideoEvent), _trackField);
}

void GameADManager::RewardVideoSucceeded() {
    UIManager::Instance().CloseGameUI(kLoadingView);
    if (eventAwardVideoCallBack) {
        // A callback may start the next request, which replaces the stored one.
        const auto callback = eventAwardVideoCallBack;
        callback(curShowRewardVideoScene);
    }
}

void GameADManager::RewardVideoFailed() {
    UIManager::Instance().CloseGameUI(kLoadingView);
    eventAwardVideoFailed.Invoke(curShowRewardVideoScene);
}

void GameADManager::ShowInterstitialVideoAd(std::string_view position) {
    Kivo::KivoSdk& sdk = Kivo::KivoSdk::Instance();
    // Without a ready ad nothing is shown or tracked. Otherwise the event records the request, not
    // its outcome, since no result callback is passed.
    if (!sdk.GetIntersFlag()) return;
    sdk.ShowInters(std::string(position), nullptr);
    sdk.Track(std::string(kInterstitialEvent), std::string(position));
}

void GameADManager::ShowBanner() { Kivo::KivoSdk::Instance().ShowBanner(Kivo::BannerType::Bottom); }

void GameADManager::ShowBannerAd(std::string_view, bool) { ShowBanner(); }

void GameADManager::HideBanner() { Kivo::KivoSdk::Instance().HideBanner(); }

void GameADManager::HideBannerAd() { HideBanner(); }

// Uses the position PlayAwardVideo stored, as this report carries none.
void GameADManager::RewardAdCloseCallback(bool IsComplete) {
    engine::Log::Info("RewardAdCloseCallback  IsComplete = {}", IsComplete);
    if (IsComplete) VideoFinished(curShowRewardVideoScene);
    else VideoFailed(curShowRewardVideoScene, kNotWatchedHint);
}

void GameADManager::RewardAdErrorCallback(int errCode, const std::string& errMsg) {
    engine::Log::Info("RewardAdErrorCallback  errCode = {} , errMsg = {}", errCode, errMsg);
    VideoFailed(curShowRewardVideoScene, kNotLoadedHint);
}
