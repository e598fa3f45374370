/*
 * Pins the behaviour an SDK implementation inherits when it overrides nothing beyond start-up and
 * login. The fixture installs a BareSdk in the KivoSdk singleton, and most tests call that object
 * directly through sdk(), so the facade's own handling of results is not involved. Callbacks are
 * counted in an Outcome local to the test, which tells a refusal given inside the call from one
 * that arrives on a later frame. Frames pass only when a test advances the application, directly
 * or through CallDuringNextFrame, so anything checked before that happened synchronously.
 */
#include "SdkFixture.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/sdk/BaseSdk.h"
#include "game/sdk/DeviceInfo.h"
#include "game/sdk/KivoSdk.h"
#include "game/sdk/SdkToastView.h"

#include <gtest/gtest.h>

using namespace Kivo;
using engine::LogCapture;
using engine::LogLevel;

namespace {

/// An implementation with nothing of its own: every capability is the base's default.
class BareSdk : public BaseSdk {
public:
    void OnCreate() override {}
    void InitSdk(SdkCallback success, SdkFailCallback) override { success(); }
    void Login(SdkCallback success, SdkFailCallback) override { success(); }
};

/// Says it was published through the publisher's overseas store.
class OverseasStoreSdk : public BareSdk {
public:
    // This one override is enough to change the answer of IsSeaApp on the Gosk channel, which is
    // false for a plain BareSdk.
    ChannelName GetChannelName() override { return ChannelName::HuaweiOverseas; }
};

class BaseSdkDefaults : public sdktest::SdkFixture {
protected:
    // The base fixture has already set the data folder, so the facade is created here against this
    // test's own files. SetSdk then replaces the implementation that the facade chose for its
    // channel.
    BaseSdkDefaults() { KivoSdk::Instance().SetSdk(std::make_unique<BareSdk>()); }
    // Looked up on each use, so it follows whatever SetSdk installed last. Dereferencing relies on
    // the constructor above having installed an implementation.
    BaseSdk& sdk() { return *KivoSdk::Instance().Sdk(); }
};

// Counts the results of one call. The callbacks capture this, so an Outcome must not be copied,
// moved or destroyed while an implementation may still call back; the tests keep it in a local
// that outlives the frames they advance.
struct Outcome {
    int success = 0, fail = 0, complete = 0;
    // Holds the last failure text only; fail tells how many failures there were.
    std::string reason;
    SdkCallback Success() {
        return [this] { ++success; };
    }
    SdkTextCallback TextSuccess() {
        return [this](const std::string&) { ++success; };
    }
    SdkFailCallback Fail() {
        return [this](const std::string& why) {
            ++fail;
            reason = why;
        };
    }
};

struct FailingCall {
    // Serves only as the trace label, unlike the name in NetworkCall, which is also compared with
    // the failure text.
    const char* name;
    std::function<void(BaseSdk&, Outcome&)> call;
};

}  // namespace

