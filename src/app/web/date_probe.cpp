// The page's view of the long dates the daily gift keeps, for the tests that hold the browser's
// Intl dates to the desktop's ICU ones: written in a locale, and read back.
#include <emscripten.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/services/clock.h"

namespace {

char* copy(const std::string& s) {
  char* out = static_cast<char*>(std::malloc(s.size() + 1));
  std::memcpy(out, s.c_str(), s.size() + 1);
  return out;
}

}  // namespace

// Both return a malloc'd text for the page to free.
extern "C" {

EMSCRIPTEN_KEEPALIVE char* spudrun_long_date(const char* locale, int year, int month, int day) {
  const platform::LongDates dates(locale);
  return copy(dates.format(platform::DateTime::fromParts(year, static_cast<unsigned>(month),
                                                         static_cast<unsigned>(day))));
}

// "YYYY-M-D" of the date the text names, or "" for none.
EMSCRIPTEN_KEEPALIVE char* spudrun_parse_long_date(const char* locale, const char* text) {
  const platform::LongDates dates(locale);
  const auto date = dates.parse(text);
  if (!date) return copy("");
  return copy(std::to_string(date->year()) + "-" + std::to_string(date->month()) + "-" +
              std::to_string(date->day()));
}

}  // extern "C"
