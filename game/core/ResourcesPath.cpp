/*
 * Prefixes a sound name with its folder, without checking the name.
 */
#include "game/core/ResourcesPath.h"

std::string ResourcesPath::GetSound(std::string_view name) {
    std::string path = "Sounds/";
    path += name;
    return path;
}