TEST_F(BaseSdkDefaults, UnsupportedOperationsReportNoSupportAtOnceAndNeverSucceed) {
    // Each row ties its success callback to the same counter whatever the callback's signature, so
    // one loop can judge them all.
    const FailingCall calls[] = {
        {"ShowVideo", [](BaseSdk& s, Outcome& o) { s.ShowVideo("AD_SHOPSKIN", o.Success(), o.Fail()); }},
        {"ShareRecord", [](BaseSdk& s, Outcome& o) { s.ShareRecord(o.Success(), o.Fail()); }},
        {"OpenCustomerService", [](BaseSdk& s, Outcome& o) { s.OpenCustomerService(o.Success(), o.Fail()); }},
        {"CreateShortcut", [](BaseSdk& s, Outcome& o) { s.CreateShortcut(o.Success(), o.Fail()); }},
        {"CloudArchive_GetKeys",
         [](BaseSdk& s, Outcome& o) {
             // The success callback takes a list of keys, which neither Success() nor
             // TextSuccess() accepts, so the counter is raised by hand.
             s.CloudArchive_GetKeys([&o](const std::vector<std::string>&) { ++o.success; }, o.Fail());
         }},
        {"CloudArchive_GetData",
         [](BaseSdk& s, Outcome& o) { s.CloudArchive_GetData("save", o.TextSuccess(), o.Fail()); }},
        {"MPush_ReqItems", [](BaseSdk& s, Outcome& o) { s.MPush_ReqItems(o.TextSuccess(), o.Fail()); }},
        {"MPush_ClickItem", [](BaseSdk& s, Outcome& o) { s.MPush_ClickItem("item", o.Success(), o.Fail()); }},
        {"BrakApi_User", [](BaseSdk& s, Outcome& o) { s.BrakApi_User(o.TextSuccess(), o.Fail()); }},
        {"NavigateToSidebar", [](BaseSdk& s, Outcome& o) { s.NavigateToSidebar(o.Success(), o.Fail()); }},
        {"ShareVideoToRank", [](BaseSdk& s, Outcome& o) { s.ShareVideoToRank(o.Success(), o.Fail()); }},
        {"RequestVideoLikeRank", [](BaseSdk& s, Outcome& o) { s.RequestVideoLikeRank(o.TextSuccess(), o.Fail()); }},
        {"RequestVideoTimeRank", [](BaseSdk& s, Outcome& o) { s.RequestVideoTimeRank(o.TextSuccess(), o.Fail()); }},
        {"NavigateToVideoView",
         [](BaseSdk& s, Outcome& o) { s.NavigateToVideoView(o.Success(), o.Fail(), [&o] { ++o.complete; }); }},
    };
    for (const FailingCall& c : calls) {
        SCOPED_TRACE(c.name);
        // A fresh Outcome for each row keeps the counts apart: a 1 below belongs to this row
        // alone.
        Outcome outcome;
        c.call(sdk(), outcome);
        // Checked before any frame passes, which is what proves that the refusal came from inside
        // the call.
        EXPECT_EQ(outcome.fail, 1);
        EXPECT_EQ(outcome.reason, "no support");
        // Two more frames give a queued second failure or a late success the chance to show. The
        // counts must still be 1 and 0 afterwards.
        app.Advance(2);
        EXPECT_EQ(outcome.success, 0);
        EXPECT_EQ(outcome.fail, 1);
    }
    // The loop does not look at complete, so the third callback of NavigateToVideoView is checked
    // with a call of its own. It runs once although the operation failed.
    Outcome video;
    sdk().NavigateToVideoView(video.Success(), video.Fail(), [&] { ++video.complete; });
    EXPECT_EQ(video.complete, 1);
}

TEST_F(BaseSdkDefaults, FeatureQuestionsAllAnswerNotAvailable) {
    using Question = bool (BaseSdk::*)();
    // The text must match the method's spelling exactly, because it becomes part of the expected
    // log line. A call through a member pointer still dispatches virtually, so an override in
    // BareSdk would be the one that answers.
    const std::pair<const char*, Question> questions[] = {
        {"HasVideo", &BaseSdk::HasVideo},
        {"HasInters", &BaseSdk::HasInters},
        {"HasBigNative", &BaseSdk::HasBigNative},
        {"GetTemplateAdFlag", &BaseSdk::GetTemplateAdFlag},
        {"GetNativeIconFlag", &BaseSdk::GetNativeIconFlag},
        {"GetBlockFlag", &BaseSdk::GetBlockFlag},
        {"GetNavigateBoxBannerFlag", &BaseSdk::GetNavigateBoxBannerFlag},
        {"GetPatchAdFlag", &BaseSdk::GetPatchAdFlag},
        {"IsSupportExitRetention", &BaseSdk::IsSupportExitRetention},
        {"HasGameCounsel", &BaseSdk::HasGameCounsel},
        {"CanRecord", &BaseSdk::CanRecord},
        {"StartRecord", &BaseSdk::StartRecord},
        {"StopRecord", &BaseSdk::StopRecord},
        {"CanShareRecord", &BaseSdk::CanShareRecord},
        {"HasCustomerService", &BaseSdk::HasCustomerService},
        {"IsSupportShortcut", &BaseSdk::IsSupportShortcut},
        {"HasMoreGame", &BaseSdk::HasMoreGame},
        {"GetSpecialGameSwitch", &BaseSdk::GetSpecialGameSwitch},
        {"IsEnterFromSidebar", &BaseSdk::IsEnterFromSidebar},
        {"IsSupportSidebar", &BaseSdk::IsSupportSidebar},
        {"CanShareVideoToRank", &BaseSdk::CanShareVideoToRank},
        {"IsEURegion", &BaseSdk::IsEURegion},
        {"IsSupportPrivacyBtn", &BaseSdk::IsSupportPrivacyBtn},
    };
    // Without this the answers would still be false, but the log lines expected below would be
    // absent.
    KivoSdk::LOG_MODE = true;
    for (const auto& [name, question] : questions) {
        // A new capture for each question, so that a line left by an earlier one cannot satisfy
        // the check.
        LogCapture log;
        EXPECT_FALSE((sdk().*question)()) << name;
        EXPECT_TRUE(log.Contains(std::string("[BaseSdk] ") + name + " 默认返回：false")) << name;
    }
}

