/*
 * The single object through which the game reaches its platform SDK. It creates itself on first
 * use, builds the implementation for the configured channel and passes calls on to it; without an
 * implementation, actions do nothing and queries give a neutral answer such as false, zero or
 * empty. For rewarded videos and interstitials it keeps the game's callbacks itself and gives the
 * implementation numbered ones, so that a repeated or outdated answer is dropped. Results an
 * implementation posts to the listener are delivered from Update. The listener has to exist before
 * the implementation is set, since SetSdk hands it over.
 */
#include "game/sdk/KivoSdk.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/DataFolder.h"
#include "game/sdk/AppConfig.h"
#include "game/sdk/SdkChannelTable.h"
#include "game/sdk/SdkFactory.h"
#include "game/sdk/SdkToastView.h"

#include <system_error>

namespace Kivo {

namespace {
// Empty until SetPersistentDataPath gives a folder or PersistentDataPath looks one up.
std::optional<std::filesystem::path>& DataPathSetting() {
    static std::optional<std::filesystem::path> path;
    return path;
}
}  // namespace

// The lock is held from the check until Init has returned, so a caller on another thread waits and
// then gets the finished facade instead of creating a second one.
KivoSdk& KivoSdk::Instance() {
    std::lock_guard lock(_lock);
    if (KivoSdk* existing = _instance.Get()) return *existing;
    auto* holder = engine::GameObject::Create(std::string(kClassName));
    auto* sdk = holder->AddComponent<KivoSdk>();
    _instance = sdk;
    sdk->Init();
    return *sdk;
}

void KivoSdk::Log(std::string_view text) {
    if (LOG_MODE) engine::Log::Info("[Kivo] {}", text);
}

// Call this before the first Instance() if the debug switch is to be looked for in this folder,
// because Init checks for it only once.
void KivoSdk::SetPersistentDataPath(std::filesystem::path folder) { DataPathSetting() = std::move(folder); }

std::filesystem::path KivoSdk::PersistentDataPath() {
    auto& path = DataPathSetting();
    if (!path) {
        engine::DataFolderResult folder = engine::OpenDataFolder("");
        if (!folder.error.empty()) engine::Log::Warning("[KivoSdk] {}", folder.error);
        // Stored even when an error was reported, so the folder is opened once and the warning
        // appears once. The path may be empty, which callers have to check.
        path = folder.path;
    }
    return *path;
}

void KivoSdk::Init() {
    engine::DontDestroyOnLoad(gameObject());
    gameObject()->AddComponent<SdkToastView>();
    // Comes before BuildSdkInstance, which passes this pointer to the implementation, and before
    // the first Update, which uses it without a null check.
    _sdkListener = std::make_unique<BaskSdkListener>(*this);
    // Puts in the one entry that Track renames and sends again for each event.
    _trackItems.insert(MakeTrackEntry());
    engine::Log::Info("[KivoSdk] Channel:{}", AppChannelName(AppConfig::CHANNEL()));
    // Runs before the implementation is built, so LOG_MODE is already decided when its OnCreate is
    // called.
    TryOpenDebugMode();
    BuildSdkInstance();
}

void KivoSdk::TryOpenDebugMode() {
    // Only the game's own data folder counts: a switch file anywhere else could be put there
    // by someone other than the player.
    const std::filesystem::path folder = PersistentDataPath();
    // With an empty folder the path below would be the bare file name, which is looked up in the
    // working directory.
    if (folder.empty()) return;
    std::error_code ec;
    // The overload with an error code does not throw; a file that cannot be examined counts as
    // absent and debug mode stays as it was.
    if (!std::filesystem::is_regular_file(folder / kDebugSwitchFile, ec)) return;
    engine::Log::Info("发现kivosdk_debug.bin or kivosdk_debug.txt 开启动态调试模式");
    LOG_MODE = true;
}

void KivoSdk::BuildSdkInstance() { SetSdk(CreateSdkForChannel(AppConfig::CHANNEL(), SdkBindings())); }

// Takes ownership and destroys the implementation held before. Null is accepted and leaves the
// facade without one, which is why the methods below test _sdk.
void KivoSdk::SetSdk(std::unique_ptr<BaseSdk> sdk) {
    _sdk = std::move(sdk);
    if (!_sdk) return;
    // Set before OnCreate so that the implementation can already post results from there.
    _sdk->SdkListener = _sdkListener.get();
    _sdk->OnCreate();
}

// Results that were posted reach the game from here, so they wait for as long as this component is
// not updated.
void KivoSdk::Update() {
    if (_sdkListener->HasPosted()) _sdkListener->DeliverPosted();
}

void KivoSdk::OnDestroy() {
    std::lock_guard lock(_lock);
    // Only the registered facade clears the entry; the end of another KivoSdk component leaves it
    // alone. After the reset, the next Instance() builds a new facade.
    if (_instance.Get() == this) _instance.Reset();
}

// ---- what the game calls ----

void KivoSdk::InitSdk(SdkCallback success, SdkFailCallback fail) {
    // Without an implementation neither callback is called. The same holds for the other methods
    // here that take callbacks, so a caller must not rely on an answer in that case.
    if (_sdk) _sdk->InitSdk(std::move(success), std::move(fail));
}

void KivoSdk::Login(SdkCallback success, SdkFailCallback fail) {
    if (_sdk) _sdk->Login(std::move(success), std::move(fail));
}

// Only the latest request counts. If video A runs as request 1 and B is started as request 2
// before A ends, B's callbacks take the place of A's, and a later result carrying 1 is ignored, so
// A's callbacks are never called.
void KivoSdk::ShowVideo(const std::string& sceneName, SdkCallback success, SdkFailCallback fail) {
    if (!_sdk) return;
    if (_videoPending)
        engine::Log::Warning(
            "[KivoSdk] ShowVideo {}: the previous rewarded video has not ended; its callbacks are replaced", sceneName);
    // The callbacks, the pending mark and the number are all in place before the implementation is
    // called, because it may answer inside the call, and FinishVideo would otherwise reject that
    // answer.
    _videoSuccess = std::move(success);
    _videoFail = std::move(fail);
    _videoPending = true;
    const std::uint32_t request = ++_videoRequest;
    // Each callback carries the number of its own request, which lets FinishVideo tell this video
    // from a later one. Both hold `this`, so the facade must still exist when they run.
    _sdk->ShowVideo(
        sceneName, [this, request] { FinishVideo(request, true, {}); },
        [this, request](const std::string& reason) { FinishVideo(request, false, reason); });
}

void KivoSdk::FinishVideo(std::uint32_t request, bool completed, const std::string& reason) {
    // The pending mark catches a second answer for the same video, and the number catches an
    // answer for one that has been replaced.
    if (!_videoPending || request != _videoRequest) {
        engine::Log::Warning("[KivoSdk] a rewarded video result came for a video that has already ended; ignored");
        return;
    }
    // The state is cleared and the callbacks are moved to locals before anything is called. A
    // callback may therefore start the next ShowVideo without its new callbacks being wiped out
    // here.
    _videoPending = false;
    SdkCallback success = std::move(_videoSuccess);
    SdkFailCallback fail = std::move(_videoFail);
    // A moved-from std::function may hold anything, so the members are emptied explicitly.
    _videoSuccess = nullptr;
    _videoFail = nullptr;
    if (completed) {
        // Listeners to the event hear of the reward before the caller's own callback runs. A video
        // that was not completed raises no event.
        OnVideoRewardSuccessEvent.Raise();
        if (success) success();
    } else if (fail) {
        fail(reason);
    }
}

bool KivoSdk::GetVideoFlag() { return _sdk && _sdk->HasVideo(); }

bool KivoSdk::GetIntersFlag() { return _sdk && _sdk->HasInters(); }

// Follows the same numbering as ShowVideo, but a request that replaces an open one does so without
// a warning; the older onClose is then never called.
void KivoSdk::ShowInters(const std::string& sceneName, SdkCallback onClose) {
    if (!_sdk) return;
    _intersClose = std::move(onClose);
    _intersPending = true;
    const std::uint32_t request = ++_intersRequest;
    _sdk->ShowInters(sceneName, [this, request] { FinishInters(request); });
}

void KivoSdk::FinishInters(std::uint32_t request) {
    if (!_intersPending || request != _intersRequest) {
        engine::Log::Warning("[KivoSdk] an interstitial close came for one that has already closed; ignored");
        return;
    }
    // Cleared before onClose runs, so that onClose may open the next interstitial.
    _intersPending = false;
    SdkCallback onClose = std::move(_intersClose);
    _intersClose = nullptr;
    // An empty onClose is allowed; the close is still recorded.
    if (onClose) onClose();
}

// Sends an event with exactly one field. The map's single entry is taken out, renamed and put
// back, because a key cannot be changed while it is in the map; this reuses the entry instead of
// allocating one per event. After an event with field "a", one with "b" sends only "b".
void KivoSdk::Track(const std::string& eventName, const std::string& field, std::optional<KVValue> value,
                    EventLevel level) {
    if (!_sdk) return;
    // extract needs an existing element, so an empty map gets a fresh entry instead.
    KVItems::node_type entry = _trackItems.empty() ? MakeTrackEntry() : _trackItems.extract(_trackItems.begin());
    entry.key().assign(field);
    // An event without a value is sent with 1, so its field can be counted.
    entry.mapped() = value ? std::move(*value) : KVValue{1};
    _trackItems.insert(std::move(entry));
    // The implementation gets a reference to the shared map, which the next Track overwrites. It
    // has to copy the items if it needs them after the call.
    _sdk->Track(eventName, _trackItems, level);
}

// Makes an entry that belongs to no map. A node handle cannot be built directly, so the entry is
// put into a temporary map and extracted; it stays valid when that map is gone.
KVItems::node_type KivoSdk::MakeTrackEntry() {
    // Longer than every field the game tracks ("VideoUnfinish_" and an advertisement position).
    constexpr std::size_t kFieldRoom = 64;
    KVItems maker;
    KVItems::node_type entry = maker.extract(maker.emplace(std::string(), KVValue{0}).first);
    // Room reserved once lets Track assign later field names without allocating. A field longer
    // than this still works, as the string then grows.
    entry.key().reserve(kFieldRoom);
    return entry;
}

// Gives the same answer as GetVideoFlag and adds a log line that points callers there. The line
// appears only while LOG_MODE is on.
bool KivoSdk::HasVideo() {
    Log("[SDK调用成功] HasVideo 已过时 请改用 GetVideoFlag");
    return _sdk && _sdk->HasVideo();
}

bool KivoSdk::HasInters() {
    Log("[SDK调用成功] HasInters 已过时 请改用 GetIntersFlag");
    return _sdk && _sdk->HasInters();
}

// ---- forwarded one to one ----

void KivoSdk::ShowBanner(BannerType type) {
    if (_sdk) _sdk->ShowBanner(type);
}

void KivoSdk::HideBanner() {
    if (_sdk) _sdk->HideBanner();
}

// False covers both "none available" and "no implementation"; the other yes-or-no queries below
// answer the same way.
bool KivoSdk::HasBigNative() { return _sdk ? _sdk->HasBigNative() : false; }

void KivoSdk::ShowBigNative() {
    if (_sdk) _sdk->ShowBigNative();
}

void KivoSdk::HideBigNative() {
    if (_sdk) _sdk->HideBigNative();
}

void KivoSdk::ShowFloatIconAd() {
    if (_sdk) _sdk->ShowFloatIconAd();
}

void KivoSdk::HideFloatIcon() {
    if (_sdk) _sdk->HideFloatIcon();
}

void KivoSdk::ShowCustomAd() {
    if (_sdk) _sdk->ShowCustomAd();
}

void KivoSdk::HideCustomAd() {
    if (_sdk) _sdk->HideCustomAd();
}

void KivoSdk::ShowCustomAdPos(const std::string& position) {
    if (_sdk) _sdk->ShowCustomAdPos(position);
}

void KivoSdk::HideCustomAdPos(const std::string& position) {
    if (_sdk) _sdk->HideCustomAdPos(position);
}

bool KivoSdk::GetTemplateAdFlag() { return _sdk ? _sdk->GetTemplateAdFlag() : false; }

void KivoSdk::ShowTemplateAd() {
    if (_sdk) _sdk->ShowTemplateAd();
}

void KivoSdk::HideTemplateAd() {
    if (_sdk) _sdk->HideTemplateAd();
}

bool KivoSdk::GetNativeIconFlag() { return _sdk ? _sdk->GetNativeIconFlag() : false; }

void KivoSdk::ShowNativeIcon() {
    if (_sdk) _sdk->ShowNativeIcon();
}

void KivoSdk::HideNativeIcon() {
    if (_sdk) _sdk->HideNativeIcon();
}

bool KivoSdk::GetBlockFlag() { return _sdk ? _sdk->GetBlockFlag() : false; }

void KivoSdk::ShowBlock() {
    if (_sdk) _sdk->ShowBlock();
}

void KivoSdk::HideBlock() {
    if (_sdk) _sdk->HideBlock();
}

bool KivoSdk::GetNavigateBoxBannerFlag() { return _sdk ? _sdk->GetNavigateBoxBannerFlag() : false; }

void KivoSdk::ShowNavigateBoxBanner() {
    if (_sdk) _sdk->ShowNavigateBoxBanner();
}

void KivoSdk::HideNavigateBoxBanner() {
    if (_sdk) _sdk->HideNavigateBoxBanner();
}

bool KivoSdk::GetPatchAdFlag() { return _sdk ? _sdk->GetPatchAdFlag() : false; }

void KivoSdk::ShowPatchAd() {
    if (_sdk) _sdk->ShowPatchAd();
}

void KivoSdk::HidePatchAd() {
    if (_sdk) _sdk->HidePatchAd();
}

void KivoSdk::SetADLoadingState(bool loading) {
    if (_sdk) _sdk->SetADLoadingState(loading);
}

bool KivoSdk::IsSupportExitRetention() { return _sdk ? _sdk->IsSupportExitRetention() : false; }

void KivoSdk::PopUpExitRetention() {
    if (_sdk) _sdk->PopUpExitRetention();
}

bool KivoSdk::HasGameCounsel() { return _sdk ? _sdk->HasGameCounsel() : false; }

void KivoSdk::OpenReview() {
    if (_sdk) _sdk->OpenReview();
}

void KivoSdk::OpenNativeReview() {
    if (_sdk) _sdk->OpenNativeReview();
}

void KivoSdk::OpenStore() {
    if (_sdk) _sdk->OpenStore();
}

// Without an implementation the application keeps running, so code after this call can still be
// reached.
void KivoSdk::Exit() {
    if (_sdk) _sdk->Exit();
}

bool KivoSdk::HasExit() { return _sdk ? _sdk->HasExit() : false; }

bool KivoSdk::CanRecord() { return _sdk ? _sdk->CanRecord() : false; }

bool KivoSdk::StartRecord() { return _sdk ? _sdk->StartRecord() : false; }

bool KivoSdk::StopRecord() { return _sdk ? _sdk->StopRecord() : false; }

void KivoSdk::ClearRecord() {
    if (_sdk) _sdk->ClearRecord();
}

// Zero is also the answer when there is no implementation.
int KivoSdk::GetRecordDuration() { return _sdk ? _sdk->GetRecordDuration() : 0; }

bool KivoSdk::CanShareRecord() { return _sdk ? _sdk->CanShareRecord() : false; }

void KivoSdk::ShareRecord(SdkCallback success, SdkFailCallback fail) {
    if (_sdk) _sdk->ShareRecord(std::move(success), std::move(fail));
}

void KivoSdk::DotEvent(const std::string& eventName, const std::string& value) {
    if (_sdk) _sdk->DotEvent(eventName, value);
}

// The parameter's type selects the implementation's overload of the same type, so an int is passed
// on as an int and not as text or a float.
void KivoSdk::DotEvent(const std::string& eventName, int value) {
    if (_sdk) _sdk->DotEvent(eventName, value);
}

void KivoSdk::DotEvent(const std::string& eventName, float value) {
    if (_sdk) _sdk->DotEvent(eventName, value);
}

// Unlike Track, this sends the caller's own map with as many fields as it holds, and _trackItems
// is not involved.
void KivoSdk::DoEventMultiple(const std::string& eventName, const KVItems& items) {
    if (_sdk) _sdk->DoEventMultiple(eventName, items);
}

void KivoSdk::DoEventMultipleWithLevel(const std::string& eventName, const KVItems& items, EventLevel level) {
    if (_sdk) _sdk->DoEventMultipleWithLevel(eventName, items, level);
}

void KivoSdk::SetUserProperty(const std::string& key, const KVValue& value) {
    if (_sdk) _sdk->SetUserProperty(key, value);
}

void KivoSdk::TrackUserProperty(const KVItems& items) {
    if (_sdk) _sdk->TrackUserProperty(items);
}

void KivoSdk::UmaTrackEvent(const std::string& eventName, const KVItems& items) {
    if (_sdk) _sdk->UmaTrackEvent(eventName, items);
}

// Without an implementation `result` is not called at all, not even with false.
void KivoSdk::ShareApp(std::function<void(bool shared)> result) {
    if (_sdk) _sdk->ShareApp(std::move(result));
}

void KivoSdk::SetShareStyle(const std::string& title, const std::string& imageUrl) {
    if (_sdk) _sdk->SetShareStyle(title, imageUrl);
}

bool KivoSdk::HasCustomerService() { return _sdk ? _sdk->HasCustomerService() : false; }

void KivoSdk::OpenCustomerService(SdkCallback success, SdkFailCallback fail) {
    if (_sdk) _sdk->OpenCustomerService(std::move(success), std::move(fail));
}

bool KivoSdk::IsSupportShortcut() { return _sdk ? _sdk->IsSupportShortcut() : false; }

void KivoSdk::CreateShortcut(SdkCallback success, SdkFailCallback fail) {
    if (_sdk) _sdk->CreateShortcut(std::move(success), std::move(fail));
}

// An id of 0 is returned when there is no implementation and so no toast was requested.
int KivoSdk::ShowToast(const std::string& text, float duration) { return _sdk ? _sdk->ShowToast(text, duration) : 0; }

bool KivoSdk::HasMoreGame() { return _sdk ? _sdk->HasMoreGame() : false; }

void KivoSdk::OpenMoreGame() {
    if (_sdk) _sdk->OpenMoreGame();
}

void KivoSdk::MPush_ReqItems(SdkTextCallback success, SdkFailCallback fail) {
    if (_sdk) _sdk->MPush_ReqItems(std::move(success), std::move(fail));
}

void KivoSdk::MPush_ClickItem(const std::string& itemId, SdkCallback success, SdkFailCallback fail) {
    if (_sdk) _sdk->MPush_ClickItem(itemId, std::move(success), std::move(fail));
}

void KivoSdk::BrakApi_User(SdkTextCallback success, SdkFailCallback fail) {
    if (_sdk) _sdk->BrakApi_User(std::move(success), std::move(fail));
}

bool KivoSdk::GetSpecialGameSwitch() { return _sdk ? _sdk->GetSpecialGameSwitch() : false; }

void KivoSdk::PlayMiniGameBgm(const std::string& url) {
    if (_sdk) _sdk->PlayMiniGameBgm(url);
}

void KivoSdk::StopMiniGameBgm() {
    if (_sdk) _sdk->StopMiniGameBgm();
}

ScreenSize KivoSdk::GetMiniGameScreenSize() { return _sdk ? _sdk->GetMiniGameScreenSize() : ScreenSize{}; }

void KivoSdk::RequestRemoteConfig(SdkTextCallback complete) {
    if (_sdk) _sdk->RequestRemoteConfig(std::move(complete));
}

// The caller owns the button and must check for null, which is what it gets when there is no
// implementation.
std::unique_ptr<GameClubButton> KivoSdk::CreateGameClubButton(int x, int y, int width, int height) {
    return _sdk ? _sdk->CreateGameClubButton(x, y, width, height) : nullptr;
}

bool KivoSdk::IsEnterFromSidebar() { return _sdk ? _sdk->IsEnterFromSidebar() : false; }

bool KivoSdk::IsSupportSidebar() { return _sdk ? _sdk->IsSupportSidebar() : false; }

void KivoSdk::NavigateToSidebar(SdkCallback success, SdkFailCallback fail) {
    if (_sdk) _sdk->NavigateToSidebar(std::move(success), std::move(fail));
}

bool KivoSdk::CanShareVideoToRank() { return _sdk ? _sdk->CanShareVideoToRank() : false; }

void KivoSdk::ShareVideoToRank(SdkCallback success, SdkFailCallback fail) {
    if (_sdk) _sdk->ShareVideoToRank(std::move(success), std::move(fail));
}

void KivoSdk::RequestVideoLikeRank(SdkTextCallback success, SdkFailCallback fail) {
    if (_sdk) _sdk->RequestVideoLikeRank(std::move(success), std::move(fail));
}

void KivoSdk::RequestVideoTimeRank(SdkTextCallback success, SdkFailCallback fail) {
    if (_sdk) _sdk->RequestVideoTimeRank(std::move(success), std::move(fail));
}

// `complete` follows either result only when an implementation is there to give one; without it,
// none of the three is called.
void KivoSdk::NavigateToVideoView(SdkCallback success, SdkFailCallback fail, SdkCallback complete) {
    if (_sdk) _sdk->NavigateToVideoView(std::move(success), std::move(fail), std::move(complete));
}

void KivoSdk::CloudArchive_Initialize(SdkCallback success, SdkFailCallback fail) {
    if (_sdk) _sdk->CloudArchive_Initialize(std::move(success), std::move(fail));
}

void KivoSdk::CloudArchive_GetKeys(SdkKeysCallback success, SdkFailCallback fail) {
    if (_sdk) _sdk->CloudArchive_GetKeys(std::move(success), std::move(fail));
}

void KivoSdk::CloudArchive_GetData(const std::string& key, SdkTextCallback success, SdkFailCallback fail) {
    if (_sdk) _sdk->CloudArchive_GetData(key, std::move(success), std::move(fail));
}

// Takes no callback, so the caller is not told whether the data was stored, nor that there was no
// implementation to store it.
void KivoSdk::CloudArchive_SetData(const std::string& key, const std::string& data) {
    if (_sdk) _sdk->CloudArchive_SetData(key, data);
}

void KivoSdk::CloudArchive_UploadSync() {
    if (_sdk) _sdk->CloudArchive_UploadSync();
}

ChannelName KivoSdk::GetChannelName() { return _sdk ? _sdk->GetChannelName() : ChannelName::Unknown; }

std::string KivoSdk::GetNetWorkCountryIso() { return _sdk ? _sdk->GetNetWorkCountryIso() : std::string{}; }

// This enum spells its fallback UnKnown, as NetworkType does, while ChannelName above spells it
// Unknown.
DeviceType KivoSdk::GetDeviceType() { return _sdk ? _sdk->GetDeviceType() : DeviceType::UnKnown; }

NetworkType KivoSdk::GetNetworkType() { return _sdk ? _sdk->GetNetworkType() : NetworkType::UnKnown; }

// An empty text is the answer without an implementation, so it must not be used as a player's key.
std::string KivoSdk::GetSDKUserID() { return _sdk ? _sdk->GetSDKUserID() : std::string{}; }

std::string KivoSdk::GetDeviceUniqueID() { return _sdk ? _sdk->GetDeviceUniqueID() : std::string{}; }

bool KivoSdk::IsSeaApp() { return _sdk ? _sdk->IsSeaApp() : false; }

// The callbacks are moved on, and the facade keeps no copy or request number for them as it does
// for videos. Calling them once, and in time, is up to the implementation.
void KivoSdk::HttpGet(const std::string& url, SdkTextCallback success, SdkFailCallback fail) {
    if (_sdk) _sdk->HttpGet(url, std::move(success), std::move(fail));
}

void KivoSdk::HttpPost(const std::string& url, const std::string& body, SdkTextCallback success, SdkFailCallback fail) {
    if (_sdk) _sdk->HttpPost(url, body, std::move(success), std::move(fail));
}

void KivoSdk::GetNTP(SdkTimeCallback success, SdkFailCallback fail) {
    if (_sdk) _sdk->GetNTP(std::move(success), std::move(fail));
}

void KivoSdk::GetIp(SdkTextCallback success, SdkFailCallback fail) {
    if (_sdk) _sdk->GetIp(std::move(success), std::move(fail));
}

void KivoSdk::GetArea(SdkTextCallback success, SdkFailCallback fail) {
    if (_sdk) _sdk->GetArea(std::move(success), std::move(fail));
}

// False is also the answer when there is no implementation, so it does not prove that the player
// is outside the region.
bool KivoSdk::IsEURegion() { return _sdk ? _sdk->IsEURegion() : false; }

bool KivoSdk::IsSupportPrivacyBtn() { return _sdk ? _sdk->IsSupportPrivacyBtn() : false; }

void KivoSdk::ShowPrivacy() {
    if (_sdk) _sdk->ShowPrivacy();
}

}  // namespace Kivo
