/*
 * Checks which folder engine::OpenDataFolder picks, creates and reports. An empty argument leads
 * to a path built from the application info under XDG_DATA_HOME; a given path is used itself. On
 * success the error is empty, on failure the path is. The tests touch state shared by the whole
 * process (application info, environment, current directory), so each change is undone before the
 * next step relies on it.
 */
#include "engine/prefs/DataFolder.h"

#include "engine/core/ApplicationInfo.h"

#include "engine/prefs/TempFolder.h"
#include "support/ScopedEnv.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace {

using testing_support::ScopedEnv;
using testing_support::TempFolder;

/// Puts back what the test main told the engine about the application.
class ScopedApplicationInfo {
public:
    // The old info is taken in the initialiser list, which runs before the body overwrites it.
    explicit ScopedApplicationInfo(engine::ApplicationInfo info) : old_(engine::GetApplicationInfo()) {
        engine::SetApplicationInfo(std::move(info));
    }
    ~ScopedApplicationInfo() { engine::SetApplicationInfo(old_); }

private:
    engine::ApplicationInfo old_;
};

TEST(DataFolder, WithoutAFolderGivenItIsTheCreatedPerUserDataFolderTheApplicationNamed) {
    TempFolder home;
    ScopedEnv xdg("XDG_DATA_HOME", home.path().string());
    const auto game = engine::OpenDataFolder("");
    ASSERT_EQ(game.error, "");
    // canonical throws for a path that does not exist, so this also proves the folder was created.
    EXPECT_EQ(std::filesystem::canonical(game.path), std::filesystem::canonical(home.path() / "crowdrunner" / "crowdrunner"));

    {
        ScopedApplicationInfo other({.name = "other", .windowTitle = "Other", .organisation = "maker", .dataFolder = "other"});
        const auto folder = engine::OpenDataFolder("");
        ASSERT_EQ(folder.error, "");
        EXPECT_EQ(std::filesystem::canonical(folder.path), std::filesystem::canonical(home.path() / "maker" / "other"));
    }
    {
        // Never the platform data folder itself, where another program's files live.
        ScopedApplicationInfo unnamed({});
        const auto folder = engine::OpenDataFolder("");
        EXPECT_TRUE(folder.path.empty());
        EXPECT_NE(folder.error.find("has not named"), std::string::npos) << folder.error;
    }
}

TEST(DataFolder, AGivenFolderIsCreatedWithItsParentsAndMadeAbsolute) {
    TempFolder temp;
    const auto nested = engine::OpenDataFolder((temp.path() / "a" / "b").string());
    ASSERT_EQ(nested.error, "");
    EXPECT_TRUE(std::filesystem::is_directory(temp.path() / "a" / "b"));

    // The current directory is put back before the first ASSERT, which would leave the test early
    // on failure.
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(temp.path());
    const auto relative = engine::OpenDataFolder("saves");
    std::filesystem::current_path(previous);
    ASSERT_EQ(relative.error, "");
    EXPECT_TRUE(relative.path.is_absolute());
    EXPECT_TRUE(std::filesystem::is_directory(temp.path() / "saves"));
}

TEST(DataFolder, AFolderThatCannotBeCreatedIsAnErrorNamingIt) {
    TempFolder temp;
    testing_support::WriteFile(temp.path() / "file", "x");
    // The first path has a regular file as its parent; the second is itself a regular file.
    for (const auto& bad : {temp.path() / "file" / "saves", temp.path() / "file"}) {
        const auto folder = engine::OpenDataFolder(bad.string());
        EXPECT_TRUE(folder.path.empty()) << bad;
        EXPECT_NE(folder.error.find(bad.string()), std::string::npos) << folder.error;
    }
}

}  // namespace
