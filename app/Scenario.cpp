/*
 * Turns script text into a Scenario of checked commands, or into one error message and no scenario
 * at all. LoadScenario reads a file under a size limit and passes its bytes to ParseScenario,
 * which goes line by line: trim, split into words, look the first word up in kUsages, then let
 * ReadCommand convert the rest. The first bad line ends the parse. The helpers keep no state and
 * work on views into the caller's text; what a command keeps is copied into strings.
 */
#include "app/Scenario.h"

#include "app/OutputPath.h"
#include "game/config/Const.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <fstream>

namespace app {

namespace {

struct Word {
    std::string_view text;
    std::size_t end = 0;  // offset just past the word in its line
};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Dropping '\r' as well makes files with Windows line ends parse like the rest, since
// ParseScenario cuts lines at '\n' only.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (IsBlank(s.front()) || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (IsBlank(s.back()) || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// "wait 2" gives "wait" with end 4 and "2" with end 6. The ends let RestAfter go back to the
// untouched line, where the original spacing is still there.
std::vector<Word> Split(std::string_view line) {
    std::vector<Word> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsBlank(line[i])) ++i;
        const std::size_t start = i;
        while (i < line.size() && !IsBlank(line[i])) ++i;
        // Blanks at the end of a line leave start at the line's size; without this test they would
        // add an empty word.
        if (i > start) words.push_back({line.substr(start, i - start), i});
    }
    return words;
}

/// The rest of the line after word `index` - 1, with one pair of surrounding quotes taken off.
std::string RestAfter(std::string_view line, const std::vector<Word>& words, std::size_t index) {
    // Needs an index of at least 1 and at least that many words. Cutting the line, rather than
    // joining the words again, keeps runs of spaces inside a text as they were written.
    std::string_view rest = Trim(line.substr(words[index - 1].end));
    // The size test stops a lone quote from counting as both the opening and the closing one.
    // Quotes further inside are kept.
    if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"') rest = rest.substr(1, rest.size() - 2);
    return std::string(rest);
}

