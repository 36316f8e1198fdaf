/*
 * Checks decodeUtf8 against a table of byte strings and the code points they must give, from good
 * text to overlong, out-of-range and truncated sequences. One loop compares them all.
 */
#include <gtest/gtest.h>

#include "platform/gl/utf8.h"

namespace {

using platform::gl::decodeUtf8;

constexpr char32_t R = platform::gl::kReplacementChar;

TEST(Utf8, DecodesGoodTextAndReplacesEachBadSubpart) {
  struct Case {
    const char* name;
    std::string bytes;
    std::u32string want;
  };
  // A valid start that is cut short gives one mark for all its bytes, as E2 82 does; where the
  // second byte cannot follow the lead, as in E0 80 AF, each byte gets its own.
  const Case cases[] = {
      {"ascii", "Score 0000120", U"Score 0000120"},
      {"two, three and four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80",
       U"\u00E9\u20AC\U0001F600"},
      {"embedded zero stays a character", std::string("a\0b", 3), std::u32string(U"a\0b", 3)},
      {"overlong slash", "\xC0\xAF", {R, R}},
      {"overlong three-byte", "\xE0\x80\xAF", {R, R, R}},
      {"surrogate half", "\xED\xA0\x80", {R, R, R}},
      {"past U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}},
      {"never a lead byte", "\xF5\xFF", {R, R}},
      {"stray continuation", "a\x80z", {U'a', R, U'z'}},
      {"cut short at the end", "ok\xE2\x82", {U'o', U'k', R}},
      {"cut short by a plain letter",
       "\xE2\x82"
       "A",
       {R, U'A'}},
      {"largest code point", "\xF4\x8F\xBF\xBF", {U'\U0010FFFF'}},
  };
  for (const Case& c : cases) EXPECT_EQ(decodeUtf8(c.bytes), c.want) << c.name;
}

}  // namespace
