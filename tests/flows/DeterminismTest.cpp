// The same seed and date must play the same game: three autoplayed levels, twice, each from a
// fresh save, give the same line for every level, end-state hash included. Anything that reads
// the wall clock, an unseeded random source or the order of a hash map shows up here.
#include "app/CommandLine.h"
#include "app/GameApp.h"

#include "engine/prefs/TempFolder.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> LevelLines(const std::filesystem::path& dataDir) {
    const app::ParseResult parsed = app::ParseCommandLine({"crowdrunner", "--headless", "--autoplay", "--levels", "3", "--seed",
                                                           "1", "--date", "2027-01-01", "--data-dir", dataDir.string()});
    EXPECT_TRUE(parsed.options) << parsed.output;
    if (!parsed.options) return {};
    testing::internal::CaptureStdout();
    const int code = app::RunGame(*parsed.options);
    std::istringstream out(testing::internal::GetCapturedStdout());
    EXPECT_EQ(code, 0);
    std::vector<std::string> lines;
    for (std::string line; std::getline(out, line);)
        if (line.starts_with("level ")) lines.push_back(line);
    return lines;
}

TEST(Determinism, ASeededRunOnAFixedDatePlaysTheSameLevelsToTheSameEndState) {
    testing_support::TempFolder temp;
    const std::vector<std::string> first = LevelLines(temp.path() / "first");
    const std::vector<std::string> second = LevelLines(temp.path() / "second");
    ASSERT_EQ(first.size(), 3u);
    for (const std::string& line : first) EXPECT_NE(line.find(", state hash "), std::string::npos) << line;
    EXPECT_EQ(first, second);
}

}  // namespace
