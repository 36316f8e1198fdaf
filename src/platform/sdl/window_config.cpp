/*
 * Turns text such as "540x960" into a window size: the text is split at the x and both sides must
 * pass the same digit and range checks.
 */
#include "platform/sdl/window_config.h"

#include <charconv>

namespace platform::sdl {

namespace {

std::optional<int> side(std::string_view digits) {
  // Five digits reach 99999 at most, so the conversion below cannot overflow an int.
  if (digits.empty() || digits.size() > 5) return std::nullopt;
  for (char c : digits)
    if (c < '0' || c > '9') return std::nullopt;
  int value = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (value < kMinWindowSide || value > kMaxWindowSide) return std::nullopt;
  return value;
}

}  // namespace

std::optional<WindowSize> parseWindowSize(std::string_view text) {
  // A second x lands in the height and fails its digit check: "540x960x2" leaves "960x2".
  auto x = text.find_first_of("xX");
  if (x == std::string_view::npos) return std::nullopt;
  auto w = side(text.substr(0, x));
  auto h = side(text.substr(x + 1));
  if (!w || !h) return std::nullopt;
  return WindowSize{*w, *h};
}

}  // namespace platform::sdl
