// Numbers in short labels: shortened past their room, cut and never rounded up, and left as they
// are when they fit or are not whole numbers.
#include <gtest/gtest.h>

#include "scenes/ui/number_fit.h"

using scenes::shortNumber;

TEST(ShortNumber, FitsTheRoomWithTheScalesLetter) {
  struct Case {
    const char* text;
    std::size_t room;
    const char* shown;
  };
  const Case cases[] = {
      {"12645", 7, "12645"},                  // fits: as written
      {"1234567", 7, "1234567"},              // exactly the room
      {"12345", 4, "12.3K"},                  // cut, not rounded to 12.4K
      {"123456", 5, "123K"},                  // three digits lead: no decimal
      {"1000000", 6, "1M"},                   // a nought after the point is left out
      {"2147483647", 7, "2.1B"},              // the largest coin total
      {"-2147483648", 7, "-2.1B"},            // a negative total keeps its sign
      {"12345678901234567890", 7, "12.3Qi"},  // a best of twenty digits
      {"00012350", 4, "12.3K"},               // the run's padded score drops its zeros
      {"00000000", 4, "0"},                   // and all zeros is a nought
      {"999999", 5, "999K"},                  // never reads as more than it is
      {"Full!", 2, "Full!"},                  // not a number
      {"12 / 35", 3, "12 / 35"},
      {"1e5", 2, "1e5"},
      {"", 0, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(shortNumber(c.text, c.room), c.shown) << c.text;
  // Past the last name, a power of ten.
  EXPECT_EQ(shortNumber(std::string(39, '3'), 8), "3.3E38");
}
