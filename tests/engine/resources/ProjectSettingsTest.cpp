/*
 * Checks that LoadProjectSettings fills the current World's tag and layer tables. One test reads
 * the game's own assets and looks up the names it needs; the other reads a faulty fixture, then
 * points the loader at a folder without settings. The asset root must be set before loading,
 * because the settings are found through it.
 */
#include "TestAssetRoot.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/resources/ProjectSettings.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(ProjectSettings, TheGameKnowsEveryTagAndLayerItUses) {
    Application app;
    testing_support::TestAssetRoot root{CROWDRUNNER_ASSET_DIR};
    LogCapture log;
    ASSERT_TRUE(LoadProjectSettings());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    const World& world = World::Current();
    for (const char* tag : {"Untagged", "MainCamera", "Player", "Role", "Neutral", "CollectableCharacter", "Obstacle",
                            "Cube", "Money", "Enemy"})
        EXPECT_TRUE(world.IsKnownTag(tag)) << tag;
    EXPECT_EQ(world.LayerIndex("Default"), 0);
    // Index 0 belongs to Default, so a usable named layer has to be above it.
    for (const char* layer : {"UI", "Role", "Neutral"}) EXPECT_GT(world.LayerIndex(layer), 0) << layer;
}

TEST(ProjectSettings, BadEntriesAreReportedAndTheDefaultsComeFirst) {
    Application app;
    testing_support::TestAssetRoot root{TEST_FIXTURES};
    LogCapture log;
    ASSERT_TRUE(LoadProjectSettings());
    for (const char* line : {"ProjectSettings.json: tags[1] \"Untagged\" is listed but must come first",
                             "ProjectSettings.json: tags[2] \"Role\" is listed twice",
                             "ProjectSettings.json: tags[3] must be a name", "ProjectSettings.json: layers[2] must be a name"})
        EXPECT_TRUE(log.Contains(LogLevel::Error, line)) << line;
    // With the four messages matched above, this total leaves no room for an unexpected one.
    EXPECT_EQ(log.Count(LogLevel::Error), 4);
    const World& world = World::Current();
    EXPECT_TRUE(world.IsKnownTag("Enemy"));
    // The invalid third layer is skipped, leaving the valid two in order.
    EXPECT_EQ(world.Layers(), (std::vector<std::string>{"Default", "UI"}));

    Resources::SetRoot(TEST_FIXTURES / "Prefabs");
    log.Clear();
    EXPECT_FALSE(LoadProjectSettings());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no text asset at \"ProjectSettings\""));
    // A failed load leaves the earlier tables in place.
    EXPECT_EQ(world.Layers(), (std::vector<std::string>{"Default", "UI"}));
}