TEST_F(BaseSdkDefaults, InterstitialsCloseAtOnceAndTheRestAnswerTheirSafeValues) {
    int closed = 0;
    sdk().ShowInters("interstitial_setting", [&] { ++closed; });
    EXPECT_EQ(closed, 1);
    // A missing close callback has to be tolerated; there is nothing to count, and the test passes
    // by getting past this call.
    sdk().ShowInters("interstitial_setting", nullptr);

    EXPECT_EQ(sdk().GetRecordDuration(), 0);
    EXPECT_EQ(sdk().GetChannelName(), ChannelName::Unknown);
    EXPECT_EQ(sdk().GetNetWorkCountryIso(), "unknown");
    EXPECT_EQ(sdk().GetDeviceType(), DeviceType::UnKnown);
    EXPECT_TRUE(sdk().HasExit());
    // Even the defaults return a button object, so a caller can use the result without first
    // testing for null.
    EXPECT_NE(sdk().CreateGameClubButton(0, 0, 100, 40), nullptr);

    Outcome config, cloud;
    // Starts at a value other than the expected answer, so the check below also proves that the
    // callback ran before RequestRemoteConfig returned.
    std::string remote = "unset";
    sdk().RequestRemoteConfig([&](const std::string& text) { remote = text; });
    EXPECT_EQ(remote, "");
    // Initialising succeeds although reading keys or data fails with "no support". A caller
    // therefore cannot take this success as proof that an archive can be read.
    sdk().CloudArchive_Initialize(cloud.Success(), cloud.Fail());
    EXPECT_EQ(cloud.success, 1);
    EXPECT_EQ(cloud.fail, 0);
}

TEST_F(BaseSdkDefaults, DefaultsLeaveDeveloperLinesOnlyWhileDeveloperLoggingIsOn) {
    // One capture spans both halves, so the negative check has to come before the flag is set; the
    // same calls leave matching lines afterwards.
    LogCapture log;
    Outcome outcome;
    sdk().ShowVideo("AD_GAMEOVER", outcome.Success(), outcome.Fail());
    sdk().ShowBanner(BannerType::Bottom);
    EXPECT_FALSE(log.Contains("[BaseSdk]"));

    // Switched on after the implementation was installed, which shows that the flag is read at
    // each call and not remembered from creation.
    KivoSdk::LOG_MODE = true;
    sdk().ShowVideo("AD_GAMEOVER", outcome.Success(), outcome.Fail());
    sdk().ShowBanner(BannerType::Bottom);
    sdk().Track("ADVideo", {{"VideoFinish_AD_GAMEOVER", 1}}, EventLevel::Level_0);
    EXPECT_TRUE(log.Contains("[BaseSdk] ShowVideo 空实现！sceneName：AD_GAMEOVER 触发失败回调"));
    EXPECT_TRUE(log.Contains("[BaseSdk] ShowBanner 空实现！"));
    EXPECT_TRUE(log.Contains("[BaseSdk] Track 空实现！"));
}

