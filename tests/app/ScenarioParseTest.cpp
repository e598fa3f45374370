/*
 * Checks how scenario text becomes a list of commands, or one error that names the file and line.
 * Most tests call ParseScenario on a string; the others go through LoadScenario, which guards what
 * may be read from disk, or through RunGame, which must refuse a bad script before it touches the
 * save. A good script splits in two: the set-pref lines land in prefs, to be applied before the
 * start, and the rest in commands, in script order.
 */
#include "app/GameApp.h"
#include "app/Scenario.h"

#include "engine/core/Log.h"
#include "engine/prefs/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using app::ParseScenario;
using app::PrefType;
using app::ScenarioOp;

TEST(ScenarioParse, EveryCommandReadsItsArgumentsAndSkipsCommentsAndBlankLines) {
    // Besides one line for each form of each command, the script holds a comment, a blank line,
    // and a line with leading spaces, trailing spaces and a carriage return.
    const char* script =
        "# boot and look around\n"
        "set-pref LevelID1 int 3\n"
        "set-pref ShootSpeed float 0.25\n"
        "set-pref key_skin string {\"a\": 1}\n"
        "\n"
        "wait-view MenuUI\n"
        "   wait-gone LoadingUI 12  \r\n"
        "tap MenuUI/ClickStart\n"
        "drag -120\n"
        "drag 80 1.5\n"
        "wait 0\n"
        "autosteer\n"
        "autosteer 90\n"
        "expect-view GameOverUI shown\n"
        "expect-view GameUI hidden\n"
        "expect-text MenuUI/Top/Level/Level/TextLevel 关卡 2\n"
        "expect-text GameOverUI/Content/ContentWin/BtnOne/TextOneNum \"\"\n"
        "expect-pref LevelID1 2\n"
        "expect-coins 150\n"
        "expect-coins +10\n"
        "expect-coins -30\n"
        "screenshot /tmp/shot one.png\n";
    const app::ScenarioParse parsed = ParseScenario(script, "flow.scenario");
    ASSERT_TRUE(parsed.scenario) << parsed.error;
    const app::Scenario& s = *parsed.scenario;

    ASSERT_EQ(s.prefs.size(), 3u);
    EXPECT_EQ(s.prefs[0].target, "LevelID1");
    EXPECT_EQ(s.prefs[0].type, PrefType::Int);
    EXPECT_EQ(s.prefs[0].number, 3);
    EXPECT_EQ(s.prefs[1].type, PrefType::Float);
    EXPECT_FLOAT_EQ(s.prefs[1].amount, 0.25f);
    EXPECT_EQ(s.prefs[2].type, PrefType::String);
    // A string value is the rest of the line, so the space inside the JSON survives.
    EXPECT_EQ(s.prefs[2].value, "{\"a\": 1}");

    // The three set-pref lines are not counted here. Index 0 is therefore the wait-view line.
    ASSERT_EQ(s.commands.size(), 17u);
    const auto& c = s.commands;
    EXPECT_EQ(c[0].op, ScenarioOp::WaitView);
    // Line numbers count from 1 and include comments and blank lines: one comment, three set-pref
    // lines and a blank line come before this command.
    EXPECT_EQ(c[0].line, 6);
    EXPECT_EQ(c[0].target, "MenuUI");
    // A wait without a timeout gets the default one; the next command gives its own 12 seconds.
    EXPECT_FLOAT_EQ(c[0].seconds, app::kWaitViewTimeout);
    EXPECT_EQ(c[1].op, ScenarioOp::WaitGone);
    EXPECT_FLOAT_EQ(c[1].seconds, 12);
    // The source text kept for messages has lost the spaces around it and the carriage return.
    EXPECT_EQ(c[1].source, "wait-gone LoadingUI 12");
    EXPECT_EQ(c[2].op, ScenarioOp::Tap);
    EXPECT_EQ(c[2].target, "MenuUI/ClickStart");
    EXPECT_FLOAT_EQ(c[3].amount, -120);
    EXPECT_FLOAT_EQ(c[3].seconds, app::kDragSeconds);
    EXPECT_FLOAT_EQ(c[4].amount, 80);
    EXPECT_FLOAT_EQ(c[4].seconds, 1.5f);
    EXPECT_EQ(c[5].op, ScenarioOp::Wait);
    EXPECT_FLOAT_EQ(c[5].seconds, 0);
    EXPECT_FLOAT_EQ(c[6].seconds, app::kAutoSteerTimeout);
    EXPECT_FLOAT_EQ(c[7].seconds, 90);
    EXPECT_TRUE(c[8].shown);
    EXPECT_FALSE(c[9].shown);
    EXPECT_EQ(c[10].target, "MenuUI/Top/Level/Level/TextLevel");
    EXPECT_EQ(c[10].value, "关卡 2");
    // A pair of quotes in the script stands for empty text, since a line with nothing after the
    // path is refused.
    EXPECT_EQ(c[11].value, "");
    EXPECT_EQ(c[12].op, ScenarioOp::ExpectPref);
    EXPECT_EQ(c[12].value, "2");
    EXPECT_EQ(c[13].number, 150);
    // A sign makes the number a change instead of a total: 150 is the balance itself, while +10
    // and -30 are differences.
    EXPECT_FALSE(c[13].relative);
    EXPECT_EQ(c[14].number, 10);
    EXPECT_TRUE(c[14].relative);
    EXPECT_EQ(c[15].number, -30);
    EXPECT_TRUE(c[15].relative);
    EXPECT_EQ(c[16].op, ScenarioOp::Screenshot);
    // The path is the rest of the line too, so a file name may contain spaces.
    EXPECT_EQ(c[16].target, "/tmp/shot one.png");
    EXPECT_TRUE(s.TakesScreenshots());
}

