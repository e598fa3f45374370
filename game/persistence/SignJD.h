// The seven-day sign-in record, saved as compact JSON text:
// {"CurSignIn":["2024-05-06",…],"StartTime":"2024-05-06"}. Dates are "yyyy-MM-dd" text
// (DateTimeText), so the record reads back the same on every machine.
#pragma once

#include "game/core/DateTimeText.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct SignJD {
    /// The day of each claim, in claim order; its length is the number of days claimed.
    std::vector<std::string> CurSignIn;
    /// The day the record was made.
    std::string StartTime;

    /// No claims, started on the day of `today`.
    [[nodiscard]] static SignJD Fresh(DateTime today);

    [[nodiscard]] std::string ToJson() const;
    /// The record in `text`, or nullopt with `error` saying what is wrong. Missing members read
    /// as empty; members of the wrong shape make the text unreadable.
    [[nodiscard]] static std::optional<SignJD> FromJson(std::string_view text, std::string& error);
};
