// The daily gift: the five-day series on the device clock, the panel, the stored date in another
// language, and the coins paid at the first frame.
#include <gtest/gtest.h>

#include <climits>

#include "persistence/keys.h"
#include "support/gift_scene.h"
#include "support/missions_scene.h"

using fixtures::GiftScene;
using platform::DateTime;
namespace keys = persistence::keys;

namespace {

// The hour defaults to noon, so a row that gives only a date sits well away from midnight.
DateTime at(int y, unsigned m, unsigned d, int hh = 12, int mm = 0) {
  return DateTime::fromParts(y, m, d, hh, mm);
}

struct Visit {
  DateTime when;
  int gold;          // paid at this visit
  const char* text;  // the gift text after the first frame ("-" as built)
  int days;          // stored "DaysCount" after it
};

// The visits run in order on one scene: the date and day count stored by one visit are what the
// next one starts from.
struct Series {
  const char* name;
  std::vector<Visit> visits;
};

}  // namespace

TEST(DailyGift, DaySeries) {
  const char* d1 = "DAY 1: Your bonus + 300 Golds";
  const char* d2 = "DAY 2: Your bonus + 900 Golds";
  const char* d3 = "DAY 3: Your bonus + 1500 Golds";
  const char* d4 = "DAY 4: Your bonus + 2000 Golds";
  const char* d5 = "DAY 5: Your bonus + 5000 Golds";
  // The gold in each row is that visit's own payment. The fifth day stores 0 rather than 5, so a
  // later visit that day pays nothing and leaves the label as built, and the next day starts again
  // at day 1.
  const Series series[] = {
      {"first launch, same day", {{at(2024, 1, 5), 300, d1, 1}, {at(2024, 1, 5, 20), 0, d1, 1}}},
      {"next day", {{at(2024, 1, 5), 300, d1, 1}, {at(2024, 1, 6, 8), 900, d2, 2}}},
      {"five days and the wrap",
       {{at(2024, 3, 1), 300, d1, 1},
        {at(2024, 3, 2), 900, d2, 2},
        {at(2024, 3, 3), 1500, d3, 3},
        {at(2024, 3, 4), 2000, d4, 4},
        {at(2024, 3, 5), 5000, d5, 0},
        {at(2024, 3, 5, 22), 0, "-", 0},
        {at(2024, 3, 6), 300, d1, 1}}},
      {"a missed day",
       {{at(2024, 1, 5), 300, d1, 1}, {at(2024, 1, 6), 900, d2, 2}, {at(2024, 1, 8), 300, d1, 1}}},
      {"month end", {{at(2024, 1, 31), 300, d1, 1}, {at(2024, 2, 1), 900, d2, 2}}},
      {"leap day",
       {{at(2024, 2, 28), 300, d1, 1},
        {at(2024, 2, 29), 900, d2, 2},
        {at(2024, 3, 1), 1500, d3, 3}}},
      {"year end", {{at(2023, 12, 31), 300, d1, 1}, {at(2024, 1, 1), 900, d2, 2}}},
      {"23:59 then 00:01",
       {{at(2024, 1, 5, 23, 59), 300, d1, 1}, {at(2024, 1, 6, 0, 1), 900, d2, 2}}},
      {"00:01 then 23:59",
       {{at(2024, 1, 5, 0, 1), 300, d1, 1}, {at(2024, 1, 5, 23, 59), 0, d1, 1}}},
      {"clock set back a day",
       {{at(2024, 1, 5), 300, d1, 1}, {at(2024, 1, 6), 900, d2, 2}, {at(2024, 1, 5), 300, d1, 1}}},
  };
  for (const Series& s : series) {
    // A new scene for each series begins with no coins, no stored date and no day count.
    GiftScene g;
    int coins = 0;
    for (std::size_t i = 0; i < s.visits.size(); ++i) {
      const Visit& v = s.visits[i];
      g.visit(v.when);
      // The stored total is compared with a running sum. In the five-day series that is 300, 1200,
      // 2700, 4700, 9700, still 9700 on the same evening, then 10000 after the wrap.
      coins += v.gold;
      const std::string where = std::string(s.name) + ", visit " + std::to_string(i + 1);
      EXPECT_EQ(g.store.getInt(keys::Coins), coins) << where;
      EXPECT_EQ(g.text(), v.text) << where;
      EXPECT_EQ(g.store.getInt(keys::DaysCount), v.days) << where;
      EXPECT_EQ(g.gift->DaysCount, v.days) << where;
      // The flag is down after a visit that paid as well as after one that did not.
      EXPECT_FALSE(g.gift->CanUserGetGift) << where;
    }
  }
}

