// The platform SDK layer: the one object through which the game reaches the store or mini-game
// platform it is published on (login, advertisements, analytics, more games, sharing, cloud
// saves and the platform's extras), the implementations behind it, its build settings and the
// small components of its own (toasts, build flags, the analytics report manager).
// This folder talks to no other part of the game: the game calls it, and every result comes
// back through the callbacks the game passed, on the main thread. It must not reach the
// network or write the player's save.
//
// `KivoSdk` is a persistent scene component created on first use. It chooses its
// implementation from the configured channel (AppConfig) and forwards every call to it; an
// implementation whose platform answers later reports through the BaskSdkListener, which the
// facade drains once per frame.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/sdk/BaseSdk.h"
#include "game/sdk/BaskSdkListener.h"
#include "game/sdk/SdkEvent.h"
#include "game/sdk/SdkTypes.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace Kivo {

class KivoSdk : public engine::Component {
public:
    static constexpr std::string_view kClassName = "KivoSdk";

    /// The facade, created with its persistent object and its implementation on first use.
    static KivoSdk& Instance();

    /// Developer logging; switched on at start-up by the switch file in the data folder.
    static inline bool LOG_MODE = false;
    /// Writes a developer log line, only while LOG_MODE is on.
    static void Log(std::string_view text);

    /// The folder of the player's data, where the developer-logging switch file is looked for.
    /// The game sets it at start-up; unset, the per-user data folder is used.
    static void SetPersistentDataPath(std::filesystem::path folder);
    [[nodiscard]] static std::filesystem::path PersistentDataPath();
    /// Name of the developer-logging switch file.
    static constexpr std::string_view kDebugSwitchFile = "kivosdk_debug.bin";

    // Notifications for platform layers, raised through the listener on the main thread.
    static inline SdkEvent<> OnVideoRewardSuccessEvent;
    static inline SdkEvent<bool> OnIOSPauseGameEvent;
    static inline SdkEvent<> OnRecordCompleteEvent;
    static inline SdkEvent<> OnCloudArchiveSyncBeginEvent;
    static inline SdkEvent<> OnCloudArchiveSyncEndEvent;

    /// Puts `sdk` in place of the current implementation (a platform layer, or a test double):
    /// it gets the listener and its OnCreate runs.
    void SetSdk(std::unique_ptr<BaseSdk> sdk);
    [[nodiscard]] BaseSdk* Sdk() const { return _sdk.get(); }
    [[nodiscard]] BaskSdkListener& Listener() { return *_sdkListener; }

    // ---- what the game calls ----
    void InitSdk(SdkCallback success, SdkFailCallback fail);
    void Login(SdkCallback success, SdkFailCallback fail);
    /// Exactly one of the callbacks is called, once, when the video ends.
    void ShowVideo(const std::string& sceneName, SdkCallback success, SdkFailCallback fail);
    /// A rewarded video is ready.
    [[nodiscard]] bool GetVideoFlag();
    /// An interstitial is ready.
    [[nodiscard]] bool GetIntersFlag();
    /// `onClose` may be empty; it is called once when the interstitial closes.
    void ShowInters(const std::string& sceneName, SdkCallback onClose);
    /// One analytics event with one parameter `field`; no value counts as the integer 1.
    void Track(const std::string& eventName, const std::string& field, std::optional<KVValue> value = std::nullopt,
               EventLevel level = EventLevel::Level_0);

    // ---- older names of the two flags ----
    [[nodiscard]] bool HasVideo();
    [[nodiscard]] bool HasInters();

    // Everything below forwards to the implementation's capability of the same name (see
    // BaseSdk for what each does by default); without an implementation it does nothing and
    // answers false, zero or empty.

    // ---- advertisements ----
    void ShowBanner(BannerType type);
    void HideBanner();
    [[nodiscard]] bool HasBigNative();
    void ShowBigNative();
    void HideBigNative();
    void ShowFloatIconAd();
    void HideFloatIcon();
    void ShowCustomAd();
    void HideCustomAd();
    void ShowCustomAdPos(const std::string& position);
    void HideCustomAdPos(const std::string& position);
    [[nodiscard]] bool GetTemplateAdFlag();
    void ShowTemplateAd();
    void HideTemplateAd();
    [[nodiscard]] bool GetNativeIconFlag();
    void ShowNativeIcon();
    void HideNativeIcon();
    [[nodiscard]] bool GetBlockFlag();
    void ShowBlock();
    void HideBlock();
    [[nodiscard]] bool GetNavigateBoxBannerFlag();
    void ShowNavigateBoxBanner();
    void HideNavigateBoxBanner();
    [[nodiscard]] bool GetPatchAdFlag();
    void ShowPatchAd();
    void HidePatchAd();
    void SetADLoadingState(bool loading);

    // ---- exit, review, store ----
    [[nodiscard]] bool IsSupportExitRetention();
    void PopUpExitRetention();
    [[nodiscard]] bool HasGameCounsel();
    void OpenReview();
    void OpenNativeReview();
    void OpenStore();
    void Exit();
    [[nodiscard]] bool HasExit();

    // ---- screen recording ----
    [[nodiscard]] bool CanRecord();
    [[nodiscard]] bool StartRecord();
    [[nodiscard]] bool StopRecord();
    void ClearRecord();
    [[nodiscard]] int GetRecordDuration();
    [[nodiscard]] bool CanShareRecord();
    void ShareRecord(SdkCallback success, SdkFailCallback fail);

