/*
 * Converts between local wall-clock values and fixed-width date texts. Formatting splits a value
 * into a calendar date and a time of day; parsing checks each field before it rebuilds the value.
 * The values carry no time zone, so differences between them count wall-clock time, even across a
 * clock change.
 */
#include "game/core/DateTimeText.h"

#include "game/core/FixedDate.h"

#include <fmt/format.h>

#include <ctime>

namespace DateTimeText {

using namespace std::chrono;

namespace {

struct Parts {
    year_month_day date;
    hh_mm_ss<seconds> time;
};

// Floors instead of truncating, so the time of day stays positive before 1970: one hour before
// 1970-01-01 00:00 splits into 1969-12-31 and 23:00.
Parts Split(DateTime value) {
    const local_days day = floor<days>(value);
    return {year_month_day{day}, hh_mm_ss<seconds>{floor<seconds>(value - day)}};
}

// Exactly `width` digits at `pos`.
std::optional<int> Digits(std::string_view text, std::size_t pos, std::size_t width) {
    if (pos + width > text.size()) return std::nullopt;
    int value = 0;
    for (std::size_t i = pos; i < pos + width; ++i) {
        // Refuses signs and spaces, which general number parsers may accept.
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

}  // namespace

DateTime Now() {
    if (const std::optional<DateTime> fixed = FixedNow()) return *fixed;
    const auto now = system_clock::now();
    const std::time_t whole = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&whole, &local);
    // The calendar fields stop at whole seconds, so the rest is added back to keep microseconds.
    const auto fraction = duration_cast<microseconds>(now - system_clock::from_time_t(whole));
    // `tm` counts years from 1900 and months from 0.
    return Make(local.tm_year + 1900, static_cast<unsigned>(local.tm_mon + 1), static_cast<unsigned>(local.tm_mday),
                local.tm_hour, local.tm_min, local.tm_sec) +
           fraction;
}

// Does not check its input: with a valid month, excess days and hours carry over, so February 30,
// 2023 becomes March 2.
DateTime Make(int year, unsigned month, unsigned day, int hour, int minute, int second) {
    const local_days date{std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day}};
    return DateTime{date} + hours{hour} + minutes{minute} + seconds{second};
}

// Fractions of a second are dropped, not rounded, so 23:59:59.9 never shows as the next day.
std::string Format(DateTime value) {
    const Parts p = Split(value);
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", static_cast<int>(p.date.year()),
                       static_cast<unsigned>(p.date.month()), static_cast<unsigned>(p.date.day()),
                       p.time.hours().count(), p.time.minutes().count(), p.time.seconds().count());
}

std::string FormatShortDate(DateTime value) {
    const Parts p = Split(value);
    return fmt::format("{:04}-{:02}-{:02}", static_cast<int>(p.date.year()), static_cast<unsigned>(p.date.month()),
                       static_cast<unsigned>(p.date.day()));
}

std::optional<DateTime> Parse(std::string_view text) {
    // Only the two supported lengths pass, which also keeps the fixed character positions below
    // within the text.
    if (text.size() != 10 && text.size() != 19) return std::nullopt;
    if (text[4] != '-' || text[7] != '-') return std::nullopt;
    const auto y = Digits(text, 0, 4), mo = Digits(text, 5, 2), d = Digits(text, 8, 2);
    if (!y || !mo || !d || *y < 1) return std::nullopt;
    const year_month_day date{std::chrono::year{*y} / std::chrono::month{static_cast<unsigned>(*mo)} /
                              std::chrono::day{static_cast<unsigned>(*d)}};
    // Without this check 2023-02-29 would silently become March 1.
    if (!date.ok()) return std::nullopt;
    // A date alone means midnight at its start.
    if (text.size() == 10) return DateTime{local_days{date}};

    if (text[10] != ' ' || text[13] != ':' || text[16] != ':') return std::nullopt;
    const auto h = Digits(text, 11, 2), mi = Digits(text, 14, 2), s = Digits(text, 17, 2);
    if (!h || !mi || !s || *h > 23 || *mi > 59 || *s > 59) return std::nullopt;
    return DateTime{local_days{date}} + hours{*h} + minutes{*mi} + seconds{*s};
}

int DayOfMonth(DateTime value) { return static_cast<int>(static_cast<unsigned>(Split(value).date.day())); }

}  // namespace DateTimeText