// A stored count outside the series (a damaged or edited store) starts the series again: the
// day pays the first gift and the card names it, the next day the second; on a second visit the
// same day the count is stored back as 0.
TEST(DailyGift, AStoredCountOutsideTheSeriesStartsItAgain) {
  const char* d1 = "DAY 1: Your bonus + 300 Golds";
  struct Case {
    int stored;
    int gold;
    const char* text;
    int days;
  };
  const Case cases[] = {
      {5, 300, d1, 1},       {6, 300, d1, 1},
      {99, 300, d1, 1},      {-1, 300, d1, 1},
      {-7, 300, d1, 1},      {INT_MAX, 300, d1, 1},
      {INT_MIN, 300, d1, 1}, {4, 5000, "DAY 5: Your bonus + 5000 Golds", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    GiftScene g;
    g.store.setString(keys::LastGiftDateTime, "Friday, January 5, 2024");
    g.store.setInt(keys::DaysCount, c.stored);
    g.visit(at(2024, 1, 6));
    EXPECT_EQ(g.store.getInt(keys::Coins), c.gold);
    EXPECT_EQ(g.text(), c.text);
    EXPECT_EQ(g.store.getInt(keys::DaysCount), c.days);
    g.seconds(3.1);
    EXPECT_TRUE(g.panelShown());
    g.visit(at(2024, 1, 7));
    EXPECT_EQ(g.store.getInt(keys::Coins), c.gold + (c.days == 1 ? 900 : 300));

    GiftScene same;
    same.store.setString(keys::LastGiftDateTime, "Saturday, January 6, 2024");
    same.store.setInt(keys::DaysCount, c.stored);
    same.visit(at(2024, 1, 6, 18));
    EXPECT_EQ(same.store.getInt(keys::Coins), 0) << "no second gift the same day";
    EXPECT_EQ(same.store.getInt(keys::DaysCount), c.stored == 4 ? 4 : 0);
  }
}

TEST(DailyGift, StoresTheDayAsTheLongDateOfTheDevicesLanguage) {
  GiftScene g;
  g.visit(at(2024, 1, 5, 9, 30));
  // The time of day is not part of the stored text, so visits at different hours of one day store
  // the same string.
  EXPECT_EQ(g.store.getString(keys::LastGiftDateTime), "Friday, January 5, 2024");
}

TEST(DailyGift, PanelPopsUpFromSecondThreeToSevenWithPushOnlyWhenAGiftIsPaid) {
  GiftScene g;
  g.visit(at(2024, 1, 5));
  EXPECT_FALSE(g.panelShown());
  // The waits add up from the visit: hidden at 2.9 s, shown at 3.1 and 6.9, hidden again at 7.1.
  // Each sample stays 0.1 s from an edge, so frame rounding cannot decide the result.
  g.seconds(2.9);
  EXPECT_FALSE(g.panelShown());
  EXPECT_EQ(g.pushes(), 0);
  g.seconds(0.2);
  EXPECT_TRUE(g.panelShown());
  EXPECT_EQ(g.pushes(), 1);
  g.seconds(3.8);
  EXPECT_TRUE(g.panelShown());
  g.seconds(0.2);
  EXPECT_FALSE(g.panelShown());

  g.visit(at(2024, 1, 5, 18));
  // Eight seconds is past the end of the panel's window, so the push count, still 1, is what tells
  // that it did not open in between.
  g.seconds(8);
  EXPECT_FALSE(g.panelShown());
  EXPECT_EQ(g.pushes(), 1) << "no panel on a second visit the same day";
}

// The stored date is written in the device's language; after a change of language it is read in
// the new one, then in English, and failing both it counts as no gift yet.
TEST(DailyGift, StoredDateInAnotherLanguage) {
  struct Case {
    const char* stored;
    const char* locale;
    int gold;  // paid on 6 January 2024
  } cases[] = {
      {"Friday, January 5, 2024", "de_DE", 900},
      {"Freitag, 5. Januar 2024", "de_DE", 900},
      {"Freitag, 5. Januar 2024", "en_US", 300},
      {"not a date", "en_US", 300},
  };
  for (const Case& c : cases) {
    GiftScene g(c.locale);
    g.store.setString(keys::LastGiftDateTime, c.stored);
    // With a count of 1 stored, a date read as yesterday continues to day 2 and pays 900; a date
    // that cannot be read restarts at day 1 and pays 300.
    g.store.setInt(keys::DaysCount, 1);
    g.visit(at(2024, 1, 6));
    EXPECT_EQ(g.store.getInt(keys::Coins), c.gold) << c.stored << " in " << c.locale;
    EXPECT_EQ(g.store.getInt(keys::DaysCount), c.gold == 900 ? 2 : 1);
  }
  GiftScene g;
  g.store.setString(keys::LastGiftDateTime, "garbled");
  g.visit(at(2024, 1, 6));
  // The first visit wrote a readable date over the bad one, so it has to be spoiled again for the
  // second visit to meet the same failure.
  g.store.setString(keys::LastGiftDateTime, "garbled again");
  g.visit(at(2024, 1, 8));
  int lines = 0;
  for (const auto& l : g.engine.log().lines()) lines += l.find("daily gift") != l.npos ? 1 : 0;
  EXPECT_EQ(lines, 1) << "logged once";
}

// The missions list pays in the same first frame as the gift: both payments stay.
TEST(DailyGift, PaysOntoTheCoinsStoredAtPaymentTime) {
  GiftScene g;
  g.before = [](platform::Engine& e) { fixtures::addMissionsList(e); };
  g.store.setInt("Pigs", 35);
  g.store.setInt(keys::Coins, 50);
  g.visit(at(2024, 1, 5));
  // The field holds the 50 coins read before the missions paid. Paying the gift onto that copy
  // would give 350 and lose the 20000.
  EXPECT_EQ(g.gift->coinGift, 50);
  EXPECT_EQ(g.store.getInt(keys::Coins), 50 + 20000 + 300);
}

TEST(DailyGift, GiftSaturatesAtTheCoinLimits) {
  // Adding 300 to INT_MAX - 100 would overflow, so the total stops at INT_MAX. A negative total
  // has room and simply rises by 300.
  struct Case {
    int coins, after;
  } cases[] = {{INT_MAX - 100, INT_MAX}, {INT_MAX, INT_MAX}, {INT_MIN, INT_MIN + 300}};
  for (const Case& c : cases) {
    GiftScene g;
    g.store.setInt(keys::Coins, c.coins);
    g.visit(at(2024, 1, 5));
    EXPECT_EQ(g.store.getInt(keys::Coins), c.after) << c.coins;
  }
}
