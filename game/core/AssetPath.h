// A resource path joined from a folder and a name in a buffer of its own: looking an asset up
// by it during play allocates nothing, where a std::string that long would. A path too long
// for the buffer is still joined right, on the heap.
#pragma once

#include <array>
#include <string>
#include <string_view>

class AssetPath {
public:
    AssetPath(std::string_view folder, std::string_view name);
    AssetPath(const AssetPath&) = delete;
    AssetPath& operator=(const AssetPath&) = delete;

    [[nodiscard]] std::string_view view() const { return _long.empty() ? std::string_view(_text.data(), _size) : _long; }
    operator std::string_view() const { return view(); }

private:
    std::array<char, 128> _text{};
    std::size_t _size = 0;
    std::string _long;
};
