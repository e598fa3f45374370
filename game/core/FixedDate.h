// A calendar date fixed from outside (the command line's --date), so a run that must repeat
// exactly sees the same day whatever the machine's clock says: the sign-in, the prize wheel,
// the share reward and the first-start time all read it through DateTimeText::Now().
#pragma once

#include "game/core/DateTimeText.h"

#include <optional>

namespace DateTimeText {

/// From now on Now() is noon of `day` plus the game's unscaled time; nullopt: the machine's
/// clock again.
void FixDate(std::optional<DateTime> day);
/// The fixed date and time, when one is set.
[[nodiscard]] std::optional<DateTime> FixedNow();

}  // namespace DateTimeText