TEST(ScenarioParse, ABadLineIsRejectedWithItsLineNumberAndWhatIsWrong) {
    struct Case {
        std::string line;
        std::string message;
    };
    // Each row gives a bad line and a piece of its message, and many rows differ from a good line
    // in one detail only. "expect-coins +-5" has one sign too many, and "wait 1s" has a unit
    // behind a number that would otherwise do. Zero is allowed for wait but not for drag or
    // autosteer. Coins stop at 1999999999 in either direction, so 2000000000 is the first total
    // refused.
    const Case cases[] = {
        {"jump 3", "unknown command \"jump\""},
        {"tap", "tap takes tap VIEW/NODE/PATH"},
        {"tap MenuUI", "\"MenuUI\" is not a VIEW/NODE/PATH"},
        {"tap MenuUI//ClickStart", "is not a VIEW/NODE/PATH"},
        {"tap /MenuUI/ClickStart", "is not a VIEW/NODE/PATH"},
        {"tap MenuUI/ClickStart twice", "tap takes"},
        {"drag", "drag takes drag DX [SECONDS]"},
        {"drag left", "DX must be a number of pixels (got \"left\")"},
        {"drag 40 0", "SECONDS must be a number of seconds above 0"},
        {"drag 40 1 2", "drag takes"},
        {"wait", "wait takes wait SECONDS"},
        {"wait soon", "SECONDS must be a number of seconds, 0 or more (got \"soon\")"},
        {"wait -1", "0 or more"},
        {"wait inf", "0 or more"},
        {"wait 1s", "0 or more"},
        {"autosteer 0", "TIMEOUT must be a number of seconds above 0"},
        {"autosteer 10 20", "autosteer takes"},
        {"wait-view", "wait-view takes"},
        {"wait-view MenuUI/Top", "\"MenuUI/Top\" is not a view name"},
        {"wait-gone LoadingUI never", "TIMEOUT must be"},
        {"expect-view MenuUI", "expect-view takes"},
        {"expect-view MenuUI open", "ends with shown or hidden (got \"open\")"},
        {"expect-text MenuUI/Top/Level", "expect-text takes"},
        {"expect-text Level 关卡2", "\"Level\" is not a VIEW/NODE/PATH"},
        {"expect-pref LevelID1", "expect-pref takes"},
        {"expect-coins", "expect-coins takes"},
        {"expect-coins lots", "N must be a whole number of coins, or +N / -N for a change (got \"lots\")"},
        {"expect-coins 1.5", "whole number"},
        {"expect-coins +", "whole number"},
        {"expect-coins +-5", "whole number"},
        {"set-pref Gold int", "set-pref takes"},
        {"set-pref Gold long 5", "the type must be int, float or string (got \"long\")"},
        {"set-pref Gold int five", "\"five\" is not an int"},
        {"set-pref Gold int 99999999999", "is not an int"},
        {"set-pref ShootSpeed float fast", "\"fast\" is not a float"},
        {"screenshot", "screenshot takes"},
        {"screenshot ../../outside.png", "\"../../outside.png\" climbs out of the working directory"},
        {"screenshot /etc/hostname/x.png", "/etc/hostname is not a folder"},
        {"expect-coins +2147483647", "N must lie within -1999999999 to 1999999999 coins"},
        {"expect-coins -2000000000", "N must lie within"},
        {"expect-coins 2000000000", "N must lie within 0 to 1999999999 coins"},
    };
    for (const Case& c : cases) {
        // The bad line comes third, after a comment and a good command.
        const std::string script = "# a script\nwait 1\n" + c.line + "\nwait 2\n";
        const app::ScenarioParse parsed = ParseScenario(script, "bad.scenario");
        EXPECT_FALSE(parsed.scenario) << c.line;
        // rfind with position 0 matches only at the start of the text, so the file name and line
        // must come first in the message.
        EXPECT_EQ(parsed.error.rfind("bad.scenario:3: ", 0), 0u) << c.line << " -> " << parsed.error;
        EXPECT_NE(parsed.error.find(c.message), std::string::npos) << c.line << " -> " << parsed.error;
    }
}

