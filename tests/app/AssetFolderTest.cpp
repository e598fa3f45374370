/*
 * Checks how the game finds its content: which folders are candidates, which one wins, and what
 * happens when none is usable. The fixtures are built from the application's own list of required
 * entries, so they follow that list when it changes. Everything is written under temporary
 * folders, and the environment variable is set or cleared per scope, so the results don't depend
 * on the machine's own settings.
 */
#include "app/AssetFolder.h"

#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "engine/core/Log.h"
#include "engine/prefs/TempFolder.h"
#include "support/ScopedEnv.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using testing_support::ScopedEnv;
using testing_support::TempFolder;

/// A folder holding every required entry, as empty files and folders, but for `left`.
fs::path MakeAssets(const fs::path& folder, std::string_view left = {}) {
    fs::create_directories(folder);
    for (std::string_view entry : app::RequiredAssetEntries()) {
        if (entry == left) continue;
        const fs::path path = folder / entry;
        // The extension decides the kind: "Scenes/Boot.json" becomes a file inside a created
        // "Scenes" folder, while "Sounds" becomes a folder.
        if (path.has_extension()) {
            fs::create_directories(path.parent_path());
            testing_support::WriteFile(path, "{}");
        } else {
            fs::create_directories(path);
        }
    }
    return folder;
}

TEST(AssetFolder, TheFirstCompleteCandidateWinsAndTheErrorNamesEveryFolderTried) {
    TempFolder temp;
    const fs::path complete = MakeAssets(temp.path() / "complete");
    const fs::path noBoot = MakeAssets(temp.path() / "no-boot", "Scenes/Boot.json");
    const fs::path noSounds = MakeAssets(temp.path() / "no-sounds", "Sounds");
    const fs::path missing = temp.path() / "missing";

    // The complete folder stands last, so the search has to pass over both a missing folder and an
    // incomplete one to reach it.
    const app::AssetFolderResult found =
        app::SearchAssetFolders({{missing, "installed"}, {noBoot, "source tree"}, {complete, "spare"}});
    EXPECT_EQ(found.error, "");
    // The result is compared in canonical form, since a temporary path may contain symbolic links.
    EXPECT_EQ(found.folder, fs::canonical(complete));

    const app::AssetFolderResult none = app::SearchAssetFolders({{missing, "installed"}, {noBoot, "source tree"}, {noSounds, "spare"}});
    EXPECT_TRUE(none.folder.empty());
    for (const std::string& fragment : {missing.string() + " (installed): no such folder",
                                       noBoot.string() + " (source tree): lacks Scenes/Boot.json",
                                       noSounds.string() + " (spare): lacks Sounds", std::string("--assets DIR")})
        EXPECT_NE(none.error.find(fragment), std::string::npos) << fragment << "\nin: " << none.error;
}

TEST(AssetFolder, AFolderNamedOnTheCommandLineOrInTheEnvironmentIsTheOnlyOneTried) {
    TempFolder temp;
    {
        // The variable stays set while the flag is checked, which shows that the flag outranks it.
        ScopedEnv chosen("CROWDRUNNER_ASSETS", (temp.path() / "from-env").string());
        const auto flag = app::AssetCandidates("from-flag");
        ASSERT_EQ(flag.size(), 1u);
        EXPECT_EQ(flag[0].folder, fs::path("from-flag"));
        EXPECT_EQ(flag[0].origin, "--assets");

        // An empty flag counts as not given, so the environment decides.
        const auto env = app::AssetCandidates("");
        ASSERT_EQ(env.size(), 1u);
        EXPECT_EQ(env[0].folder, temp.path() / "from-env");
        EXPECT_EQ(env[0].origin, "CROWDRUNNER_ASSETS");
    }
    // Clears the variable, as a value from the developer's shell would replace the two defaults.
    ScopedEnv unset("CROWDRUNNER_ASSETS", std::nullopt);
    const auto defaults = app::AssetCandidates("");
    ASSERT_EQ(defaults.size(), 2u);
    // Beside the test program, as beside an installed executable.
    EXPECT_EQ(defaults[0].origin, "installed");
    EXPECT_EQ(defaults[0].folder.filename(), "assets");
    EXPECT_EQ(defaults[0].folder.parent_path().filename(), "crowdrunner");
    EXPECT_EQ(defaults[1].origin, "source tree");
    EXPECT_EQ(defaults[1].folder, fs::path(CROWDRUNNER_ASSET_DIR));
}

TEST(AssetFolder, AGameWithoutItsContentExitsTwoBeforeTouchingTheSave) {
    TempFolder temp;
    const app::ParseResult parsed = app::ParseCommandLine(
        {"crowdrunner", "--headless", "--frames", "1", "--assets", (temp.path() / "nowhere").string(), "--data-dir",
         (temp.path() / "data").string()});
    ASSERT_TRUE(parsed.options) << parsed.output;
    // Capturing starts after parsing, so the count below covers only what RunGame logs.
    engine::LogCapture log;
    EXPECT_EQ(app::RunGame(*parsed.options), 2);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, (temp.path() / "nowhere").string() + " (--assets): no such folder"));
    // The data folder was named but never created, so its absence shows that the run ended before
    // any save was written.
    EXPECT_FALSE(fs::exists(temp.path() / "data"));
}

}  // namespace
