// The number texts the progress store keeps: the whole text must be the number ("12abc", " 12" and
// "" are not), with "." as the separator whatever the locale.
#pragma once

#include <optional>
#include <string_view>

#include "platform/core/float_chars.h"

namespace persistence {

template <class T>
std::optional<T> parseWhole(std::string_view text) {
  T value{};
  const char* end = text.data() + text.size();
  auto [ptr, ec] = platform::fromChars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
  return value;
}

}  // namespace persistence