    // ---- analytics ----
    void DotEvent(const std::string& eventName, const std::string& value);
    void DotEvent(const std::string& eventName, int value);
    void DotEvent(const std::string& eventName, float value);
    void DoEventMultiple(const std::string& eventName, const KVItems& items);
    void DoEventMultipleWithLevel(const std::string& eventName, const KVItems& items, EventLevel level);
    void SetUserProperty(const std::string& key, const KVValue& value);
    void TrackUserProperty(const KVItems& items);
    void UmaTrackEvent(const std::string& eventName, const KVItems& items);

    // ---- sharing, service, shortcuts ----
    void ShareApp(std::function<void(bool shared)> result);
    void SetShareStyle(const std::string& title, const std::string& imageUrl);
    [[nodiscard]] bool HasCustomerService();
    void OpenCustomerService(SdkCallback success, SdkFailCallback fail);
    [[nodiscard]] bool IsSupportShortcut();
    void CreateShortcut(SdkCallback success, SdkFailCallback fail);
    [[nodiscard]] int ShowToast(const std::string& text, float duration);

    // ---- more games, mini-game extras ----
    [[nodiscard]] bool HasMoreGame();
    void OpenMoreGame();
    void MPush_ReqItems(SdkTextCallback success, SdkFailCallback fail);
    void MPush_ClickItem(const std::string& itemId, SdkCallback success, SdkFailCallback fail);
    void BrakApi_User(SdkTextCallback success, SdkFailCallback fail);
    [[nodiscard]] bool GetSpecialGameSwitch();
    void PlayMiniGameBgm(const std::string& url);
    void StopMiniGameBgm();
    [[nodiscard]] ScreenSize GetMiniGameScreenSize();
    void RequestRemoteConfig(SdkTextCallback complete);
    [[nodiscard]] std::unique_ptr<GameClubButton> CreateGameClubButton(int x, int y, int width, int height);
    [[nodiscard]] bool IsEnterFromSidebar();
    [[nodiscard]] bool IsSupportSidebar();
    void NavigateToSidebar(SdkCallback success, SdkFailCallback fail);
    [[nodiscard]] bool CanShareVideoToRank();
    void ShareVideoToRank(SdkCallback success, SdkFailCallback fail);
    void RequestVideoLikeRank(SdkTextCallback success, SdkFailCallback fail);
    void RequestVideoTimeRank(SdkTextCallback success, SdkFailCallback fail);
    void NavigateToVideoView(SdkCallback success, SdkFailCallback fail, SdkCallback complete);

    // ---- cloud saves ----
    void CloudArchive_Initialize(SdkCallback success, SdkFailCallback fail);
    void CloudArchive_GetKeys(SdkKeysCallback success, SdkFailCallback fail);
    void CloudArchive_GetData(const std::string& key, SdkTextCallback success, SdkFailCallback fail);
    void CloudArchive_SetData(const std::string& key, const std::string& data);
    void CloudArchive_UploadSync();

    // ---- device and network ----
    [[nodiscard]] ChannelName GetChannelName();
    [[nodiscard]] std::string GetNetWorkCountryIso();
    [[nodiscard]] DeviceType GetDeviceType();
    [[nodiscard]] NetworkType GetNetworkType();
    [[nodiscard]] std::string GetSDKUserID();
    [[nodiscard]] std::string GetDeviceUniqueID();
    [[nodiscard]] bool IsSeaApp();
    void HttpGet(const std::string& url, SdkTextCallback success, SdkFailCallback fail);
    void HttpPost(const std::string& url, const std::string& body, SdkTextCallback success, SdkFailCallback fail);
    void GetNTP(SdkTimeCallback success, SdkFailCallback fail);
    void GetIp(SdkTextCallback success, SdkFailCallback fail);
    void GetArea(SdkTextCallback success, SdkFailCallback fail);

    // ---- privacy ----
    [[nodiscard]] bool IsEURegion();
    [[nodiscard]] bool IsSupportPrivacyBtn();
    void ShowPrivacy();

    void Update() override;
    void OnDestroy() override;

private:
    friend class BaskSdkListener;

    void Init();
    void TryOpenDebugMode();
    void BuildSdkInstance();
    /// Hands the pending video callbacks of request `request` their result, once.
    void FinishVideo(std::uint32_t request, bool completed, const std::string& reason);
    void FinishInters(std::uint32_t request);
    /// The one entry Track fills, made with room for a long field name.
    static KVItems::node_type MakeTrackEntry();

    static inline engine::Ref<KivoSdk> _instance;
    // Recursive: an implementation's OnCreate, run while the instance is being made, may
    // reach the facade again.
    static inline std::recursive_mutex _lock;

    std::unique_ptr<BaskSdkListener> _sdkListener;
    std::unique_ptr<BaseSdk> _sdk;
    SdkCallback _videoSuccess;
    SdkFailCallback _videoFail;
    SdkCallback _intersClose;
    // Track's event fields, refilled for every event: tracking one during play allocates nothing.
    KVItems _trackItems;
    std::uint32_t _videoRequest = 0;
    std::uint32_t _intersRequest = 0;
    bool _videoPending = false;
    bool _intersPending = false;
};

}  // namespace Kivo
