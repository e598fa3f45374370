/*
 * Loads project settings and checks the table of layer pairs that physics ignores, once with the
 * game's real assets and once with a fixture containing faulty entries. Both tests select an asset
 * root before calling LoadProjectSettings, then ask Physics about pairs by layer name. LogCapture
 * starts before the load, so messages from loading are counted.
 */
#include "engine/resources/TestAssetRoot.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/resources/ProjectSettings.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Turns the names into indices of the current World at the moment of the call, so it is meant for
// use after the settings are loaded.
bool Ignored(const char* a, const char* b) {
    const World& world = World::Current();
    return Physics::GetIgnoreLayerCollision(world.LayerIndex(a), world.LayerIndex(b));
}

}  // namespace

TEST(LayerCollisions, TheGameKeepsApartOnlyWhatNeverMeets) {
    Application app;
    testing_support::TestAssetRoot root{CROWDRUNNER_ASSET_DIR};
    LogCapture log;
    ASSERT_TRUE(LoadProjectSettings());
    // The game's own settings have to load without a single error.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    struct Case {
        const char* a;
        const char* b;
        bool ignored;
    };
    const Case cases[] = {
        // Bullets hit zombies, blocks and cubes, and fly through each other and the soldiers.
        {"Bullet", "Enemy", false},   {"Bullet", "Default", false}, {"Bullet", "Bullet", true},
        {"Bullet", "Role", true},     {"Bullet", "Neutral", true},
        // The crowd collects neutral soldiers, is reached by zombies and runs into obstacles.
        {"Role", "Neutral", false},   {"Role", "Enemy", false},     {"Role", "Default", false},
        {"Role", "Role", true},       {"Neutral", "Default", false}, {"Neutral", "Neutral", true},
        {"Enemy", "Default", false},  {"Enemy", "Enemy", true},
        // Shop previews stand on the UI layer and touch nothing.
        {"UI", "Role", true},         {"UI", "Default", true},      {"UI", "Bullet", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Ignored(c.a, c.b), c.ignored) << c.a << " / " << c.b;
        // Asks again with the names swapped, because ignoring a pair must not depend on the order
        // of its layers.
        EXPECT_EQ(Ignored(c.b, c.a), c.ignored) << c.b << " / " << c.a;
    }
}

TEST(LayerCollisions, BadPairsAreReportedAndAReloadReplacesTheTable) {
    Application app;
    testing_support::TestAssetRoot root{TEST_FIXTURES / "Settings"};
    // Set before loading, so that the load has an old entry to replace.
    Physics::IgnoreLayerCollision(0, 1);  // left over from an earlier load
    LogCapture log;
    ASSERT_TRUE(LoadProjectSettings());
    for (const char* line : {"ProjectSettings.json: ignoreLayerCollisions[1] names the unknown layer \"Ghost\"",
                             "ProjectSettings.json: ignoreLayerCollisions[2] must be a pair of layer names",
                             "ProjectSettings.json: ignoreLayerCollisions[3] must be a pair of layer names",
                             "ProjectSettings.json: ignoreLayerCollisions[4] must be a pair of layer names"})
        EXPECT_TRUE(log.Contains(LogLevel::Error, line)) << line;
    // The count rules out further errors, such as one about a valid entry.
    EXPECT_EQ(log.Count(LogLevel::Error), 4);
    // Valid pairs still take effect although other entries of the same list were rejected.
    EXPECT_TRUE(Ignored("Bullet", "Bullet"));
    EXPECT_TRUE(Ignored("Role", "Bullet"));
    EXPECT_FALSE(Ignored("Default", "Role"));
    EXPECT_FALSE(Ignored("Default", "Bullet"));
}
