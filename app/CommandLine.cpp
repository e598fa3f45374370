/*
 * Turns the argument list into either a filled Options or an exit code with the text to show.
 * Checks on a single value run inside the CLI11 parser, while rules that tie several options
 * together run afterwards on the filled struct. The options are handed over at the very end, so a
 * caller that finds them missing has to exit with the given code. Nothing is printed here, but
 * checking a screenshot path does look at the file system.
 */
#include "app/CommandLine.h"

#include "app/OutputPath.h"
#include "game/core/DateTimeText.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>

namespace app {

// Expects the program name as the first element; an empty list is accepted and gives the defaults.
// Help and version leave `options` empty with exit code 0, and usage errors leave it empty with 2.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    Options options;
    CLI::App cli{"crowdrunner - steer a row of numbered soldiers down the road, merge them and shoot your way to the finish",
                 "crowdrunner"};
    cli.set_version_flag("--version", std::string("crowdrunner ") + CROWDRUNNER_VERSION);
    cli.add_flag("--headless", options.headless, "Run without a window, sound or drawing");
    // Negative counts are refused, so the default of -1 still means "not given" after parsing. The
    // empty description keeps the range's own text out of the help.
    cli.add_option("--frames", options.frames, "With --headless: run this many frames, then quit")
        ->check(CLI::Range(0, std::numeric_limits<int>::max()).description(""))
        ->type_name("N");
    cli.add_option("--seed", options.seed, "Seed of the game's random numbers (default: from the system)")
        ->type_name("S");
    // An empty string in Options means the default folder, so an explicit empty name is refused
    // instead of quietly choosing that default.
    cli.add_option("--data-dir", options.dataDir, "Folder of the save file, created if missing (default: the per-user data folder)")
        ->type_name("DIR")
        ->check([](const std::string& dir) { return dir.empty() ? std::string("the folder name is empty") : std::string(); });
    cli.add_option("--assets", options.assetsDir,
                   "Folder of the game's content (default: $CROWDRUNNER_ASSETS, else the installed share/crowdrunner/assets)")
        ->type_name("DIR")
        ->check([](const std::string& dir) { return dir.empty() ? std::string("the folder name is empty") : std::string(); });
    // Held as text because one value fills two fields; it is split into width and height after
    // parsing.
    std::string windowed;
    cli.add_option("--windowed", windowed, "Window size in points, e.g. 540x960 (default 720x1280)")
        ->type_name("WxH")
        ->check([](const std::string& size) {
            // The count must be exactly 3, and `rest` exists to catch trailing text: "540x960"
            // fills three fields, "540x960p" fills four and "540x" two.
            int w = 0, h = 0;
            char x = 0, rest = 0;
            if (std::sscanf(size.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || (x != 'x' && x != 'X') || w < 64 ||
                h < 64 || w > 16384 || h > 16384)
                return std::string("expected WIDTHxHEIGHT, each 64 to 16384");
            return std::string();
        });
    cli.add_flag("--fullscreen", options.fullscreen, "Start in fullscreen (F11 toggles it)");
    cli.add_option("--screenshot", options.screenshot, "Write the rendered frame to this PNG file, then quit")->type_name("FILE");
    cli.add_option("--screenshot-after", options.screenshotAfter, "Seconds of play before the screenshot (default 1)")
        ->check([](const std::string& text) {
            // Range alone lets "nan" through: it compares false with both ends.
            const float seconds = std::strtof(text.c_str(), nullptr);
            // "inf" is refused here as well. Text that is no number reads as 0 and passes, leaving
            // the range check below to reject it.
            return std::isfinite(seconds) ? std::string() : std::string("must be a number of seconds");
        })
        ->check(CLI::Range(0.0f, 3600.0f).description(""))
        ->type_name("SECONDS");
    cli.add_flag("--stats", options.stats,
                 "Log the drawing's cost every 5 seconds: draw calls per frame (the UI's share), instances, frames "
                 "left undrawn because nothing changed");
    cli.add_flag("--autoplay", options.autoplay, "With --headless: a bot plays the game from boot, one line per level");
    cli.add_option("--levels", options.levels, "With --autoplay: how many levels the bot plays (default 10)")
        ->check(CLI::Range(1, 100000).description(""))
        ->type_name("N");
    cli.add_flag("--watch-ads", options.watchAds,
                 "With --autoplay: the bot watches the advertisements the game offers (double sign-in, start offer, "
                 "settlement needle, gift, more keys) instead of passing them by");
    cli.add_option("--scenario", options.scenario,
                   "Run a script of taps, drags, waits and expectations from boot; exits 1 when an expectation fails, "
                   "2 when the script has a bad line")
        ->type_name("FILE")
        ->check([](const std::string& file) { return file.empty() ? std::string("the file name is empty") : std::string(); });
    cli.add_option("--date", options.date,
                   "The calendar date the game sees (sign-in, prize wheel, first start), from noon on; with "
                   "--seed a run then depends on nothing but its flags")
        ->type_name("YYYY-MM-DD")
        ->check([](const std::string& date) {
            // The length is tested before parsing, so a month and day written with one digit each,
            // 8 characters in all, are refused. The option keeps the text, which is parsed again
            // when the game starts.
            const std::optional<DateTime> day = date.size() == 10 ? DateTimeText::Parse(date) : std::nullopt;
            return day ? std::string() : std::string("expected a date that exists, as YYYY-MM-DD");
        });

    ParseResult result;
    // Fills the shared result and returns a copy of it; `options` has not been set at that point,
    // which is what tells the caller to exit.
    const auto usage = [&result](const std::string& message) {
        result.exitCode = 2;
        result.output = "crowdrunner: " + message + "\nRun with --help for more information.\n";
        return result;
    };
    // The parser reads "--scenario=" as "--scenario" and takes the next word as its value.
    for (std::size_t i = 1; i < args.size(); ++i)
        if (args[i].starts_with("--") && args[i].ends_with("=") && args[i].find('=') == args[i].size() - 1)
            return usage(args[i] + " needs a value after the '='");
    // This overload of CLI11's parse takes the arguments last to first. {"crowdrunner",
    // "--levels", "3"} becomes {"3", "--levels", "crowdrunner"}, so the program name is the
    // element to pop.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    if (!reversed.empty()) reversed.pop_back();  // program name
    try {
        // CLI11 reports help and version by throwing, and both types derive from ParseError. Their
        // handlers must come before the general one, or --help would end as a usage error with
        // code 2.
        cli.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        result.output = cli.help();
        return result;
    } catch (const CLI::CallForVersion& e) {
        result.output = std::string(e.what()) + "\n";
        return result;
    } catch (const CLI::ParseError& e) {
        result.exitCode = 2;
        result.output = std::string("crowdrunner: ") + e.what() + "\n" + "Run with --help for more information.\n";
        return result;
    }
    // The text has passed the check above, so both numbers are there; `%*c` skips the separator.
    // Without --windowed the defaults in Options stay.
    if (!windowed.empty()) std::sscanf(windowed.c_str(), "%d%*c%d", &options.windowWidth, &options.windowHeight);
    // Zero counts as given, so --frames 0 needs --headless too.
    if (options.frames >= 0 && !options.headless) return usage("--frames needs --headless");
    if (options.autoplay && !options.headless) return usage("--autoplay needs --headless");
    if (options.watchAds && !options.autoplay) return usage("--watch-ads needs --autoplay");
    if (options.autoplay && !options.scenario.empty()) return usage("--autoplay and --scenario cannot run together");
    // A headless run with neither a screenshot nor a scenario gets a renderer that draws nothing,
    // so it would have no figures to log.
    if (options.stats && options.headless && options.screenshot.empty() && options.scenario.empty())
        return usage("--stats needs a game that draws: a window, or --headless with --screenshot or a scenario");
    if (!options.screenshot.empty()) {
        // Checked before the game starts, so that a bad path does not surface only when the
        // picture is due.
        if (const std::string error = CheckOutputPath(options.screenshot); !error.empty())
            return usage("--screenshot " + error);
        // A headless run of N frames lasts N / 60 s of game time.
        constexpr double kFrameSeconds = 1.0 / 60.0;
        // With the default of 1 s, --frames 30 lasts 0.5 s and is refused, while --frames 60
        // passes. The 1e-4 absorbs rounding, and ScheduleScreenshot allows the same margin.
        if (options.frames >= 0 && options.frames * kFrameSeconds + 1e-4 < options.screenshotAfter)
            return usage(fmt::format("--frames {} ends the run after {:g} s, before the screenshot at {:g} s "
                                     "(--screenshot-after)",
                                     options.frames, options.frames * kFrameSeconds, options.screenshotAfter));
    }
    result.options = options;
    return result;
}

}  // namespace app