// The whole text has to be the number, so "2s" fails, as does a leading '+', which from_chars does
// not accept. It does accept "inf" and "nan", hence the isfinite test.
bool ToFloat(std::string_view text, float& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

bool ToInt(std::string_view text, int& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

/// A "VIEW/NODE/PATH": a view and at least one node, no empty names.
bool IsNodePath(std::string_view path) {
    if (path.find('/') == std::string_view::npos) return false;
    std::size_t start = 0;
    // With <= the loop also looks at the empty name after a trailing slash: "A/" has size 2, the
    // second turn starts at 2, end equals start and the path is refused.
    while (start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::size_t end = slash == std::string_view::npos ? path.size() : slash;
        if (end == start) return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

bool IsViewName(std::string_view view) { return !view.empty() && view.find('/') == std::string_view::npos; }

struct Usage {
    std::string_view name;
    ScenarioOp op;
    std::string_view usage;
    std::size_t minArgs, maxArgs;  // words after the command; SIZE_MAX: the rest of the line
};

constexpr std::size_t kRest = static_cast<std::size_t>(-1);

// The counts are of words between blanks, so an empty TEXT still has to be written as "", which
// counts as one word.
constexpr Usage kUsages[] = {
    {"tap", ScenarioOp::Tap, "tap VIEW/NODE/PATH", 1, 1},
    {"drag", ScenarioOp::Drag, "drag DX [SECONDS]", 1, 2},
    {"wait", ScenarioOp::Wait, "wait SECONDS", 1, 1},
    {"autosteer", ScenarioOp::AutoSteer, "autosteer [TIMEOUT]", 0, 1},
    {"wait-view", ScenarioOp::WaitView, "wait-view VIEW [TIMEOUT]", 1, 2},
    {"wait-gone", ScenarioOp::WaitGone, "wait-gone VIEW [TIMEOUT]", 1, 2},
    {"expect-view", ScenarioOp::ExpectView, "expect-view VIEW shown|hidden", 2, 2},
    {"expect-text", ScenarioOp::ExpectText, "expect-text VIEW/NODE/PATH TEXT", 2, kRest},
    {"expect-pref", ScenarioOp::ExpectPref, "expect-pref KEY VALUE", 2, kRest},
    {"expect-coins", ScenarioOp::ExpectCoins, "expect-coins N", 1, 1},
    {"expect-equipped", ScenarioOp::ExpectEquipped, "expect-equipped ID", 1, 1},
    {"set-pref", ScenarioOp::SetPref, "set-pref KEY int|float|string VALUE", 3, kRest},
    {"screenshot", ScenarioOp::Screenshot, "screenshot FILE", 1, kRest},
};

/// Fills `command` from the words of its line; an error message when they do not fit.
std::string ReadCommand(const Usage& usage, std::string_view line, const std::vector<Word>& words,
                        ScenarioCommand& command) {
    const std::size_t args = words.size() - 1;
    if (args < usage.minArgs || (usage.maxArgs != kRest && args > usage.maxArgs))
        return fmt::format("{} takes {}", usage.name, usage.usage);
    const auto arg = [&](std::size_t i) { return words[i].text; };
    // Reads an optional time as argument i. When the line ends before it, the fallback stands:
    // "drag 100" has args 1, below i = 2, and lasts kDragSeconds.
    const auto seconds = [&](std::size_t i, float fallback, bool zeroAllowed, std::string_view what) -> std::string {
        command.seconds = fallback;
        if (args < i) return {};
        // Zero is refused except for wait; for a drag it matters because the runner divides the
        // elapsed time by this value.
        if (!ToFloat(arg(i), command.seconds) || command.seconds < 0 || (!zeroAllowed && command.seconds == 0))
            return fmt::format("{} must be a number of seconds{} (got \"{}\")", what, zeroAllowed ? ", 0 or more" : " above 0",
                               arg(i));
        return {};
    };
    switch (usage.op) {
        case ScenarioOp::Tap:
        case ScenarioOp::ExpectText:
            command.target = std::string(arg(1));
            if (!IsNodePath(arg(1))) return fmt::format("\"{}\" is not a VIEW/NODE/PATH", arg(1));
            if (usage.op == ScenarioOp::ExpectText) command.value = RestAfter(line, words, 2);
            return {};
        case ScenarioOp::Drag:
            if (!ToFloat(arg(1), command.amount)) return fmt::format("DX must be a number of pixels (got \"{}\")", arg(1));
            return seconds(2, kDragSeconds, false, "SECONDS");
        case ScenarioOp::Wait: return seconds(1, 0, true, "SECONDS");
        case ScenarioOp::AutoSteer: return seconds(1, kAutoSteerTimeout, false, "TIMEOUT");
        case ScenarioOp::WaitView:
        case ScenarioOp::WaitGone:
            command.target = std::string(arg(1));
            if (!IsViewName(arg(1))) return fmt::format("\"{}\" is not a view name", arg(1));
            return seconds(2, kWaitViewTimeout, false, "TIMEOUT");
        case ScenarioOp::ExpectView:
            command.target = std::string(arg(1));
            if (!IsViewName(arg(1))) return fmt::format("\"{}\" is not a view name", arg(1));
            if (arg(2) != "shown" && arg(2) != "hidden")
                return fmt::format("expect-view ends with shown or hidden (got \"{}\")", arg(2));
            command.shown = arg(2) == "shown";
            return {};
        case ScenarioOp::ExpectPref:
            command.target = std::string(arg(1));
            command.value = RestAfter(line, words, 2);
            return {};
        case ScenarioOp::ExpectEquipped:
            if (!ToInt(arg(1), command.number) || command.number <= 0)
                return fmt::format("ID must be a shop item's id (got \"{}\")", arg(1));
            return {};
        case ScenarioOp::ExpectCoins: {
            std::string_view number = arg(1);
            // A sign makes N a change: "5" is a balance of 5, while "+5" and "-5" are changes.
            command.relative = number.front() == '+' || number.front() == '-';
            if (number.front() == '+') number.remove_prefix(1);
            // A lone "+" leaves number empty here. ToInt then fails and the || stops before
            // front() would read an empty view, so this order must stay. The second test refuses
            // "+-5", which would otherwise pass as -5.
            if (!ToInt(number, command.number) || (number.front() == '-' && arg(1).front() == '+'))
                return fmt::format("N must be a whole number of coins, or +N / -N for a change (got \"{}\")", arg(1));
            // The balance lies in [0, MAXINT], so neither a count nor a change can be larger.
            if (command.number < (command.relative ? -Const::MAXINT : 0) || command.number > Const::MAXINT)
                return fmt::format("N must lie within {} to {} coins (got \"{}\")", command.relative ? -Const::MAXINT : 0,
                                   Const::MAXINT, arg(1));
            return {};
        }
        case ScenarioOp::SetPref: {
            command.target = std::string(arg(1));
            // The value begins after the type word and loses its quotes before it is converted. An
            // int lands in number, a float in amount, and a string stays in value; ApplyPrefs
            // reads the field that matches the type.
            command.value = RestAfter(line, words, 3);
            const std::string_view type = arg(2);
            if (type == "int") {
                command.type = PrefType::Int;
                if (!ToInt(command.value, command.number))
                    return fmt::format("\"{}\" is not an int", command.value);
            } else if (type == "float") {
                command.type = PrefType::Float;
                if (!ToFloat(command.value, command.amount))
                    return fmt::format("\"{}\" is not a float", command.value);
            } else if (type == "string") {
                command.type = PrefType::String;
            } else {
                return fmt::format("the type must be int, float or string (got \"{}\")", type);
            }
            return {};
        }
        case ScenarioOp::Screenshot:
            // Taking the rest of the line allows spaces in the file name. The path is checked
            // while parsing, so a refused one stops the script before any command runs.
            command.target = RestAfter(line, words, 1);
            if (command.target.empty()) return "screenshot takes screenshot FILE";
            return CheckOutputPath(command.target);
    }
    // Each case above returns, so this is reached only by an operation without a case, which would
    // pass with nothing but its word count checked.
    return {};
}

}  // namespace

bool Scenario::TakesScreenshots() const {
    for (const ScenarioCommand& command : commands)
        if (command.op == ScenarioOp::Screenshot) return true;
    return false;
}

// The name is only a label for messages; no file is opened here. A text of nothing but blank lines
// and comments is a valid scenario with no commands.
ScenarioParse ParseScenario(std::string_view text, std::string_view name) {
    Scenario scenario;
    scenario.name = std::string(name);
    int lineNumber = 0;
    // Editors on some systems open a UTF-8 file with a byte-order mark; it is not part of the
    // first command.
    std::size_t start = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view raw = text.substr(start, end - start);
        // Steps over the '\n'. After a last line without one, start becomes size + 1 and the loop
        // ends.
        start = end + 1;
        // Counted before blank lines and comments are skipped, so the numbers in messages match
        // the lines of the file.
        ++lineNumber;
        const std::string_view line = Trim(raw);
        if (line.empty() || line.front() == '#') continue;
        const std::vector<Word> words = Split(line);
        const auto fail = [&](const std::string& message) {
            return ScenarioParse{std::nullopt, fmt::format("{}:{}: {}", name, lineNumber, message)};
        };
        const Usage* usage = nullptr;
        for (const Usage& u : kUsages)
            if (u.name == words[0].text) usage = &u;
        if (!usage) return fail(fmt::format("unknown command \"{}\"", words[0].text));
        ScenarioCommand command;
        command.line = lineNumber;
        command.op = usage->op;
        command.source = std::string(line);
        if (const std::string error = ReadCommand(*usage, line, words, command); !error.empty()) return fail(error);
        if (command.op == ScenarioOp::SetPref) {
            // The save is read while the game boots; a later write would not be seen the same way.
            if (!scenario.commands.empty())
                return fail("set-pref works only before the game starts: put it above every other command");
            scenario.prefs.push_back(std::move(command));
        } else {
            scenario.commands.push_back(std::move(command));
        }
    }
    return ScenarioParse{std::move(scenario), {}};
}

ScenarioParse LoadScenario(const std::filesystem::path& file) {
    const auto fail = [&file](std::string_view why) {
        return ScenarioParse{std::nullopt, fmt::format("{}: {}", file.string(), why)};
    };
    std::error_code ec;
    // With ec given, status does not throw; a failure shows in the returned type, which the next
    // two tests examine.
    const std::filesystem::file_status status = std::filesystem::status(file, ec);
    if (!std::filesystem::exists(status)) return fail("cannot read the scenario file: there is no such file");
    if (!std::filesystem::is_regular_file(status))
        return fail("cannot read the scenario file: it is a folder or a device, not a file");
    std::ifstream in(file, std::ios::binary);
    if (!in) return fail("cannot read the scenario file");
    // Read one byte past the limit to tell a file that fills it from one that is longer.
    std::string text(kMaxScenarioBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer sets the end and fail bits, which is the normal case, so only
    // bad() is taken as a read error. gcount then tells how much of the buffer was filled.
    if (in.bad()) return fail("cannot read the scenario file");
    text.resize(static_cast<std::size_t>(in.gcount()));
    // A file of exactly 1048576 bytes passes; one of 1048577 or more fills the buffer and is
    // refused.
    if (text.size() > kMaxScenarioBytes) return fail(fmt::format("longer than {} bytes; is it really a scenario?", kMaxScenarioBytes));
    return ParseScenario(text, file.string());
}

}  // namespace app
