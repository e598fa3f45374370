/*
 * Feeds argument lists to the command line parser and checks both of its outcomes. A list that
 * ends the program gives no options but an exit code and a text, while a good list gives filled
 * options. The first test runs a table of such endings, with 0 for help and version and 2 for a
 * usage error. The second follows values into their option fields and pins the defaults.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace {

// One argument list that must not start the game, with the exit code and a piece of the text
// expected for it.
struct Case {
    std::vector<std::string> args;  // without the program name
    int exitCode;
    std::string output;             // a fragment of the help, version or error text
};

TEST(CommandLine, ArgumentListsGiveTheirExitCodeAndMessage) {
    // Several rows sit just past a limit: 4294967296 is one more than the largest 32-bit unsigned
    // seed, and 99999999999 does not fit a 32-bit frame count. The row with 3 frames shows the
    // time check: at 60 frames a second they last 0.05 s, which is before the screenshot at 1 s.
    const Case cases[] = {
        {{"--help"}, 0, "--data-dir DIR"},
        {{"-h"}, 0, "--frames N"},
        {{"--version"}, 0, std::string("crowdrunner ") + CROWDRUNNER_VERSION},
        {{"--bogus"}, 2, "--bogus"},
        {{"stray"}, 2, "stray"},
        {{"--frames", "10"}, 2, "--frames needs --headless"},
        {{"--headless", "--frames", "ten"}, 2, "--frames"},
        {{"--headless", "--frames", "-1"}, 2, "--frames"},
        {{"--headless", "--frames", "99999999999"}, 2, "--frames"},
        {{"--headless", "--frames"}, 2, "--frames"},
        {{"--seed", "-1"}, 2, "--seed"},
        {{"--seed", "4294967296"}, 2, "--seed"},
        {{"--seed", "1.5"}, 2, "--seed"},
        {{"--data-dir"}, 2, "--data-dir"},
        {{"--data-dir", ""}, 2, "--data-dir"},
        {{"--help"}, 0, "--assets DIR"},
        {{"--assets"}, 2, "--assets"},
        {{"--assets", ""}, 2, "--assets"},
        {{"--watch-ads"}, 2, "--watch-ads needs --autoplay"},
        {{"--headless", "--stats"}, 2, "--stats needs a game that draws"},
        {{"--headless", "--autoplay", "--scenario", "a.scenario"}, 2, "--autoplay and --scenario cannot run together"},
        {{"--scenario"}, 2, "--scenario"},
        {{"--scenario", ""}, 2, "--scenario"},
        {{"--scenario=", "--headless"}, 2, "--scenario= needs a value after the '='"},
        {{"--data-dir=", "--headless"}, 2, "--data-dir= needs a value"},
        {{"--screenshot", "x.png", "--screenshot-after", "nan"}, 2, "--screenshot-after"},
        {{"--screenshot", "x.png", "--screenshot-after", "inf"}, 2, "--screenshot-after"},
        {{"--headless", "--frames", "3", "--screenshot", "x.png"}, 2,
         "--frames 3 ends the run after 0.05 s, before the screenshot at 1 s"},
        {{"--screenshot", "../x.png"}, 2, "--screenshot \"../x.png\" climbs out of the working directory"},
        {{"--screenshot", "shots/../../x.png"}, 2, "climbs out of the working directory"},
        {{"--screenshot", "/etc/hostname/x.png"}, 2, "/etc/hostname is not a folder"},
        {{"--screenshot", "."}, 2, "--screenshot \".\" is a folder"},
    };
    for (const auto& c : cases) {
        // The parser expects the program name first, as in argv, so it is put in front of the
        // arguments of each case.
        std::vector<std::string> args = {"crowdrunner"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const std::string shown = ::testing::PrintToString(c.args);
        const app::ParseResult result = app::ParseCommandLine(args);
        // Help and version leave the options empty too, so a caller tells them from errors by the
        // exit code alone.
        EXPECT_FALSE(result.options) << shown;
        EXPECT_EQ(result.exitCode, c.exitCode) << shown;
        EXPECT_NE(result.output.find(c.output), std::string::npos) << shown << ": " << result.output;
        // A usage error must also point the player to --help, whatever else its message says.
        if (c.exitCode == 2) {
            EXPECT_NE(result.output.find("--help"), std::string::npos) << shown;
        }
    }
}

TEST(CommandLine, ValuesReachTheOptions) {
    const auto result = app::ParseCommandLine(
        {"crowdrunner", "--headless", "--frames", "600", "--seed", "4294967295", "--data-dir", "/tmp/saves"});
    // Stops the test here if parsing failed, because the lines below dereference the optional.
    ASSERT_TRUE(result.options);
    EXPECT_TRUE(result.options->headless);
    EXPECT_EQ(result.options->frames, 600);
    // The largest seed that is accepted, one below the value refused in the table above.
    EXPECT_EQ(result.options->seed, 4294967295u);
    EXPECT_EQ(result.options->dataDir, "/tmp/saves");

    const auto bot = app::ParseCommandLine({"crowdrunner", "--headless", "--autoplay", "--levels", "3", "--watch-ads"});
    ASSERT_TRUE(bot.options);
    EXPECT_TRUE(bot.options->watchAds);
    EXPECT_EQ(bot.options->levels, 3);
    // The table above refuses --stats with --headless, but a screenshot makes a headless run draw,
    // so the three together are accepted.
    const auto stats = app::ParseCommandLine({"crowdrunner", "--stats", "--headless", "--screenshot", "x.png"});
    ASSERT_TRUE(stats.options);
    EXPECT_TRUE(stats.options->stats);
    const auto script = app::ParseCommandLine({"crowdrunner", "--scenario", "flows/first.scenario"});
    ASSERT_TRUE(script.options) << "a scenario runs in a window too";
    EXPECT_EQ(script.options->scenario, "flows/first.scenario");

    const auto defaults = app::ParseCommandLine({"crowdrunner"});
    ASSERT_TRUE(defaults.options);
    EXPECT_FALSE(defaults.options->headless);
    // -1 means that no frame count was given. It cannot be typed, since the table above refuses
    // --frames -1.
    EXPECT_EQ(defaults.options->frames, -1);
    EXPECT_FALSE(defaults.options->seed);
    EXPECT_EQ(defaults.options->dataDir, "");
    EXPECT_FALSE(defaults.options->watchAds);
    EXPECT_EQ(defaults.options->scenario, "");
}

}  // namespace
