// Resource paths built from names in the data.
#pragma once

#include <string>
#include <string_view>

class ResourcesPath {
public:
    static constexpr std::string_view SoundFolder = "Sounds/";

    /// SoundFolder + name: the resource path of a sound clip.
    [[nodiscard]] static std::string GetSound(std::string_view name);
};
