/*
 * Checks what the KivoSdk facade adds between game code and an implementation: matching ad results
 * to the latest request, passing each result on once, moving listener reports to a later frame and
 * keeping older method names working. Tests use either the implementation chosen for the Test
 * channel or a ScriptedSdk, which stores what it receives for the test to replay. The first
 * Instance() call creates the facade, so a LogCapture meant to see start-up has to exist before
 * it.
 */
#include "SdkFixture.h"

#include "engine/core/Log.h"
#include "game/sdk/KivoSdk.h"
#include "game/sdk/KivoTestSdk.h"

#include <gtest/gtest.h>

using namespace Kivo;
using engine::LogCapture;
using engine::LogLevel;

namespace {

/// Keeps what the facade hands it, so a test decides when and how often results come back.
class ScriptedSdk : public BaseSdk {
public:
    void OnCreate() override {}
    void InitSdk(SdkCallback success, SdkFailCallback) override { success(); }
    void Login(SdkCallback success, SdkFailCallback) override { success(); }
    void ShowVideo(const std::string&, SdkCallback success, SdkFailCallback fail) override {
        // Stored without being called. Both vectors grow together, so the two callbacks of request
        // n share index n, and a test can replay either of them at will.
        videoSuccess.push_back(std::move(success));
        videoFail.push_back(std::move(fail));
    }
    void ShowInters(const std::string&, SdkCallback onClose) override { intersClose.push_back(std::move(onClose)); }
    void Track(const std::string& eventName, const KVItems& items, EventLevel level) override {
        tracked.push_back({eventName, items, level});
    }

    struct Tracked {
        std::string eventName;
        KVItems items;
        EventLevel level;
    };
    std::vector<SdkCallback> videoSuccess, intersClose;
    std::vector<SdkFailCallback> videoFail;
    std::vector<Tracked> tracked;
};

// The callbacks capture this, so a Counts object must stay in place for as long as the facade or a
// ScriptedSdk may still call them.
struct Counts {
    int success = 0, fail = 0;
    SdkCallback Success() {
        return [this] { ++success; };
    }
    SdkFailCallback Fail() {
        return [this](const std::string&) { ++fail; };
    }
};

class KivoSdkFacade : public sdktest::SdkFixture {
protected:
    ScriptedSdk& UseScriptedSdk() {
        auto scripted = std::make_unique<ScriptedSdk>();
        // Taken before the move, which leaves scripted null. The facade owns the object from then
        // on, so the reference lasts only until the implementation is replaced or destroyed.
        ScriptedSdk& ref = *scripted;
        KivoSdk::Instance().SetSdk(std::move(scripted));
        return ref;
    }
};

}  // namespace

