/*
 * Joins clip names to the sound folder: "coin" gives "Sounds/coin".
 */
#include "game/core/ResourcesPath.h"

std::string ResourcesPath::GetSound(std::string_view name) {
    std::string path(SoundFolder);
    path += name;
    return path;
}
