// The one way the widgets make a sound: they name a clip and a priority, and the player
// installed here plays it. The game installs the sound manager's one-shot player at start-up;
// until something is installed, widget sounds are skipped.
#pragma once

#include <functional>
#include <string_view>

namespace UISound {

using Player = std::function<void(std::string_view sound, int priority)>;

/// Replaces the player; an empty one silences widget sounds.
void SetPlayer(Player player);
/// Plays `sound` once through the installed player.
void PlayOneShot(std::string_view sound, int priority);

}  // namespace UISound
