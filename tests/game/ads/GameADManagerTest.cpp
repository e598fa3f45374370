#include "game/ui/ViewTestFixture.h"

#include "engine/core/AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "game/ads/GameADManager.h"
#include "game/config/Const.h"
#include "game/screens/HintUI.h"
#include "game/sdk/BaseSdk.h"
#include "game/sdk/KivoSdk.h"
#include "game/ui/UIManager.h"

#include <gmock/gmock.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

using ::testing::ElementsAre;

namespace {

/// An SDK whose video and interstitial readiness a test sets, and which keeps the video's
/// callbacks so the test decides the outcome.
class ScriptedSdk : public Kivo::BaseSdk {
public:
    // Holds the fixture's vector by reference, so SDK calls and the fixture's own entries
    // interleave in the order they happen.
    explicit ScriptedSdk(std::vector<std::string>& timeline) : timeline(timeline) {}
    void OnCreate() override {}
    void InitSdk(Kivo::SdkCallback success, Kivo::SdkFailCallback) override { success(); }
    void Login(Kivo::SdkCallback success, Kivo::SdkFailCallback) override { success(); }
    bool HasVideo() override { return hasVideo; }
    bool HasInters() override { return hasInters; }
    // Neither callback runs here; a test calls onSuccess or onFail itself. A second video
    // overwrites the stored pair.
    void ShowVideo(const std::string& scene, Kivo::SdkCallback success, Kivo::SdkFailCallback fail) override {
        timeline.push_back("video:" + scene);
        onSuccess = std::move(success);
        onFail = std::move(fail);
    }
    void ShowInters(const std::string& scene, Kivo::SdkCallback) override { timeline.push_back("inters:" + scene); }
    void ShowBanner(Kivo::BannerType type) override {
        timeline.push_back(type == Kivo::BannerType::Bottom ? "banner:bottom" : "banner:top");
    }
    // One entry per item, as event:field:value:level, for example
    // "ADVideo:VideoFinish_AD_GAMEOVER:1:0". Values must hold an int, or std::get throws.
    void Track(const std::string& eventName, const Kivo::KVItems& items, Kivo::EventLevel level) override {
        for (const auto& [field, value] : items)
            timeline.push_back(eventName + ":" + field + ":" + std::to_string(std::get<int>(value)) + ":" +
                               std::to_string(static_cast<int>(level)));
    }