TEST(ScenarioParse, SetPrefAfterTheGameHasStartedIsABadLine) {
    const app::ScenarioParse parsed = ParseScenario("set-pref Gold int 5\nwait-view MenuUI\nset-pref Gold int 9\n", "late.scenario");
    ASSERT_FALSE(parsed.scenario);
    EXPECT_EQ(parsed.error, "late.scenario:3: set-pref works only before the game starts: put it above every other command");
}

TEST(ScenarioParse, ABadScriptExitsTwoBeforeTheGameStarts) {
    testing_support::TempFolder temp;
    const auto script = temp.path() / "bad.scenario";
    testing_support::WriteFile(script, "wait-view MenuUI\ntap MenuUI/ClickStart\nexpect-coins plenty\n");
    app::Options options;
    options.headless = true;
    options.seed = 3;
    options.dataDir = (temp.path() / "save").string();
    options.scenario = script.string();
    engine::LogCapture log;
    EXPECT_EQ(app::RunGame(options), 2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, script.string() + ":3: N must be a whole number of coins"));
    // Neither the seed line nor a save folder may appear, which shows that the script is parsed
    // before anything else is set up.
    EXPECT_FALSE(log.Contains("random seed"));
    EXPECT_FALSE(std::filesystem::exists(temp.path() / "save")) << "nothing ran, not even the save was opened";

    // A script that cannot be read ends the same way as one that cannot be parsed, with exit code
    // 2.
    options.scenario = (temp.path() / "missing.scenario").string();
    EXPECT_EQ(app::RunGame(options), 2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "missing.scenario: cannot read the scenario file"));
}

TEST(ScenarioParse, OnlyAPlainFileOfReasonableSizeIsReadAsAScript) {
    testing_support::TempFolder temp;
    // One byte over the limit. It is a single comment line, so its length is the only reason to
    // refuse it.
    testing_support::WriteFile(temp.path() / "long.scenario", std::string(app::kMaxScenarioBytes + 1, '#'));
    // Exactly at the limit: "wait 1" and its line break take 7 bytes, and empty lines fill the
    // rest.
    testing_support::WriteFile(temp.path() / "full.scenario", "wait 1\n" + std::string(app::kMaxScenarioBytes - 7, '\n'));
    struct Case {
        std::filesystem::path file;
        std::string error;  // empty: reads
    };
    // The device row matters because /dev/zero never ends, so a reader that only watched for the
    // end of the file would not return.
    const Case cases[] = {
        {temp.path(), "cannot read the scenario file: it is a folder or a device, not a file"},
        {"/dev/zero", "cannot read the scenario file: it is a folder or a device, not a file"},
        {temp.path() / "long.scenario", "longer than 1048576 bytes"},
        {temp.path() / "full.scenario", ""},
    };
    for (const Case& c : cases) {
        const app::ScenarioParse parsed = app::LoadScenario(c.file);
        EXPECT_EQ(parsed.scenario.has_value(), c.error.empty()) << c.file << ": " << parsed.error;
        // For the row that must load, the expected text is empty and find matches it in any
        // string, so the has_value check above decides that case.
        EXPECT_NE(parsed.error.find(c.error), std::string::npos) << c.file << ": " << parsed.error;
    }
}

TEST(ScenarioParse, AByteOrderMarkBeforeTheFirstLineIsNotPartOfIt) {
    // These three bytes are the UTF-8 byte order mark. The "w" that follows is not a hex digit, so
    // it ends the last escape and stays part of "wait".
    const app::ScenarioParse parsed = ParseScenario("\xEF\xBB\xBFwait 1\nwait 2\n", "bom.scenario");
    ASSERT_TRUE(parsed.scenario) << parsed.error;
    EXPECT_EQ(parsed.scenario->commands.size(), 2u);
}

}  // namespace
