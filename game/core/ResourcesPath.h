// Resource paths built from names in the data.
#pragma once

#include <string>
#include <string_view>

class ResourcesPath {
public:
    /// "Sounds/" + name: the resource path of a sound clip.
    [[nodiscard]] static std::string GetSound(std::string_view name);
};
