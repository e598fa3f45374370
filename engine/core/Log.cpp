/*
 * Filters each message by level, counts errors, and hands it either to the one installed sink or
 * to stderr. LogCapture takes that sink's place while it lives and stores the lines that its query
 * methods search.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {

namespace {
Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}
}  // namespace

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view message) {
    // Checked here as well, because Warning and Error format and call without testing the level.
    if (level < minLevel_) return;
    if (level == LogLevel::Error) ++errorCount_;
    if (auto& sink = CurrentSink()) {
        sink(level, message);
        return;
    }
    std::string_view name = LogLevelName(level);
    // A string_view need not end in a null character, so each length is passed as the precision.
    std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(name.size()), name.data(),
                 static_cast<int>(message.size()), message.data());
}

void Log::SetSink(Sink sink) { CurrentSink() = std::move(sink); }

// The old level is saved before the body lowers it to Info, so the destructor can put it back.
LogCapture::LogCapture() : previousLevel_(Log::MinLevel()) {
    Log::SetMinLevel(LogLevel::Info);
    Log::SetSink([this](LogLevel level, std::string_view text) { lines_.push_back({level, std::string(text)}); });
}

LogCapture::~LogCapture() {
    Log::SetSink({});
    Log::SetMinLevel(previousLevel_);
}

bool LogCapture::Contains(std::string_view fragment) const {
    for (const auto& line : lines_)
        if (line.text.find(fragment) != std::string::npos) return true;
    return false;
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    for (const auto& line : lines_)
        if (line.level == level && line.text.find(fragment) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(LogLevel level) const {
    int n = 0;
    for (const auto& line : lines_) n += line.level == level ? 1 : 0;
    return n;
}

}  // namespace engine