    std::vector<std::string>& timeline;
    // A video is ready by default and an interstitial is not; a test flips the flag it is about
    // before making its request.
    bool hasVideo = true, hasInters = false;
    Kivo::SdkCallback onSuccess;
    Kivo::SdkFailCallback onFail;
};

/// Plays every video to its end at once, as the platform's test build does, and keeps nothing.
class InstantSdk final : public Kivo::BaseSdk {
public:
    void OnCreate() override {}
    void InitSdk(Kivo::SdkCallback success, Kivo::SdkFailCallback) override { success(); }
    void Login(Kivo::SdkCallback success, Kivo::SdkFailCallback) override { success(); }
    bool HasVideo() override { return true; }
    // Success runs inside this call, before the manager gets control back from it.
    void ShowVideo(const std::string&, Kivo::SdkCallback success, Kivo::SdkFailCallback) override { success(); }
    // Only adds up a number, since building timeline strings here would allocate and spoil the
    // allocation count.
    void Track(const std::string&, const Kivo::KVItems& items, Kivo::EventLevel) override { tracked += items.size(); }
    std::size_t tracked = 0;
};

class AdManager : public viewtest::ViewFixture {
protected:
    AdManager() {
        // The process id keeps test processes running side by side out of each other's folder.
        dataDir = std::filesystem::temp_directory_path() / ("admanager-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dataDir);
        Kivo::KivoSdk::SetPersistentDataPath(dataDir);
        auto scripted = std::make_unique<ScriptedSdk>(timeline);
        // Borrowed pointer, taken before the move hands ownership to KivoSdk.
        sdk = scripted.get();
        Kivo::KivoSdk::Instance().SetSdk(std::move(scripted));
        engine::GameObject::Create("Main");
        ads = GameADManager::Instance();
        ads->eventAwardVideoFailed.Add(this, [this](std::string position) { timeline.push_back("failed:" + position); });
    }
    ~AdManager() override {
        // The handler captures this fixture, so it has to go before the fixture does.
        ads->eventAwardVideoFailed.RemoveAll(this);
        std::error_code ec;
        // The error_code overload reports failure without throwing, which matters in a destructor.
        std::filesystem::remove_all(dataDir, ec);
    }

    bool Covered() { return UIManager::Instance().IsTheUIShowing("LoadingAdUI"); }
    // Notes whether the cover still shows at the moment of the reward, which a check after the
    // frame could not tell.
    std::function<void(const std::string&)> Reward() {
        return [this](const std::string& position) {
            timeline.push_back("reward:" + position);
            timeline.push_back(std::string("covered:") + (Covered() ? "yes" : "no"));
        };
    }
    // Text of the front toast, or an empty string when the view is absent or holds none.
    std::string Toast() {
        auto* hints = static_cast<HintUI*>(UIManager::Instance().GetUIByName("HintUI"));
        if (!hints || hints->HintItems().empty()) return "";
        return hints->HintItems().front()->Txt_info->text();
    }

    std::filesystem::path dataDir;
    std::vector<std::string> timeline;
    ScriptedSdk* sdk = nullptr;
    GameADManager* ads = nullptr;
};

TEST_F(AdManager, AFinishedVideoIsReportedAtOnceAndRewardedTwoFramesLaterAfterTheCoverHasGone) {
    ASSERT_NE(ads, nullptr);
    ads->PlayAwardVideo(Const::AD_GAMEOVER, Reward());
    EXPECT_TRUE(Covered());
    sdk->onSuccess();
    EXPECT_THAT(timeline, ElementsAre("video:AD_GAMEOVER", "ADVideo:VideoFinish_AD_GAMEOVER:1:0"));
    Frames(1);
    EXPECT_TRUE(Covered());
    // Still the two entries from before the frame: the reward has not come yet.
    EXPECT_EQ(timeline.size(), 2u);
    Frames(1);
    EXPECT_THAT(timeline, ElementsAre("video:AD_GAMEOVER", "ADVideo:VideoFinish_AD_GAMEOVER:1:0", "reward:AD_GAMEOVER",
                                      "covered:no"));
    Frames(5);
    EXPECT_EQ(timeline.size(), 4u);  // exactly once
}

TEST_F(AdManager, AnUnfinishedVideoToastsAndReportsBeforeTheScreenHearsOfIt) {
    ads->PlayAwardVideo(Const::AD_ROULETTE, Reward());
    sdk->onFail("closed");
    // Toast and report are checked before any frame runs; the failure event is there only after
    // two.
    EXPECT_EQ(Toast(), "广告未观看完成");
    EXPECT_THAT(timeline, ElementsAre("video:AD_ROULETTE", "ADVideo:VideoUnfinish_AD_ROULETTE:1:0"));
    Frames(2);
    EXPECT_THAT(timeline,
                ElementsAre("video:AD_ROULETTE", "ADVideo:VideoUnfinish_AD_ROULETTE:1:0", "failed:AD_ROULETTE"));
    EXPECT_FALSE(Covered());
}

TEST_F(AdManager, WithoutAReadyVideoTheCoverOpensAndClosesAndNothingElseHappens) {
    sdk->hasVideo = false;
    ads->PlayAwardVideo(Const::AD_SHOPSKIN, Reward());
    EXPECT_FALSE(Covered());
    // Shows that the cover did open, as being uncovered would also hold had it never appeared.
    EXPECT_TRUE(UIManager::Instance().IsUILoad("LoadingAdUI"));
    Frames(5);
    EXPECT_TRUE(timeline.empty());
    EXPECT_EQ(Toast(), "");
}

TEST_F(AdManager, ASecondRequestTakesOverTheRewardOfTheFirst) {
    ads->PlayAwardVideo(Const::AD_SHOPSKIN, [this](const std::string&) { timeline.push_back("first"); });
    ads->PlayAwardVideo(Const::AD_COINFREE, [this](const std::string& p) { timeline.push_back("second:" + p); });
    sdk->onSuccess();
    Frames(2);
    EXPECT_EQ(timeline.back(), "second:AD_COINFREE");
    // The first callback is dropped altogether, not merely called earlier than the second.
    EXPECT_EQ(std::count(timeline.begin(), timeline.end(), "first"), 0);
}

TEST_F(AdManager, AVideoWatchedDuringPlayAllocatesNothing) {
    auto instant = std::make_unique<InstantSdk>();
    // Taken before the move, to read the tracked count once KivoSdk owns the object.
    const InstantSdk& platform = *instant;
    Kivo::KivoSdk::Instance().SetSdk(std::move(instant));
    int rewards = 0;
    const auto watch = [&] {
        ads->PlayAwardVideo(Const::AD_ALLSKILL, [&rewards](const std::string&) { ++rewards; });
        // The reward comes two frames after success, so three frames finish one viewing before the
        // next starts.
        Frames(3);
    };
    watch();  // the cover's view is made at its first showing
    engine::AllocationCounter::Reset();
    engine::AllocationCounter::Start();
    watch();
    watch();
    engine::AllocationCounter::Stop();
    EXPECT_EQ(engine::AllocationCounter::Count(), 0);
    // One warm-up viewing and two counted ones make three, each tracking a single item.
    EXPECT_EQ(rewards, 3);
    EXPECT_EQ(platform.tracked, 3u);
    EXPECT_FALSE(Covered());
}

TEST_F(AdManager, InterstitialsShowOnlyWhenReadyAndTheBannerGoesToTheBottom) {
    ads->ShowInterstitialVideoAd(Const::Interstitial::Setting);
    EXPECT_TRUE(timeline.empty());
    sdk->hasInters = true;
    ads->ShowInterstitialVideoAd(Const::Interstitial::Setting);
    ads->ShowBannerAd("menu", false);
    // The exact match also shows that the request made while nothing was ready was not kept and
    // played later.
    EXPECT_THAT(timeline, ElementsAre("inters:interstitial_setting", "ADInterstitial:interstitial_setting:1:0",
                                      "banner:bottom"));
}

}  // namespace
