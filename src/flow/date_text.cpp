/*
 * Parses a fixed 16-character layout by position: punctuation first, then the digits, then the
 * ranges, giving no value at the first failure.
 */
#include "flow/date_text.h"

#include <charconv>
#include <chrono>

namespace flow {

namespace {

// Exactly `digits` decimal digits at `at`.
std::optional<int> field(std::string_view text, std::size_t at, std::size_t digits) {
  // Checked before the loop, so text[i] stays in bounds.
  if (at + digits > text.size()) return std::nullopt;
  int value = 0;
  for (std::size_t i = at; i < at + digits; ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return std::nullopt;
    // "2024" builds up as 2, 20, 202, 2024.
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

// The length test comes first in the condition, which keeps the fixed indexes after it in range.
std::optional<platform::DateTime> parseDateTime(std::string_view text, char separator) {
  // YYYY-MM-DD?HH:MM
  if (text.size() != 16 || text[4] != '-' || text[7] != '-' || text[10] != separator ||
      text[13] != ':')
    return std::nullopt;
  const auto year = field(text, 0, 4), month = field(text, 5, 2), day = field(text, 8, 2);
  const auto hour = field(text, 11, 2), minute = field(text, 14, 2);
  // Year 0000 is refused here.
  if (!year || !month || !day || !hour || !minute || *year < 1) return std::nullopt;
  const std::chrono::year_month_day date{std::chrono::year(*year),
                                         std::chrono::month(static_cast<unsigned>(*month)),
                                         std::chrono::day(static_cast<unsigned>(*day))};
  // ok() knows month lengths and leap years: 2024-02-29 passes, 2023-02-29 does not. Hour 24 and
  // minute 60 fail too.
  if (!date.ok() || *hour > 23 || *minute > 59) return std::nullopt;
  // Built from the header alone, so a tool that only reads the command line needs no clock.
  return platform::DateTime(std::chrono::local_days(date) + std::chrono::hours(*hour) +
                            std::chrono::minutes(*minute));
}

}  // namespace flow
