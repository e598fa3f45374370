/*
 * Checks that DateTimeText writes, shortens and reads back dates in one fixed form, and that Parse
 * returns nullopt for other text.
 */
#include "game/core/DateTimeText.h"

#include <gtest/gtest.h>

TEST(DateTimeText, WritesAndReadsBackTheOneTextForm) {
    struct Case {
        DateTime value;
        const char* text;
        const char* shortDate;
        int day;
    };
    // The first and last rows are the ends of the covered range, years 1 and 9999, and the middle
    // one is a leap day with single-digit parts that must be padded with zeros.
    const Case cases[] = {
        {DateTimeText::MinValue, "0001-01-01 00:00:00", "0001-01-01", 1},
        {DateTimeText::Make(2024, 2, 29, 7, 8, 9), "2024-02-29 07:08:09", "2024-02-29", 29},
        {DateTimeText::Make(9999, 12, 31, 23, 59, 59), "9999-12-31 23:59:59", "9999-12-31", 31},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DateTimeText::Format(c.value), c.text);
        EXPECT_EQ(DateTimeText::FormatShortDate(c.value), c.shortDate);
        EXPECT_EQ(DateTimeText::DayOfMonth(c.value), c.day);
        EXPECT_EQ(DateTimeText::Parse(c.text), c.value) << c.text;
    }
    EXPECT_EQ(DateTimeText::Parse("2023-02-29"), std::nullopt) << "not a leap year";
    EXPECT_EQ(DateTimeText::Parse("0000-01-01"), std::nullopt);
    // Parsing is strict: one trailing space or a month without its leading zero is enough to be
    // refused.
    EXPECT_EQ(DateTimeText::Parse("2024-01-01 10:00:00 "), std::nullopt);
    EXPECT_EQ(DateTimeText::Parse("2024-1-01 10:00:00"), std::nullopt);
}
