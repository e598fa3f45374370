// The command line of the crowdrunner executable.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool headless = false;
    int frames = -1;  // headless: run this many frames, then quit
    std::optional<std::uint32_t> seed;
    std::string dataDir;  // empty: the platform's per-user data folder
    std::string assetsDir;  // empty: found beside the executable or in the environment
    int windowWidth = 720, windowHeight = 1280;
    bool fullscreen = false;
    std::string screenshot;         // write the frame to this PNG, then quit
    float screenshotAfter = 1.0f;   // seconds of game time before the screenshot
    bool autoplay = false;          // a bot plays the levels through the real level flow
    int levels = 10;                // with --autoplay: how many levels the bot plays
    bool watchAds = false;          // with --autoplay: the bot takes every offer behind an advertisement
    std::string scenario;           // a script of taps, waits and expectations to run from boot
    std::string date;               // "YYYY-MM-DD": the calendar date the game sees; empty: the clock's
    bool stats = false;             // log the renderer's draw calls per frame every few seconds
};

struct ParseResult {
    std::optional<Options> options;  // empty when the program should exit with `exitCode`
    int exitCode = 0;
    std::string output;  // help, version or the usage error
};

[[nodiscard]] ParseResult ParseCommandLine(const std::vector<std::string>& args);

}  // namespace app
