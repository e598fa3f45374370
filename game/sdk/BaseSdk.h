// The base of every SDK implementation. Each capability has a safe default here (log a line,
// answer "not available", report failure or close at once), so an implementation overrides
// only what its platform offers. Implementations call every callback on the main thread:
// either inside the call, or later through SdkListener, which delivers on a later frame.
#pragma once

#include "game/sdk/SdkTypes.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Kivo {

class BaskSdkListener;

/// The game-club button of mini-game platforms; the default does nothing at all.
class GameClubButton {
public:
    virtual ~GameClubButton() = default;
    virtual void Show() {}
    virtual void Hide() {}
    virtual void Destroy() {}
};

class BaseSdk {
public:
    virtual ~BaseSdk() = default;

    /// Receives results that arrive after a call has returned; set by the facade before OnCreate.
    BaskSdkListener* SdkListener = nullptr;

    // ---- lifecycle: every implementation has its own ----
    virtual void OnCreate() = 0;
    virtual void InitSdk(SdkCallback success, SdkFailCallback fail) = 0;
    virtual void Login(SdkCallback success, SdkFailCallback fail) = 0;

    // ---- advertisements ----
    /// Exactly one of the callbacks is called when the video ends.
    virtual void ShowVideo(const std::string& sceneName, SdkCallback success, SdkFailCallback fail);
    [[nodiscard]] virtual bool HasVideo();
    /// `onClose` may be empty.
    virtual void ShowInters(const std::string& sceneName, SdkCallback onClose);
    [[nodiscard]] virtual bool HasInters();
    virtual void ShowBanner(BannerType type);
    virtual void HideBanner();
    [[nodiscard]] virtual bool HasBigNative();
    virtual void ShowBigNative();
    virtual void HideBigNative();
    virtual void ShowFloatIconAd();
    virtual void HideFloatIcon();
    virtual void ShowCustomAd();
    virtual void HideCustomAd();
    virtual void ShowCustomAdPos(const std::string& position);
    virtual void HideCustomAdPos(const std::string& position);
    [[nodiscard]] virtual bool GetTemplateAdFlag();
    virtual void ShowTemplateAd();
    virtual void HideTemplateAd();
    [[nodiscard]] virtual bool GetNativeIconFlag();
    virtual void ShowNativeIcon();
    virtual void HideNativeIcon();
    [[nodiscard]] virtual bool GetBlockFlag();
    virtual void ShowBlock();
    virtual void HideBlock();
    [[nodiscard]] virtual bool GetNavigateBoxBannerFlag();
    virtual void ShowNavigateBoxBanner();
    virtual void HideNavigateBoxBanner();
    [[nodiscard]] virtual bool GetPatchAdFlag();
    virtual void ShowPatchAd();
    virtual void HidePatchAd();
    virtual void SetADLoadingState(bool loading);

    // ---- exit, review, store ----
    [[nodiscard]] virtual bool IsSupportExitRetention();
    virtual void PopUpExitRetention();
    [[nodiscard]] virtual bool HasGameCounsel();
    virtual void OpenReview();
    virtual void OpenNativeReview();
    virtual void OpenStore();
    /// Ends the application.
    virtual void Exit();
    [[nodiscard]] virtual bool HasExit();

    // ---- screen recording ----
    [[nodiscard]] virtual bool CanRecord();
    [[nodiscard]] virtual bool StartRecord();
    [[nodiscard]] virtual bool StopRecord();
    virtual void ClearRecord();
    [[nodiscard]] virtual int GetRecordDuration();
    [[nodiscard]] virtual bool CanShareRecord();
    virtual void ShareRecord(SdkCallback success, SdkFailCallback fail);

    // ---- analytics ----
    virtual void DotEvent(const std::string& eventName, const std::string& value);
    virtual void DotEvent(const std::string& eventName, int value);
    virtual void DotEvent(const std::string& eventName, float value);
    virtual void DoEventMultiple(const std::string& eventName, const KVItems& items);
    virtual void DoEventMultipleWithLevel(const std::string& eventName, const KVItems& items, EventLevel level);
    virtual void SetUserProperty(const std::string& key, const KVValue& value);
    virtual void TrackUserProperty(const KVItems& items);
    virtual void Track(const std::string& eventName, const KVItems& items, EventLevel level);
    virtual void UmaTrackEvent(const std::string& eventName, const KVItems& items);

