// Whole sessions scripted in tests/flows/scenarios/*.scenario: each runs from boot on a fresh
// data folder through the real views, as `crowdrunner --headless --scenario FILE --seed 1`.
#include "app/GameApp.h"

#include "engine/core/Log.h"
#include "engine/prefs/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

namespace {

std::filesystem::path ScenarioFolder() { return std::filesystem::path(__FILE__).parent_path() / "scenarios"; }

std::vector<std::string> ScenarioFiles() {
    std::vector<std::string> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(ScenarioFolder(), ec))
        if (entry.path().extension() == ".scenario") files.push_back(entry.path().filename().string());
    std::sort(files.begin(), files.end());
    return files;
}

class ScenarioFlow : public ::testing::TestWithParam<std::string> {};

TEST_P(ScenarioFlow, PlaysThroughWithEveryExpectationHeld) {
    testing_support::TempFolder temp;
    app::Options options;
    options.headless = true;
    options.seed = 1;
    options.dataDir = (temp.path() / "save").string();
    options.scenario = (ScenarioFolder() / GetParam()).string();
    engine::LogCapture log;
    const int exitCode = app::RunGame(options);
    std::string errors;
    for (const auto& line : log.Lines())
        if (line.level == engine::LogLevel::Error) errors += line.text + "\n";
    EXPECT_EQ(exitCode, 0) << errors;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "commands passed")) << errors;
}

std::string TestName(const ::testing::TestParamInfo<std::string>& info) {
    std::string name = std::filesystem::path(info.param).stem().string();
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Scripts, ScenarioFlow, ::testing::ValuesIn(ScenarioFiles()), TestName);

}  // namespace
