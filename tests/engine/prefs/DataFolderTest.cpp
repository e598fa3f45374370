/*
 * Checks how OpenDataFolder picks, creates and reports the folder for saved data, using real
 * folders under a temporary one. A result carries either a path or an error text, and the tests
 * look at both.
 */
#include "engine/prefs/DataFolder.h"

#include "engine/prefs/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace {

using testing_support::TempFolder;

/// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    // Remembers whether the variable was set at all, so that the destructor can tell restoring
    // from unsetting. The name is kept as a pointer and must outlive the object.
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DataFolder, WithoutAFolderGivenItIsTheCreatedPerUserDataFolder) {
    TempFolder home;
    // Declared after `home`, so the variable is restored before the folder it points to is
    // removed.
    ScopedEnv xdg("XDG_DATA_HOME", home.path().string());
    const auto folder = engine::OpenDataFolder("");
    ASSERT_EQ(folder.error, "");
    // canonical() resolves symbolic links and throws for a missing path, so this also proves that
    // the folder was created.
    EXPECT_EQ(std::filesystem::canonical(folder.path), std::filesystem::canonical(home.path() / "crowdrunner" / "crowdrunner"));
}

TEST(DataFolder, AGivenFolderIsCreatedWithItsParentsAndMadeAbsolute) {
    TempFolder temp;
    const auto nested = engine::OpenDataFolder((temp.path() / "a" / "b").string());
    ASSERT_EQ(nested.error, "");
    EXPECT_TRUE(std::filesystem::is_directory(temp.path() / "a" / "b"));

    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(temp.path());
    const auto relative = engine::OpenDataFolder("saves");
    // The working directory belongs to the whole process; it goes back before the first assertion
    // can leave the test.
    std::filesystem::current_path(previous);
    ASSERT_EQ(relative.error, "");
    EXPECT_TRUE(relative.path.is_absolute());
    EXPECT_TRUE(std::filesystem::is_directory(temp.path() / "saves"));
}

TEST(DataFolder, AFolderThatCannotBeCreatedIsAnErrorNamingIt) {
    TempFolder temp;
    testing_support::WriteFile(temp.path() / "file", "x");
    // The first path has a regular file as its parent, the second is that file itself.
    for (const auto& bad : {temp.path() / "file" / "saves", temp.path() / "file"}) {
        const auto folder = engine::OpenDataFolder(bad.string());
        EXPECT_TRUE(folder.path.empty()) << bad;
        EXPECT_NE(folder.error.find(bad.string()), std::string::npos) << folder.error;
    }
}

}  // namespace
