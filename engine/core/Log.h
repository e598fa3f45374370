// Logging for the engine and the game: one line per message on stderr, with its level.
// Tests install a capture sink to assert on exact messages.
#pragma once

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

[[nodiscard]] std::string_view LogLevelName(LogLevel level);

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Write(LogLevel level, std::string_view message);

    template <typename... Args>
    static void Info(fmt::format_string<Args...> f, Args&&... args) {
        if (LogLevel::Info >= minLevel_) Write(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Warning(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Warning, fmt::format(f, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Error(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
    }

    /// Lines below this level are dropped before formatting.
    static void SetMinLevel(LogLevel level) { minLevel_ = level; }
    [[nodiscard]] static LogLevel MinLevel() { return minLevel_; }

    /// Replaces the stderr sink; an empty sink restores it.
    static void SetSink(Sink sink);
    /// Number of error lines written since start (the app exits non-zero when the bot saw any).
    [[nodiscard]] static int ErrorCount() { return errorCount_; }

private:
    static inline LogLevel minLevel_ = LogLevel::Info;
    static inline int errorCount_ = 0;
};

/// Collects every line while alive, for tests; restores the previous sink afterwards.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    [[nodiscard]] const std::vector<Line>& Lines() const { return lines_; }
    [[nodiscard]] bool Contains(std::string_view fragment) const;
    [[nodiscard]] bool Contains(LogLevel level, std::string_view fragment) const;
    [[nodiscard]] int Count(LogLevel level) const;
    void Clear() { lines_.clear(); }

private:
    std::vector<Line> lines_;
    LogLevel previousLevel_;
};

}  // namespace engine