TEST_F(BaseSdkDefaults, ExitEndsTheApplication) {
    EXPECT_FALSE(app.quitRequested());
    // Exit only leaves a request that the application can be asked about. The process goes on, so
    // the check after it still runs.
    sdk().Exit();
    EXPECT_TRUE(app.quitRequested());
}

TEST_F(BaseSdkDefaults, TheDeviceIdentifierIsStableAndDoesNotExposeTheMachineId) {
    const std::string id = sdk().GetDeviceUniqueID();
    EXPECT_EQ(sdk().GetSDKUserID(), id);
    EXPECT_EQ(sdk().GetDeviceUniqueID(), id);
    EXPECT_EQ(id.size(), 32u);
    // find_first_not_of gives npos only if no other character occurs, so together with the size
    // this fixes the format to 32 lowercase hexadecimal digits.
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);

    // Has the same 32-digit shape as a derived identifier. The format check alone could not tell a
    // machine ID passed straight through from a derived one, hence the comparison below.
    const std::string machine = "0123456789abcdef0123456789abcdef";
    const std::string derived = device::DeriveIdentifier(machine);
    EXPECT_EQ(derived, device::DeriveIdentifier(machine));
    EXPECT_NE(derived, machine);
    // Differs from machine in the last digit only, e instead of f, so a derivation that ignored
    // the end of its input would fail here.
    EXPECT_NE(derived, device::DeriveIdentifier("0123456789abcdef0123456789abcdee"));
    // An empty machine ID stays empty instead of turning into an identifier that several machines
    // would share.
    EXPECT_EQ(device::DeriveIdentifier(""), "");
}

TEST_F(BaseSdkDefaults, ToastsStayForTheirDurationOfRealTimeEvenWhenTheGameIsPaused) {
    const int shortId = sdk().ShowToast("已复制", 0.5f);
    const int longId = sdk().ShowToast("网络不可用", 2.0f);
    EXPECT_NE(shortId, longId);
    // Refers to the view's live list, so the later checks see toasts disappear without fetching it
    // again.
    const std::vector<SdkToast>& toasts = SdkToastView::Instance()->Toasts();
    ASSERT_EQ(toasts.size(), 2u);
    EXPECT_EQ(toasts[1].text, "网络不可用");

    // Scaled time stands still from here on. After 1.0 s the 0.5 s toast is gone and the 2.0 s one
    // remains; another 1.1 s makes 2.1 s, which is past its end too.
    engine::Time::timeScale = 0;
    app.AdvanceSeconds(1.0f);
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0].id, longId);
    app.AdvanceSeconds(1.1f);
    EXPECT_TRUE(toasts.empty());
}

TEST_F(BaseSdkDefaults, AToastWithAnInvalidDurationIsShownForOneFrameWithAWarning) {
    LogCapture log;
    sdk().ShowToast("提示", -1.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "ShowToast"));
    EXPECT_EQ(SdkToastView::Instance()->Toasts().size(), 1u);
    // The toast exists right after the call and one frame removes it, so a duration of -1 neither
    // suppresses the toast nor leaves it on screen for good.
    app.Advance(1);
    EXPECT_TRUE(SdkToastView::Instance()->Toasts().empty());
}

// ---- network operations ----

namespace {

// Shaped like FailingCall, but here the name is part of the contract: the failure reason has to
// begin with it.
struct NetworkCall {
    const char* name;
    std::function<void(BaseSdk&, Outcome&)> call;
};

// Kept apart from the unsupported operations because these fail on a later frame instead of inside
// the call. The first two addresses carry a token in the query so that the test can search the log
// for it.
const NetworkCall kNetworkCalls[] = {
    {"HttpGet",
     [](BaseSdk& s, Outcome& o) { s.HttpGet("https://example.invalid/a?token=t0k3n", o.TextSuccess(), o.Fail()); }},
    {"HttpPost",
     [](BaseSdk& s, Outcome& o) {
         s.HttpPost("https://example.invalid/b?token=t0k3n", "{}", o.TextSuccess(), o.Fail());
     }},
    {"GetNTP", [](BaseSdk& s, Outcome& o) { s.GetNTP([&o](std::int64_t) { ++o.success; }, o.Fail()); }},
    {"GetIp", [](BaseSdk& s, Outcome& o) { s.GetIp(o.TextSuccess(), o.Fail()); }},
    {"GetArea", [](BaseSdk& s, Outcome& o) { s.GetArea(o.TextSuccess(), o.Fail()); }},
};

}  // namespace

