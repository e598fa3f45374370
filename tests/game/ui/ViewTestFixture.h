// A headless game screen for view tests: a 720 × 1280 world with the persistent "/UIRoot" (its
// three canvases and "UICamera"), an event system, the game's scheduler ticked once per frame
// (as the boot object does), and the view manager initialised on that root. Taps go through
// the event system to the node at a path under a view.
#pragma once

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string_view>

namespace viewtest {

/// Ticks the game's scheduler every frame, as the boot object does.
class SchedulerTicker : public engine::Component {
public:
    void Update() override;
};

class ViewFixture : public ::testing::Test {
protected:
    /// `assetRoot` empty: the game's own assets.
    explicit ViewFixture(const std::filesystem::path& assetRoot = {});
    ~ViewFixture() override;

    /// Press and release on the centre of the node at `path` (from a scene root, "/UIRoot/…").
    void Tap(std::string_view path);
    /// Press and release at a screen point.
    void TapAt(engine::Vector2 screen);
    void Frames(int count) { app.Advance(count); }
    void Seconds(float seconds) { app.AdvanceSeconds(seconds); }

    engine::Application app;
};

/// The fixtures folder of the view tests.
[[nodiscard]] std::filesystem::path FixtureAssets();

}  // namespace viewtest
