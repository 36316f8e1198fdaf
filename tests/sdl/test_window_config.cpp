/*
 * Checks the default window settings and the parser behind the size argument. parseWindowSize has
 * to turn two plain whole numbers joined by an x into a WindowSize, and give an empty optional for
 * the malformed or out-of-range texts in the table.
 */
#include <gtest/gtest.h>

#include "platform/sdl/window_config.h"

namespace {

using platform::sdl::parseWindowSize;
using platform::sdl::WindowSize;

TEST(WindowConfig, DefaultIsPortraitPhoneShape) {
  platform::sdl::WindowConfig config;
  EXPECT_EQ(config.size, (WindowSize{540, 960}));
  EXPECT_FALSE(config.fullscreen);
}

TEST(WindowConfig, SizeArgumentAcceptsOnlyPlainWidthByHeight) {
  struct Case {
    const char* text;
    std::optional<WindowSize> want;
  };
  // Both limits are tried from either side: 64 and 16384 pass, 63 and 16385 fail. 99999999999 does
  // not fit in 32 bits, so it must be refused rather than wrapped.
  const Case cases[] = {
      {"540x960", WindowSize{540, 960}},
      {"720X1280", WindowSize{720, 1280}},
      {"64x64", WindowSize{64, 64}},
      {"16384x16384", WindowSize{16384, 16384}},
      {"0540x0960", WindowSize{540, 960}},
      {"63x960", std::nullopt},
      {"540x16385", std::nullopt},
      {"0x0", std::nullopt},
      {"-540x960", std::nullopt},
      {"+540x960", std::nullopt},
      {" 540x960", std::nullopt},
      {"540x960 ", std::nullopt},
      {"540x960x2", std::nullopt},
      {"540*960", std::nullopt},
      {"540", std::nullopt},
      {"x960", std::nullopt},
      {"540x", std::nullopt},
      {"99999999999x960", std::nullopt},
      {"54Ox960", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(parseWindowSize(c.text), c.want) << '"' << c.text << '"';
}

}  // namespace
