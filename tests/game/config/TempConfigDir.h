// A throw-away asset folder for configuration tests: files written to it are what
// Resources loads as "Config/<name>" until the folder goes away.
#pragma once

#include <filesystem>
#include <string_view>

class TempConfigDir {
public:
    TempConfigDir();
    ~TempConfigDir();
    TempConfigDir(const TempConfigDir&) = delete;
    TempConfigDir& operator=(const TempConfigDir&) = delete;

    /// Writes `text` as Config/<name>.json.
    void Write(std::string_view name, std::string_view text) const;

private:
    std::filesystem::path root_;
};
