/*
 * Supplies the behaviour an SDK implementation inherits for each capability it doesn't override.
 * Small helpers cover the common cases: log only, log and answer false, log and fail, or log a
 * fixed answer. Failures for unsupported features reach the caller before the call returns, while
 * failed network requests go through ReportLater and, with a listener set, arrive afterwards.
 * IsSeaApp decides how GetIp and GetArea answer, and it consults the virtual GetChannelName, so
 * overriding that one method can change all three. OnCreate, InitSdk and Login have no default and
 * must come from the derived class.
 */
#include "game/sdk/BaseSdk.h"

#include "engine/core/Application.h"
#include "game/sdk/AppConfig.h"
#include "game/sdk/BaskSdkListener.h"
#include "game/sdk/DeviceInfo.h"
#include "game/sdk/KivoSdk.h"
#include "game/sdk/SdkChannelTable.h"
#include "game/sdk/SdkToastView.h"

#include <fmt/format.h>

namespace Kivo {

namespace {

// Every default leaves one developer log line; formatting waits until logging is on.
void Empty(std::string_view operation) {
    if (KivoSdk::LOG_MODE) KivoSdk::Log(fmt::format("[BaseSdk] {} 空实现！", operation));
}

// Logs and returns in one expression, so a capability query needs only a single line below.
bool False(std::string_view operation) {
    if (KivoSdk::LOG_MODE) KivoSdk::Log(fmt::format("[BaseSdk] {} 默认返回：false", operation));
    return false;
}

// Runs `fail` before returning, so a caller must be ready for its callback while still inside the
// call. The success callback isn't passed in, since it has no use here.
void Unsupported(std::string_view operation, const SdkFailCallback& fail) {
    if (KivoSdk::LOG_MODE) KivoSdk::Log(fmt::format("[BaseSdk] {} 空实现！ 触发失败回调", operation));
    // The caller may pass no callback; invoking an empty std::function would throw.
    if (fail) fail(kNoSupport);
}

// Only logs. The caller returns the value itself, so the text given here has to be kept in step
// with that return.
void Answer(std::string_view operation, std::string_view answer) {
    if (KivoSdk::LOG_MODE) KivoSdk::Log(fmt::format("[BaseSdk] {} 默认返回：{}", operation, answer));
}

}  // namespace

// The result must be a callable function, because the path without a listener invokes it
// unchecked. The network defaults wrap their callback in a lambda, which meets this even when the
// callback itself is empty.
void BaseSdk::ReportLater(std::function<void()> result) {
    if (SdkListener) {
        // The return after this keeps the result from running a second time below.
        SdkListener->Post(std::move(result));
        return;
    }
    // Outside the facade there is no frame to wait for; the result must not be lost.
    result();
}

// ---- advertisements ----

void BaseSdk::ShowVideo(const std::string& sceneName, SdkCallback, SdkFailCallback fail) {
    // Builds its own line instead of using Unsupported so that the scene name appears in the log.
    if (KivoSdk::LOG_MODE) KivoSdk::Log("[BaseSdk] ShowVideo 空实现！sceneName：" + sceneName + " 触发失败回调");
    if (fail) fail(kNoSupport);
}
bool BaseSdk::HasVideo() { return False("HasVideo"); }
// There is no failure callback here, so the missing advertisement is treated as closed at once; a
// game flow waiting for `onClose` carries on.
void BaseSdk::ShowInters(const std::string&, SdkCallback onClose) {
    Empty("ShowInters");
    if (onClose) onClose();
}
bool BaseSdk::HasInters() { return False("HasInters"); }
void BaseSdk::ShowBanner(BannerType) { Empty("ShowBanner"); }
void BaseSdk::HideBanner() { Empty("HideBanner"); }
bool BaseSdk::HasBigNative() { return False("HasBigNative"); }
void BaseSdk::ShowBigNative() { Empty("ShowBigNative"); }
void BaseSdk::HideBigNative() { Empty("HideBigNative"); }
void BaseSdk::ShowFloatIconAd() { Empty("ShowFloatIconAd"); }
void BaseSdk::HideFloatIcon() { Empty("HideFloatIcon"); }
void BaseSdk::ShowCustomAd() { Empty("ShowCustomAd"); }
void BaseSdk::HideCustomAd() { Empty("HideCustomAd"); }
void BaseSdk::ShowCustomAdPos(const std::string&) { Empty("ShowCustomAdPos"); }
void BaseSdk::HideCustomAdPos(const std::string&) { Empty("HideCustomAdPos"); }
bool BaseSdk::GetTemplateAdFlag() { return False("GetTemplateAdFlag"); }
void BaseSdk::ShowTemplateAd() { Empty("ShowTemplateAd"); }
void BaseSdk::HideTemplateAd() { Empty("HideTemplateAd"); }
bool BaseSdk::GetNativeIconFlag() { return False("GetNativeIconFlag"); }
void BaseSdk::ShowNativeIcon() { Empty("ShowNativeIcon"); }
void BaseSdk::HideNativeIcon() { Empty("HideNativeIcon"); }
bool BaseSdk::GetBlockFlag() { return False("GetBlockFlag"); }
void BaseSdk::ShowBlock() { Empty("ShowBlock"); }
void BaseSdk::HideBlock() { Empty("HideBlock"); }
bool BaseSdk::GetNavigateBoxBannerFlag() { return False("GetNavigateBoxBannerFlag"); }
void BaseSdk::ShowNavigateBoxBanner() { Empty("ShowNavigateBoxBanner"); }
void BaseSdk::HideNavigateBoxBanner() { Empty("HideNavigateBoxBanner"); }
bool BaseSdk::GetPatchAdFlag() { return False("GetPatchAdFlag"); }
void BaseSdk::ShowPatchAd() { Empty("ShowPatchAd"); }
void BaseSdk::HidePatchAd() { Empty("HidePatchAd"); }
void BaseSdk::SetADLoadingState(bool) { Empty("SetADLoadingState"); }

// ---- exit, review, store ----

bool BaseSdk::IsSupportExitRetention() { return False("IsSupportExitRetention"); }
void BaseSdk::PopUpExitRetention() { Empty("PopUpExitRetention"); }
bool BaseSdk::HasGameCounsel() { return False("HasGameCounsel"); }
void BaseSdk::OpenReview() { Empty("OpenReview"); }
void BaseSdk::OpenNativeReview() { Empty("OpenNativeReview"); }
void BaseSdk::OpenStore() { Empty("OpenStore"); }
void BaseSdk::Exit() {
    // Logged before quitting, while the program is still running normally.
    Answer("Exit", "Application.Quit");
    engine::Application::Quit();
}
// True, unlike the other capability queries, because the default Exit really does end the
// application. An implementation that changes one should look at the other.
bool BaseSdk::HasExit() {
    Answer("HasExit", "true");
    return true;
}

// ---- screen recording ----

bool BaseSdk::CanRecord() { return False("CanRecord"); }
bool BaseSdk::StartRecord() { return False("StartRecord"); }
bool BaseSdk::StopRecord() { return False("StopRecord"); }
void BaseSdk::ClearRecord() { Empty("ClearRecord"); }
// Zero fits the defaults around it: recording can't be started, so there is no length to report.
int BaseSdk::GetRecordDuration() {
    Answer("GetRecordDuration", "0");
    return 0;
}
bool BaseSdk::CanShareRecord() { return False("CanShareRecord"); }
void BaseSdk::ShareRecord(SdkCallback, SdkFailCallback fail) { Unsupported("ShareRecord", fail); }

// ---- analytics ----

void BaseSdk::DotEvent(const std::string&, const std::string&) { Empty("DotEvent"); }
// The three DotEvent overloads log the same line, without the event's name or value.
void BaseSdk::DotEvent(const std::string&, int) { Empty("DotEvent"); }
void BaseSdk::DotEvent(const std::string&, float) { Empty("DotEvent"); }
void BaseSdk::DoEventMultiple(const std::string&, const KVItems&) { Empty("DoEventMultiple"); }
void BaseSdk::DoEventMultipleWithLevel(const std::string&, const KVItems&, EventLevel) {
    Empty("DoEventMultipleWithLevel");
}
void BaseSdk::SetUserProperty(const std::string&, const KVValue&) { Empty("SetUserProperty"); }
void BaseSdk::TrackUserProperty(const KVItems&) { Empty("TrackUserProperty"); }
void BaseSdk::Track(const std::string&, const KVItems&, EventLevel) { Empty("Track"); }
void BaseSdk::UmaTrackEvent(const std::string&, const KVItems&) { Empty("UmaTrackEvent"); }

// ---- sharing, service, shortcuts ----

void BaseSdk::ShareApp(std::function<void(bool)>) { Empty("ShareApp"); }
void BaseSdk::SetShareStyle(const std::string&, const std::string&) { Empty("SetShareStyle"); }
bool BaseSdk::HasCustomerService() { return False("HasCustomerService"); }
void BaseSdk::OpenCustomerService(SdkCallback, SdkFailCallback fail) { Unsupported("OpenCustomerService", fail); }
bool BaseSdk::IsSupportShortcut() { return False("IsSupportShortcut"); }
void BaseSdk::CreateShortcut(SdkCallback, SdkFailCallback fail) { Unsupported("CreateShortcut", fail); }
// A working default rather than a stub: the toast is shown whether or not logging is on, and the
// id comes from the toast view.
int BaseSdk::ShowToast(const std::string& text, float duration) {
    if (KivoSdk::LOG_MODE) KivoSdk::Log(fmt::format("[BaseSdk] ShowToast {} ({} s)", text, duration));
    return SdkToastView::Instance()->Show(text, duration);
}

// ---- more games, mini-game extras ----

bool BaseSdk::HasMoreGame() { return False("HasMoreGame"); }
void BaseSdk::OpenMoreGame() { Empty("OpenMoreGame"); }
void BaseSdk::MPush_ReqItems(SdkTextCallback, SdkFailCallback fail) { Unsupported("MPush_ReqItems", fail); }
void BaseSdk::MPush_ClickItem(const std::string&, SdkCallback, SdkFailCallback fail) {
    Unsupported("MPush_ClickItem", fail);
}
void BaseSdk::BrakApi_User(SdkTextCallback, SdkFailCallback fail) { Unsupported("BrakApi_User", fail); }
bool BaseSdk::GetSpecialGameSwitch() { return False("GetSpecialGameSwitch"); }
void BaseSdk::PlayMiniGameBgm(const std::string&) { Empty("PlayMiniGameBgm"); }
void BaseSdk::StopMiniGameBgm() { Empty("StopMiniGameBgm"); }
ScreenSize BaseSdk::GetMiniGameScreenSize() {
    // Read once, so the size in the log is the size returned.
    const ScreenSize size = device::CurrentScreenSize();
    if (KivoSdk::LOG_MODE)
        KivoSdk::Log(fmt::format("[BaseSdk] GetMiniGameScreenSize 默认返回：{}x{}", size.width, size.height));
    return size;
}
// With no failure callback in the signature, `complete` is the only way to answer. It runs inside
// the call, so a caller can't count on a later frame.
void BaseSdk::RequestRemoteConfig(SdkTextCallback complete) {
    Answer("RequestRemoteConfig", "\"\"");
    if (complete) complete("");
}
// Returns a real object whose methods do nothing, not null, so the caller can show, hide or
// destroy it without a check. The caller owns it; position and size are ignored.
std::unique_ptr<GameClubButton> BaseSdk::CreateGameClubButton(int, int, int, int) {
    Empty("CreateGameClubButton");
    return std::make_unique<GameClubButton>();
}
bool BaseSdk::IsEnterFromSidebar() { return False("IsEnterFromSidebar"); }
bool BaseSdk::IsSupportSidebar() { return False("IsSupportSidebar"); }
void BaseSdk::NavigateToSidebar(SdkCallback, SdkFailCallback fail) { Unsupported("NavigateToSidebar", fail); }
bool BaseSdk::CanShareVideoToRank() { return False("CanShareVideoToRank"); }
void BaseSdk::ShareVideoToRank(SdkCallback, SdkFailCallback fail) { Unsupported("ShareVideoToRank", fail); }
void BaseSdk::RequestVideoLikeRank(SdkTextCallback, SdkFailCallback fail) { Unsupported("RequestVideoLikeRank", fail); }
void BaseSdk::RequestVideoTimeRank(SdkTextCallback, SdkFailCallback fail) { Unsupported("RequestVideoTimeRank", fail); }
// Both callbacks run inside the call, the failure first and then `complete`, so cleanup placed in
// `complete` happens after the failure has been handled.
void BaseSdk::NavigateToVideoView(SdkCallback, SdkFailCallback fail, SdkCallback complete) {
    Unsupported("NavigateToVideoView", fail);
    if (complete) complete();
}

// ---- cloud saves ----

void BaseSdk::CloudArchive_Initialize(SdkCallback success, SdkFailCallback) {
    // Success means only that initialization is over. The defaults for reading keys and data still
    // fail, so a caller needs to handle those failures even after this succeeds.
    Answer("CloudArchive_Initialize", "success");
    if (success) success();
}
void BaseSdk::CloudArchive_GetKeys(SdkKeysCallback, SdkFailCallback fail) { Unsupported("CloudArchive_GetKeys", fail); }
void BaseSdk::CloudArchive_GetData(const std::string&, SdkTextCallback, SdkFailCallback fail) {
    Unsupported("CloudArchive_GetData", fail);
}
// The data is dropped after the log line; a later default CloudArchive_GetData reports failure for
// the same key.
void BaseSdk::CloudArchive_SetData(const std::string&, const std::string&) { Empty("CloudArchive_SetData"); }
void BaseSdk::CloudArchive_UploadSync() { Empty("CloudArchive_UploadSync"); }

// ---- device and network ----

ChannelName BaseSdk::GetChannelName() {
    Answer("GetChannelName", "Unknown");
    return ChannelName::Unknown;
}
std::string BaseSdk::GetNetWorkCountryIso() {
    Answer("GetNetWorkCountryIso", "unknown");
    // A placeholder and not a two-letter country code, so code that looks up countries needs a
    // case for it.
    return "unknown";
}
DeviceType BaseSdk::GetDeviceType() {
    const DeviceType type = device::CurrentDeviceType();
    Answer("GetDeviceType", std::to_string(static_cast<int>(type)));
    return type;
}
NetworkType BaseSdk::GetNetworkType() {
    // Only the presence of a connection is known here, not its kind. UnKnown therefore means
    // online by some unspecified route, and NO means offline.
    const NetworkType type = device::HasNetworkConnection() ? NetworkType::UnKnown : NetworkType::NO;
    Answer("GetNetworkType", type == NetworkType::NO ? "NO" : "UnKnown");
    return type;
}
std::string BaseSdk::GetSDKUserID() {
    // The log gets a fixed phrase in place of the identifier itself. GetDeviceUniqueID does the
    // same and returns the value from the same source.
    Answer("GetSDKUserID", "device id");
    return device::UniqueIdentifier();
}
std::string BaseSdk::GetDeviceUniqueID() {
    Answer("GetDeviceUniqueID", "device id");
    return device::UniqueIdentifier();
}
bool BaseSdk::IsSeaApp() {
    const AppChannel channel = AppConfig::CHANNEL();
    // There are two ways to count as overseas: the configured channel is an overseas one, or it is
    // Gosk and the implementation names its store HuaweiOverseas. GetChannelName is asked only in
    // the Gosk case. With this class's own answer, Unknown, the second way gives false.
    const bool sea =
        IsOverseasChannel(channel) || (channel == AppChannel::Gosk && GetChannelName() == ChannelName::HuaweiOverseas);
    Answer("IsSeaApp", sea ? "true" : "false");
    return sea;
}

// This build talks to no server: the requests fail, on a later frame as a real request would,
// with a reason that says why. URLs and bodies are never logged; they may carry tokens.
void BaseSdk::HttpGet(const std::string&, SdkTextCallback, SdkFailCallback fail) {
    Empty("HttpGet");
    // The callback is moved into the lambda because the parameter is gone by the time a posted
    // result runs. Whether it is empty is checked at delivery.
    ReportLater([fail = std::move(fail)] {
        if (fail) fail("HttpGet: this build has no network access");
    });
}
void BaseSdk::HttpPost(const std::string&, const std::string&, SdkTextCallback, SdkFailCallback fail) {
    Empty("HttpPost");
    ReportLater([fail = std::move(fail)] {
        if (fail) fail("HttpPost: this build has no network access");
    });
}
// Fails the same way as the HTTP requests but with its own reason, so a log or message can tell a
// missing time server from missing network access.
void BaseSdk::GetNTP(SdkTimeCallback, SdkFailCallback fail) {
    Empty("GetNTP");
    ReportLater([fail = std::move(fail)] {
        if (fail) fail("GetNTP: no time server is configured in this build");
    });
}
void BaseSdk::GetIp(SdkTextCallback success, SdkFailCallback fail) {
    // The two branches differ in timing as well as in result: an overseas build gets the fixed
    // loopback address inside the call, any other build gets a failure through ReportLater.
    // Callers have to cope with both.
    if (IsSeaApp()) {
        Answer("GetIp", "127.0.0.1");
        if (success) success("127.0.0.1");
        return;
    }
    Empty("GetIp");
    ReportLater([fail = std::move(fail)] {
        if (fail) fail("GetIp: no IP lookup service is configured in this build");
    });
}
void BaseSdk::GetArea(SdkTextCallback success, SdkFailCallback fail) {
    // Splits like GetIp. The overseas answer is one fixed word meaning "overseas", not the name of
    // a country or region.
    if (IsSeaApp()) {
        Answer("GetArea", "海外");
        if (success) success("海外");
        return;
    }
    Empty("GetArea");
    ReportLater([fail = std::move(fail)] {
        if (fail) fail("GetArea: no IP geolocation service is configured in this build");
    });
}

// ---- privacy ----

bool BaseSdk::IsEURegion() { return False("IsEURegion"); }
// Answers false to match ShowPrivacy, which only logs; an implementation that offers a privacy
// page overrides both.
bool BaseSdk::IsSupportPrivacyBtn() { return False("IsSupportPrivacyBtn"); }
void BaseSdk::ShowPrivacy() { Empty("ShowPrivacy"); }

}  // namespace Kivo