TEST_F(KivoSdkFacade, OneFacadeOnItsOwnObjectReportsTheShippedTestChannel) {
    // Has to precede the first Instance() call, because the channel line is logged while the
    // facade is being created.
    LogCapture log;
    KivoSdk& sdk = KivoSdk::Instance();
    EXPECT_EQ(&KivoSdk::Instance(), &sdk);
    EXPECT_EQ(sdk.gameObject()->name(), "KivoSdk");
    EXPECT_TRUE(log.Contains(LogLevel::Info, "[KivoSdk] Channel:Test"));
    EXPECT_NE(dynamic_cast<KivoTestSdk*>(sdk.Sdk()), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(KivoSdkFacade, TestChannelLogsInAndRewardsEveryVideoBeforeTheCallReturns) {
    KivoSdk::LOG_MODE = true;
    LogCapture log;
    KivoSdk& sdk = KivoSdk::Instance();
    EXPECT_TRUE(log.Contains("[KivoTestSdk] OnCreate Done!"));

    Counts init, login, video;
    sdk.InitSdk(init.Success(), init.Fail());
    sdk.Login(login.Success(), login.Fail());
    EXPECT_EQ(init.success, 1);
    EXPECT_EQ(login.success, 1);
    EXPECT_TRUE(log.Contains("[KivoTestSdk] InitSdk 成功！"));
    EXPECT_TRUE(log.Contains("[KivoTestSdk] Login 成功！"));

    int rewardEvents = 0;
    // The event is static and outlives this test's facade, while the handler refers to a local
    // variable, so it must be removed by its token before the test ends.
    const int token = KivoSdk::OnVideoRewardSuccessEvent.Add([&] { ++rewardEvents; });
    EXPECT_TRUE(sdk.GetVideoFlag());
    sdk.ShowVideo("AD_GAMEOVER", video.Success(), video.Fail());
    EXPECT_EQ(video.success, 1);
    // The reward has already been counted at this point; three more frames show that it is not
    // given a second time.
    app.Advance(3);
    KivoSdk::OnVideoRewardSuccessEvent.Remove(token);
    EXPECT_EQ(video.success, 1);
    EXPECT_EQ(video.fail, 0);
    EXPECT_EQ(rewardEvents, 1);
    EXPECT_TRUE(log.Contains("[KivoTestSdk] ShowVideo 成功！"));
    EXPECT_EQ(init.fail + login.fail, 0);
}

TEST_F(KivoSdkFacade, TestChannelHasNoInterstitialsAndClosesThemAtOnce) {
    KivoSdk& sdk = KivoSdk::Instance();
    EXPECT_FALSE(sdk.GetIntersFlag());
    int closed = 0;
    sdk.ShowInters("interstitial_gameover", [&] { ++closed; });
    EXPECT_EQ(closed, 1);
    sdk.ShowInters("interstitial_shop", nullptr);
    app.Advance(2);
    EXPECT_EQ(closed, 1);
}

TEST_F(KivoSdkFacade, TrackSendsOneParameterWhoseMissingValueCountsAsOne) {
    ScriptedSdk& scripted = UseScriptedSdk();
    KivoSdk& sdk = KivoSdk::Instance();
    // With neither value nor level given, the implementation receives the integer 1 and Level_0,
    // still as a list holding one item.
    sdk.Track("ADVideo", "VideoFinish_AD_GAMEOVER");
    sdk.Track("ADInterstitial", "interstitial_box", KVValue{std::string("shown")}, EventLevel::Level_3);
    ASSERT_EQ(scripted.tracked.size(), 2u);
    EXPECT_EQ(scripted.tracked[0].eventName, "ADVideo");
    EXPECT_EQ(scripted.tracked[0].items, (KVItems{{"VideoFinish_AD_GAMEOVER", KVValue{1}}}));
    EXPECT_EQ(scripted.tracked[0].level, EventLevel::Level_0);
    EXPECT_EQ(scripted.tracked[1].items, (KVItems{{"interstitial_box", KVValue{std::string("shown")}}}));
    EXPECT_EQ(scripted.tracked[1].level, EventLevel::Level_3);
}

TEST_F(KivoSdkFacade, AVideoResultReachesTheGameOnceEvenWhenTheImplementationRepeatsIt) {
    ScriptedSdk& scripted = UseScriptedSdk();
    KivoSdk& sdk = KivoSdk::Instance();
    Counts counts;
    sdk.ShowVideo("AD_SIGNIN", counts.Success(), counts.Fail());
    // Starts after ShowVideo so that only warnings caused by results count. The first success is
    // accepted; the repeated success and the failure after it are dropped with one warning each,
    // which makes 2.
    LogCapture log;
    scripted.videoSuccess[0]();
    scripted.videoSuccess[0]();
    scripted.videoFail[0]("closed");
    EXPECT_EQ(counts.success, 1);
    EXPECT_EQ(counts.fail, 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

TEST_F(KivoSdkFacade, AResultOfAnEarlierVideoDoesNotAnswerTheNewerOne) {
    ScriptedSdk& scripted = UseScriptedSdk();
    KivoSdk& sdk = KivoSdk::Instance();
    Counts first, second;
    sdk.ShowVideo("AD_ROULETTE", first.Success(), first.Fail());
    LogCapture log;
    // The first video is still unanswered, so this call logs the warning and makes the second
    // request the current one.
    sdk.ShowVideo("AD_COINFREE", second.Success(), second.Fail());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "has not ended"));
    // A late success for request 0 reaches nobody: the first request has been superseded, and the
    // second must not be rewarded for another video.
    scripted.videoSuccess[0]();
    EXPECT_EQ(first.success + second.success, 0);
    // The current request can still be answered after the stale result was dropped.
    scripted.videoFail[1]("closed early");
    EXPECT_EQ(second.fail, 1);
    EXPECT_EQ(first.fail + first.success + second.success, 0);
}

TEST_F(KivoSdkFacade, ResultsReportedThroughTheListenerArriveOnALaterFrame) {
    // A ScriptedSdk never answers by itself, so a result seen in this test must have come through
    // the listener.
    UseScriptedSdk();
    KivoSdk& sdk = KivoSdk::Instance();
    Counts video;
    std::string reason;
    int closed = 0;
    std::vector<std::string> notices;
    // Elements of a braced list are evaluated in order, so each token's index matches the event it
    // is removed from below.
    const int tokens[] = {
        KivoSdk::OnIOSPauseGameEvent.Add([&](bool value) { notices.push_back(value ? "pause" : "resume"); }),
        KivoSdk::OnRecordCompleteEvent.Add([&] { notices.push_back("record"); }),
        KivoSdk::OnCloudArchiveSyncBeginEvent.Add([&] { notices.push_back("sync begin"); }),
        KivoSdk::OnCloudArchiveSyncEndEvent.Add([&] { notices.push_back("sync end"); }),
    };
    // The requests come before the reports because OnVideoClosed and OnIntersClosed name no
    // request; they answer the one that is open.
    CallDuringNextFrame([&] {
        sdk.ShowVideo("AD_BOX_ONE", video.Success(), [&](const std::string& why) {
            ++video.fail;
            reason = why;
        });
        sdk.ShowInters("interstitial_box", [&] { ++closed; });
        sdk.Listener().OnVideoClosed(false, "closed early");
        sdk.Listener().OnIntersClosed();
        sdk.Listener().OnIOSPauseGame(true);
        sdk.Listener().OnRecordComplete();
        sdk.Listener().OnCloudArchiveSyncBegin();
        sdk.Listener().OnCloudArchiveSyncEnd();
    });
    // The frame of the calls has ended; nothing was delivered inside it.
    EXPECT_EQ(video.fail + closed, 0);
    EXPECT_TRUE(notices.empty());
    app.Advance(1);
    // The handlers refer to locals of this test and the events are static, so they are removed as
    // soon as the frame has delivered.
    KivoSdk::OnIOSPauseGameEvent.Remove(tokens[0]);
    KivoSdk::OnRecordCompleteEvent.Remove(tokens[1]);
    KivoSdk::OnCloudArchiveSyncBeginEvent.Remove(tokens[2]);
    KivoSdk::OnCloudArchiveSyncEndEvent.Remove(tokens[3]);
    EXPECT_EQ(video.fail, 1);
    EXPECT_EQ(reason, "closed early");
    EXPECT_EQ(video.success, 0);
    EXPECT_EQ(closed, 1);
    // The notices arrive in the order in which they were reported, all within one frame.
    EXPECT_EQ(notices, (std::vector<std::string>{"pause", "record", "sync begin", "sync end"}));
}

TEST_F(KivoSdkFacade, OlderFlagNamesAnswerAsTheNewOnesAndSayTheyAreOutdated) {
    KivoSdk::LOG_MODE = true;
    LogCapture log;
    KivoSdk& sdk = KivoSdk::Instance();
    // The Test channel offers videos but no interstitials, so an older name stuck on a single
    // answer would fail one of these two lines.
    EXPECT_EQ(sdk.HasVideo(), sdk.GetVideoFlag());
    EXPECT_EQ(sdk.HasInters(), sdk.GetIntersFlag());
    EXPECT_TRUE(log.Contains("[SDK调用成功] HasVideo 已过时 请改用 GetVideoFlag"));
    EXPECT_TRUE(log.Contains("[SDK调用成功] HasInters 已过时 请改用 GetIntersFlag"));
}

TEST_F(KivoSdkFacade, TestChannelSharesRecordingsAndTheApp) {
    KivoSdk& sdk = KivoSdk::Instance();
    EXPECT_TRUE(sdk.CanShareRecord());
    Counts record;
    sdk.ShareRecord(record.Success(), record.Fail());
    bool shared = false;
    sdk.ShareApp([&](bool ok) { shared = ok; });
    EXPECT_EQ(record.success, 1);
    EXPECT_TRUE(shared);
}
