/*
 * Keeps one shared player and tests it before each call, because calling an empty std::function
 * throws.
 */
#include "game/ui/UISound.h"

namespace UISound {

namespace {
Player& Installed() {
    static Player player;
    return player;
}
}  // namespace

void SetPlayer(Player player) { Installed() = std::move(player); }

void PlayOneShot(std::string_view sound, int priority) {
    if (const Player& player = Installed()) player(sound, priority);
}

}  // namespace UISound
