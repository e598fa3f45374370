// Local calendar dates and times and their one text form, shared by the saved values and the
// sign-in: "yyyy-MM-dd HH:mm:ss" for a date and time, "yyyy-MM-dd" for a day. Writing,
// comparing and parsing all use this form, whatever the machine's locale, so saved text reads
// back the same everywhere.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

/// A local wall-clock date and time (no time zone), to the microsecond.
using DateTime = std::chrono::local_time<std::chrono::microseconds>;

namespace DateTimeText {

/// 0001-01-01 00:00:00, the earliest date-time: the default of a date-time never saved.
inline constexpr DateTime MinValue{std::chrono::local_days{std::chrono::year{1} / 1 / 1}};

/// The machine's current local date and time.
[[nodiscard]] DateTime Now();
/// A date and time from its parts; the calendar date must exist.
[[nodiscard]] DateTime Make(int year, unsigned month, unsigned day, int hour = 0, int minute = 0, int second = 0);

/// "yyyy-MM-dd HH:mm:ss"; fractions of a second are dropped.
[[nodiscard]] std::string Format(DateTime value);
/// "yyyy-MM-dd".
[[nodiscard]] std::string FormatShortDate(DateTime value);
/// Reads either form ("yyyy-MM-dd" is midnight of that day); anything else, or a date or time
/// that does not exist, is nullopt.
[[nodiscard]] std::optional<DateTime> Parse(std::string_view text);

/// Day of the month, 1 to 31.
[[nodiscard]] int DayOfMonth(DateTime value);

}  // namespace DateTimeText
