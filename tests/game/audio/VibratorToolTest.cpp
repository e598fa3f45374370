/*
 * Checks how often vibration requests become pulses, how the switch is saved, and what the desktop
 * plug-in does without a controller. A recorder replaces the plug-in and stores the frame number
 * with the pulse, so the tests can measure the gap between pulses in frames. A request is followed
 * by one application frame, in which the tool acts on it. The recorder must be in place before the
 * tool is first used and must outlive the application.
 */
#include "game/audio/VibratorActivity.h"
#include "game/audio/VibratorTool.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// The frame takes part in the comparison, so a pulse with the right values on the wrong frame
// still fails.
struct Pulse {
    std::int64_t time;
    std::int32_t strength;
    int frame;
    friend bool operator==(const Pulse&, const Pulse&) = default;
};

// Stands in for the plug-in and records every pulse with the frame it came in.
class RecordingVibrator final : public VibratorActivity {
public:
    explicit RecordingVibrator(std::vector<Pulse>* pulses) : pulses_(pulses) {}
    void StartShock(std::int64_t time, std::int32_t strength) override {
        pulses_->push_back({time, strength, engine::Time::frameCount});
    }

private:
    std::vector<Pulse>* pulses_;
};

// Installs the recorder for the whole case and restores the desktop plug-in after the
// application (and every tool holding the plug-in) is gone.
struct RecorderScope {
    explicit RecorderScope(std::vector<Pulse>* pulses) {
        VibratorActivity::SetInstance(std::make_unique<RecordingVibrator>(pulses));
    }
    ~RecorderScope() { VibratorActivity::SetInstance(nullptr); }
};

// The order of the members matters: the recorder holds the address of the pulse list, and the
// application comes last so that it is destroyed before either.
struct VibratorToolTest : ::testing::Test {
    engine::MemoryPrefsBackend* store = nullptr;
    std::vector<Pulse> pulses;
    RecorderScope recorder{&pulses};
    std::unique_ptr<engine::Application> app = std::make_unique<engine::Application>();

    VibratorToolTest() {
        auto backend = std::make_unique<engine::MemoryPrefsBackend>();
        store = backend.get();
        engine::PlayerPrefs::SetBackend(std::move(backend));
        engine::GameObject::Create("Main");
    }
    ~VibratorToolTest() override {
        app.reset();
        engine::PlayerPrefs::SetBackend(std::make_unique<engine::MemoryPrefsBackend>());
    }

    // A new run of the game over the same saved data.
    void Restart() {
        // Destroyed explicitly first, because plain assignment would build the new application
        // while the old one was still alive. The store is left alone, which is what carries the
        // switch over.
        app.reset();
        app = std::make_unique<engine::Application>();
        engine::GameObject::Create("Main");
    }

    // Asks for a pulse, as a gate does, then lets the frame run the tool.
    void RequestAndFrame(VibratorTool* tool) {
        tool->StartVibrator();
        app->Advance(1);
    }
};

}  // namespace

// A pulse opens a window of ten frames, its own included, in which further requests are dropped
// rather than queued.
TEST_F(VibratorToolTest, RequestsOnConsecutiveFramesGiveOnePulsePerTenFrameWindow) {
    VibratorTool* tool = VibratorTool::Instance();
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->name(), "VibratorTool");
    app->Advance(1);  // the tool's first frame

    // The frame number the next Advance will reach, where the first pulse is expected.
    const int first = engine::Time::frameCount + 1;
    for (int i = 0; i < 5; ++i) RequestAndFrame(tool);
    EXPECT_EQ(pulses, (std::vector<Pulse>{{60, 5, first}}));

    // Requests filled frames first to first + 4; these five take it to first + 9, so the next
    // request lands on first + 10.
    app->Advance(5);  // the window's last frames run out
    RequestAndFrame(tool);
    EXPECT_EQ(pulses.size(), 2u);
    EXPECT_EQ(pulses.back().frame, first + 10) << "the next window opens right after the first";

    // Sustained requests: one pulse every 10 frames.
    for (int i = 0; i < 30; ++i) RequestAndFrame(tool);
    // The 30 requests cover first + 11 to first + 40 and pulse at +20, +30 and +40, which with the
    // earlier two makes five.
    ASSERT_EQ(pulses.size(), 5u);
    for (std::size_t i = 1; i < pulses.size(); ++i) EXPECT_EQ(pulses[i].frame - pulses[i - 1].frame, 10);
}

TEST_F(VibratorToolTest, TheSwitchIsOnWhenNeverSavedAndItsSavedValueOutlivesTheRun) {
    VibratorTool* tool = VibratorTool::Instance();
    EXPECT_TRUE(tool->VibrateState());
    EXPECT_EQ(store->size(), 0u) << "nothing is written before the player touches the switch";

    tool->SetVibatorState(false);
    // The default of -1 tells a saved 0 from nothing saved.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(std::string(VibratorTool::key_VibatorState), -1), 0);
    // Twenty requests span two full windows, so a pulse that was merely delayed would show up.
    for (int i = 0; i < 20; ++i) RequestAndFrame(tool);
    EXPECT_TRUE(pulses.empty()) << "no pulse and no window while off";

    Restart();
    // Fetched again because the earlier tool went with the old application.
    tool = VibratorTool::Instance();
    EXPECT_FALSE(tool->VibrateState());
    tool->SetVibatorState(true);
    RequestAndFrame(tool);
    EXPECT_EQ(pulses.size(), 1u);
}

TEST_F(VibratorToolTest, SwitchingOffDoesNotCutARunningWindowShort) {
    VibratorTool* tool = VibratorTool::Instance();
    RequestAndFrame(tool);
    tool->SetVibatorState(false);
    tool->SetVibatorState(true);
    // The first request and these nine fill the ten frames; the one after them opens a new window.
    for (int i = 0; i < 9; ++i) RequestAndFrame(tool);
    EXPECT_EQ(pulses.size(), 1u) << "requests inside the window are still dropped";
    RequestAndFrame(tool);
    EXPECT_EQ(pulses.size(), 2u);
}

// Skipped when a controller is connected, as the pulse could then go to it instead of the log. If
// SDL cannot start its controller support, the test goes ahead.
TEST(DesktopVibratorActivity, WithoutAControllerAPulseIsLoggedAtInfoLevel) {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
        const bool controllerPresent = SDL_NumJoysticks() > 0;
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        if (controllerPresent) GTEST_SKIP() << "a game controller is connected";
    }
    engine::LogCapture capture;
    {
        // The inner scope destroys the plug-in before the log is checked, so errors from its
        // shutdown count too.
        DesktopVibratorActivity desktop("Main");
        desktop.StartShock(60, 5);
    }
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Info, "Vibration pulse for Main: 60 ms at strength 5"));
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0);
}
