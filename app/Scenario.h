// A scripted session: one command per line, read whole before anything runs, so that a bad
// line stops the run before the game starts. Blank lines and lines starting with '#' are
// skipped. The commands:
//
//   tap VIEW/NODE/PATH                  press and release on the node's centre
//   drag DX [SECONDS]                   a finger drag of DX screen pixels (default 0.5 s)
//   wait SECONDS                        let game time pass
//   autosteer [TIMEOUT]                 the bot steers the running level until it has a result
//   wait-view VIEW [TIMEOUT]            until the view is showing
//   wait-gone VIEW [TIMEOUT]            until it is not
//   expect-view VIEW shown|hidden
//   expect-text VIEW/NODE/PATH TEXT     the label's text; TEXT is the rest of the line, and
//                                       may be quoted ("" is an empty label)
//   expect-pref KEY VALUE               the saved value, compared as the type it is saved as
//   expect-coins N                      the player's coins; +N or -N: the change since the
//                                       previous expect-coins (or the start of the script)
//   expect-equipped ID                  the saved skin record ("key_skin") wears shop item ID
//   set-pref KEY int|float|string VALUE written to the save before the game starts; only
//                                       above every other command
//   screenshot FILE                     the next drawn frame to a PNG (inside the working
//                                       directory, or an absolute path)
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

enum class ScenarioOp {
    Tap,
    Drag,
    Wait,
    AutoSteer,
    WaitView,
    WaitGone,
    ExpectView,
    ExpectText,
    ExpectPref,
    ExpectCoins,
    ExpectEquipped,
    SetPref,
    Screenshot
};

enum class PrefType { Int, Float, String };

struct ScenarioCommand {
    int line = 0;
    ScenarioOp op = ScenarioOp::Wait;
    std::string source;  // the line as written, for messages
    std::string target;  // node path, view, pref key or file
    std::string value;   // expected text, pref value
    float amount = 0;    // drag pixels
    float seconds = 0;   // wait, drag time or timeout
    int number = 0;      // expected coins
    bool shown = false;  // expect-view
    bool relative = false;  // expect-coins +N / -N
    PrefType type = PrefType::Int;
};

struct Scenario {
    std::string name;  // the file, for messages
    std::vector<ScenarioCommand> prefs;     // set-pref lines, applied before boot
    std::vector<ScenarioCommand> commands;  // everything else, in order
    [[nodiscard]] bool TakesScreenshots() const;
};

struct ScenarioParse {
    std::optional<Scenario> scenario;
    std::string error;  // "FILE:LINE: what is wrong" when the script is bad
};

/// Default timeouts, in seconds of game time.
inline constexpr float kWaitViewTimeout = 30;
inline constexpr float kAutoSteerTimeout = 240;
inline constexpr float kDragSeconds = 0.5f;
/// Longer files are refused unread: a script is a few hundred lines.
inline constexpr std::size_t kMaxScenarioBytes = 1 << 20;

[[nodiscard]] ScenarioParse ParseScenario(std::string_view text, std::string_view name);
/// Reads and parses a script file; an unreadable file is an error too.
[[nodiscard]] ScenarioParse LoadScenario(const std::filesystem::path& file);

}  // namespace app
