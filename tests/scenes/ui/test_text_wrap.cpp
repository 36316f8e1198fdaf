// Labels do not wrap, so long texts are broken into lines before they are shown.
#include <gtest/gtest.h>

#include "scenes/ui/text_wrap.h"

TEST(TextWrap, BreaksAtBlanksCutsLongWordsAndEndsAnOverlongTextInDots) {
  struct Case {
    const char* text;
    // `chars` counts characters, not bytes: "Wörld Wörld" takes 13 bytes in UTF-8 yet fits a line
    // of 11.
    std::size_t chars, lines;
    const char* want;
  };
  // At 9 characters "three four" needs 10, so the second and last line ends as "three..."; zero
  // width yields an empty string.
  const Case cases[] = {
      {"I scored 60 in Spud Run!", 30, 3, "I scored 60 in Spud Run!"},
      {"I scored 60 in Spud Run! Can you beat me?", 20, 3,
       "I scored 60 in Spud\nRun! Can you beat\nme?"},
      {"one two three four five six", 9, 2, "one two\nthree..."},
      {"https://play.google.com/store", 10, 3, "https://pl\nay.google.\ncom/store"},
      {"first\nsecond", 20, 3, "first\nsecond"},
      {"Wörld Wörld Wörld", 11, 3, "Wörld Wörld\nWörld"},
      {"", 10, 2, ""},
      {"anything", 0, 2, ""},
  };
  // A failed case doesn't stop the loop, so its text is printed to identify it.
  for (const Case& c : cases)
    EXPECT_EQ(scenes::wrapText(c.text, c.chars, c.lines), c.want) << c.text;
}
