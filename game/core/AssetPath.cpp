/*
 * Joins folder and name in the inline buffer, or in the heap string when they do not fit.
 */
#include "game/core/AssetPath.h"

#include <algorithm>

AssetPath::AssetPath(std::string_view folder, std::string_view name) {
    // Exactly 128 characters still fit, because no terminating zero is stored.
    if (folder.size() + name.size() > _text.size()) {
        _long.reserve(folder.size() + name.size());
        _long.append(folder).append(name);
        return;
    }
    char* end = std::copy(folder.begin(), folder.end(), _text.data());
    end = std::copy(name.begin(), name.end(), end);
    _size = static_cast<std::size_t>(end - _text.data());
}