TEST_F(BaseSdkDefaults, NetworkOperationsFailOnALaterFrameWithTheirReason) {
    KivoSdk::LOG_MODE = true;
    LogCapture log;
    for (const NetworkCall& c : kNetworkCalls) {
        SCOPED_TRACE(c.name);
        Outcome outcome;
        // This returns once the frame of the call has ended. A count of 0 then rules out delivery
        // inside that frame, and the single Advance below must bring the failure.
        CallDuringNextFrame([&] { c.call(sdk(), outcome); });
        EXPECT_EQ(outcome.fail, 0) << "failed within the frame of the call";
        app.Advance(1);
        EXPECT_EQ(outcome.fail, 1);
        EXPECT_EQ(outcome.success, 0);
        // rfind from position 0 can match only at the start, so this is a prefix test: the reason
        // for GetIp has to begin with "GetIp".
        EXPECT_EQ(outcome.reason.rfind(c.name, 0), 0u) << outcome.reason;
        EXPECT_NE(outcome.reason.find("this build"), std::string::npos) << outcome.reason;
        app.Advance(2);
        EXPECT_EQ(outcome.fail, 1);
    }
    // The capture covers all rows with developer logging on, so no line logged for any of them may
    // contain the query token.
    EXPECT_FALSE(log.Contains("t0k3n"));
}

TEST_F(BaseSdkDefaults, OverseasBuildsKnowTheirAddressAndAreaWithoutAsking) {
    // The inner quotes belong to the value, which is inserted into JSON as it stands. The channel
    // changes after the implementation was installed, so the answers must depend on the
    // configuration current at the call.
    UseChannel("\"Google\"");
    Outcome ip, area;
    std::string address, where;
    sdk().GetIp([&](const std::string& text) { address = text; }, ip.Fail());
    sdk().GetArea([&](const std::string& text) { where = text; }, area.Fail());
    EXPECT_EQ(address, "127.0.0.1");
    EXPECT_EQ(where, "海外");
    // On other channels the failure arrives a frame late, so its absence means something only
    // after frames have passed.
    app.Advance(2);
    EXPECT_EQ(ip.fail + area.fail, 0);
}

TEST_F(BaseSdkDefaults, OverseasAppsAreTheOverseasChannelsAndThePublishersOverseasStore) {
    const std::pair<const char*, bool> channels[] = {
        {"\"Google\"", true}, {"\"IOSOverseas\"", true}, {"\"DreskGoogle\"", true}, {"\"IOS_WOBEL_Sea\"", true},
        {"\"Gosk\"", false},  {"\"Test\"", false},       {"\"IOSInland\"", false},  {"\"IOS_WOBEL_China\"", false},
    };
    for (const auto& [channel, sea] : channels) {
        // Writes a new asset and reloads the configuration, while the same BareSdk goes on
        // answering.
        UseChannel(channel);
        EXPECT_EQ(sdk().IsSeaApp(), sea) << channel;
    }
    // Called directly without being installed in the facade: its answer rests on the configured
    // channel and its own GetChannelName.
    OverseasStoreSdk store;
    UseChannel("\"Gosk\"");
    EXPECT_TRUE(store.IsSeaApp());
    UseChannel("\"Google\"");
    EXPECT_TRUE(store.IsSeaApp());
    // The overseas store name does not win on every channel: with WeChat the answer is false even
    // for this implementation.
    UseChannel("\"WeChat\"");
    EXPECT_FALSE(store.IsSeaApp());
}
