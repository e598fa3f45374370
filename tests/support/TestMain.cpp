#include "app/GameApp.h"
#include "engine/RegisterTypes.h"
#include "engine/core/ApplicationInfo.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/RegisterTypes.h"

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Tests that open a window or a sound device need neither a display nor a sound card; a
    // caller may still choose other drivers (e.g. x11 under xvfb-run).
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // Tests assert on errors through LogCapture; the rest of the chatter stays out of the way.
    engine::Log::SetMinLevel(engine::LogLevel::Warning);
    // What the game's executable does first: name itself, register its types and find the
    // content (here the source tree's, which the tests are built beside).
    engine::SetApplicationInfo(app::GameApplicationInfo());
    engine::RegisterTypes();
    game::RegisterTypes();
    engine::Resources::SetRoot(CROWDRUNNER_ASSET_DIR);
    return RUN_ALL_TESTS();
}
