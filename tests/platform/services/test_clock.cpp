// Dates: calendar arithmetic, long date texts in several languages and reading them back.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "platform/services/clock.h"
#include "support/env_override.h"

using namespace platform;
using testing_support::EnvOverride;

TEST(DateTime, DaysCrossMonthAndYearEndsAndMinutesCrossMidnight) {
  const DateTime newYear = DateTime::fromParts(2024, 1, 1, 0, 1);
  const DateTime eve = DateTime::fromParts(2023, 12, 31, 23, 59);
  EXPECT_FALSE(eve.sameDate(newYear));
  EXPECT_TRUE(newYear.addDays(-1).sameDate(eve));
  EXPECT_EQ(DateTime::fromParts(2024, 2, 28).addDays(1).day(), 29u);
  EXPECT_EQ(DateTime::fromParts(2023, 2, 28).addDays(1).month(), 3u);
  EXPECT_EQ(eve.midnight(), DateTime::fromParts(2023, 12, 31));
  EXPECT_EQ(eve.hour(), 23);
  EXPECT_EQ(eve.minute(), 59);
  const DateTime earliest;
  EXPECT_EQ(earliest.year(), 1);
  EXPECT_EQ(earliest.month(), 1u);
  EXPECT_EQ(earliest.day(), 1u);
}

TEST(LongDates, EnglishTextHasTheWeekdayMonthNameDayAndYear) {
  LongDates en("en_US");
  EXPECT_EQ(en.format(DateTime::fromParts(2024, 1, 5, 18, 30)), "Friday, January 5, 2024");
  EXPECT_EQ(en.format(DateTime()), "Monday, January 1, 1");
}

TEST(LongDates, RoundTripToMidnightInThreeLanguages) {
  const DateTime dates[] = {
      DateTime::fromParts(2024, 1, 5, 18, 30), DateTime::fromParts(2023, 12, 31, 23, 59, 59),
      DateTime::fromParts(2024, 2, 29, 0, 0),  DateTime::fromParts(1999, 7, 4, 12, 0),
      DateTime::fromParts(2038, 1, 19, 3, 14), DateTime(),
  };
  for (const char* locale : {"en_US", "de_DE", "ja_JP"}) {
    LongDates dates_of(locale);
    for (const DateTime& d : dates) {
      const std::string text = dates_of.format(d);
      SCOPED_TRACE(std::string(locale) + ": " + text);
      EXPECT_EQ(dates_of.parse(text), std::optional<DateTime>(d.midnight()));
    }
  }
  EXPECT_EQ(LongDates("de_DE").format(DateTime::fromParts(2024, 1, 5)), "Freitag, 5. Januar 2024");
}

TEST(LongDates, TextsThatNameNoDateGiveNoDate) {
  LongDates en("en_US");
  const char* texts[] = {"",
                         "   ",
                         "not a date",
                         "Friday, January 5, 2024 and more",
                         "Freitag, 5. Januar 2024",
                         "\xff\xfe",
                         "31"};
  for (const char* t : texts) {
    SCOPED_TRACE(t);
    EXPECT_EQ(en.parse(t), std::nullopt);
  }
  // The shorter forms of the same language are still understood.
  EXPECT_EQ(en.parse("January 5, 2024"), std::optional(DateTime::fromParts(2024, 1, 5)));
  EXPECT_EQ(en.parse("1/5/24"), std::optional(DateTime::fromParts(2024, 1, 5)));
}

TEST(LocaleFromEnvironment, TakesTheFirstSetVariableWithoutItsEncoding) {
  struct Case {
    const char* all;
    const char* time;
    const char* lang;
    const char* expected;
  } cases[] = {
      {nullptr, nullptr, nullptr, "en_US"},
      {nullptr, nullptr, "de_DE.UTF-8", "de_DE"},
      {nullptr, "fr_FR.UTF-8@euro", "de_DE.UTF-8", "fr_FR"},
      {"ja_JP.UTF-8", "fr_FR", "de_DE", "ja_JP"},
      {"C", nullptr, "de_DE", "en_US"},
      {"", nullptr, "POSIX", "en_US"},
  };
  EnvOverride lcAll("LC_ALL", nullptr), lcTime("LC_TIME", nullptr), lang("LANG", nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    lcAll.set(c.all);
    lcTime.set(c.time);
    lang.set(c.lang);
    EXPECT_EQ(localeFromEnvironment(), c.expected);
  }
}

TEST(FixedClock, ShowsTheSetTimeAndMovesByDays) {
  FixedClock clock(DateTime::fromParts(2024, 12, 31, 23, 59));
  clock.advanceDays(1);
  EXPECT_EQ(clock.now(), DateTime::fromParts(2025, 1, 1, 23, 59));
  EXPECT_EQ(clock.parseLongDate(clock.longDate(clock.now())), clock.now().midnight());
}
