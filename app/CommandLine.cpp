#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <limits>

namespace app {

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    Options options;
    CLI::App cli{"crowdrunner - steer a row of numbered soldiers down the road, merge them and shoot your way to the finish",
                 "crowdrunner"};
    cli.set_version_flag("--version", std::string("crowdrunner ") + CROWDRUNNER_VERSION);
    cli.add_flag("--headless", options.headless, "Run without a window, sound or drawing");
    cli.add_option("--frames", options.frames, "With --headless: run this many frames, then quit")
        ->check(CLI::Range(0, std::numeric_limits<int>::max()).description(""))
        ->type_name("N");
    cli.add_option("--seed", options.seed, "Seed of the game's random numbers (default: from the system)")
        ->type_name("S");
    cli.add_option("--data-dir", options.dataDir, "Folder of the save file, created if missing (default: the per-user data folder)")
        ->type_name("DIR")
        ->check([](const std::string& dir) { return dir.empty() ? std::string("the folder name is empty") : std::string(); });

    std::vector<std::string> reversed(args.rbegin(), args.rend());
    if (!reversed.empty()) reversed.pop_back();  // program name
    ParseResult result;
    try {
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
    if (options.frames >= 0 && !options.headless) {
        result.exitCode = 2;
        result.output = "crowdrunner: --frames needs --headless\nRun with --help for more information.\n";
        return result;
    }
    result.options = options;
    return result;
}

}  // namespace app