    // ---- sharing, service, shortcuts ----
    /// `result` is told whether the share went out.
    virtual void ShareApp(std::function<void(bool shared)> result);
    virtual void SetShareStyle(const std::string& title, const std::string& imageUrl);
    [[nodiscard]] virtual bool HasCustomerService();
    virtual void OpenCustomerService(SdkCallback success, SdkFailCallback fail);
    [[nodiscard]] virtual bool IsSupportShortcut();
    virtual void CreateShortcut(SdkCallback success, SdkFailCallback fail);
    /// Shows `text` for `duration` seconds of real time; returns the toast's id.
    virtual int ShowToast(const std::string& text, float duration);

    // ---- more games, mini-game extras ----
    [[nodiscard]] virtual bool HasMoreGame();
    virtual void OpenMoreGame();
    virtual void MPush_ReqItems(SdkTextCallback success, SdkFailCallback fail);
    virtual void MPush_ClickItem(const std::string& itemId, SdkCallback success, SdkFailCallback fail);
    virtual void BrakApi_User(SdkTextCallback success, SdkFailCallback fail);
    [[nodiscard]] virtual bool GetSpecialGameSwitch();
    virtual void PlayMiniGameBgm(const std::string& url);
    virtual void StopMiniGameBgm();
    [[nodiscard]] virtual ScreenSize GetMiniGameScreenSize();
    /// `complete` gets the remote configuration as text.
    virtual void RequestRemoteConfig(SdkTextCallback complete);
    [[nodiscard]] virtual std::unique_ptr<GameClubButton> CreateGameClubButton(int x, int y, int width, int height);
    [[nodiscard]] virtual bool IsEnterFromSidebar();
    [[nodiscard]] virtual bool IsSupportSidebar();
    virtual void NavigateToSidebar(SdkCallback success, SdkFailCallback fail);
    [[nodiscard]] virtual bool CanShareVideoToRank();
    virtual void ShareVideoToRank(SdkCallback success, SdkFailCallback fail);
    virtual void RequestVideoLikeRank(SdkTextCallback success, SdkFailCallback fail);
    virtual void RequestVideoTimeRank(SdkTextCallback success, SdkFailCallback fail);
    /// Calls `complete` after either result.
    virtual void NavigateToVideoView(SdkCallback success, SdkFailCallback fail, SdkCallback complete);

    // ---- cloud saves ----
    virtual void CloudArchive_Initialize(SdkCallback success, SdkFailCallback fail);
    virtual void CloudArchive_GetKeys(SdkKeysCallback success, SdkFailCallback fail);
    virtual void CloudArchive_GetData(const std::string& key, SdkTextCallback success, SdkFailCallback fail);
    virtual void CloudArchive_SetData(const std::string& key, const std::string& data);
    virtual void CloudArchive_UploadSync();

    // ---- device and network ----
    [[nodiscard]] virtual ChannelName GetChannelName();
    [[nodiscard]] virtual std::string GetNetWorkCountryIso();
    [[nodiscard]] virtual DeviceType GetDeviceType();
    [[nodiscard]] virtual NetworkType GetNetworkType();
    [[nodiscard]] virtual std::string GetSDKUserID();
    [[nodiscard]] virtual std::string GetDeviceUniqueID();
    [[nodiscard]] virtual bool IsSeaApp();
    /// The network operations answer on a later frame; this build reaches no server, so they
    /// fail with the reason.
    virtual void HttpGet(const std::string& url, SdkTextCallback success, SdkFailCallback fail);
    virtual void HttpPost(const std::string& url, const std::string& body, SdkTextCallback success,
                          SdkFailCallback fail);
    virtual void GetNTP(SdkTimeCallback success, SdkFailCallback fail);
    virtual void GetIp(SdkTextCallback success, SdkFailCallback fail);
    virtual void GetArea(SdkTextCallback success, SdkFailCallback fail);

    // ---- privacy ----
    [[nodiscard]] virtual bool IsEURegion();
    [[nodiscard]] virtual bool IsSupportPrivacyBtn();
    virtual void ShowPrivacy();

protected:
    /// Hands a result to SdkListener for the next frame.
    void ReportLater(std::function<void()> result);
};

/// The reason every unsupported default reports.
inline constexpr const char* kNoSupport = "no support";

}  // namespace Kivo
