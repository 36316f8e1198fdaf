// Long dates through the browser's Intl: the full date style of the device's language is the one
// written; a text is read back by finding the date whose full, long, medium or short form it is.
#include <emscripten.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "platform/services/clock.h"

namespace platform {

namespace {

// clang-format off
EM_JS(char*, spudrun_date_format, (const char* tag, int year, int month, int day), {
  const date = new Date(0);
  date.setUTCFullYear(year, month - 1, day);
  let text = "";
  try {
    text = new Intl.DateTimeFormat(UTF8ToString(tag), {dateStyle : "full", timeZone : "UTC"})
               .format(date);
  } catch (e) {
    text = "";
  }
  const size = lengthBytesUTF8(text) + 1;
  const out = _malloc(size);
  stringToUTF8(text, out, size);
  return out;
});
// clang-format on

// Days since 1970-01-01 of the date the text names, or NaN.
// clang-format off
EM_JS(double, spudrun_date_parse, (const char* tag, const char* input), {
  const text = UTF8ToString(input).trim();
  if (!text) return NaN;
  let formats;
  try {
    formats = [ "full", "long", "medium", "short" ].map(function(style) {
      return new Intl.DateTimeFormat(UTF8ToString(tag), {dateStyle : style, timeZone : "UTC"});
    });
  } catch (e) {
    return NaN;
  }
  // The language's own digits count as digits too (Arabic-Indic, Devanagari, ...).
  const digitOf = {};
  const own = new Intl.NumberFormat(UTF8ToString(tag), {useGrouping : false});
  for (let d = 0; d <= 9; ++d) {
    digitOf[String(d)] = d;
    digitOf[own.format(d)] = d;
  }
  const numbers = [];
  let digits = "";
  for (const c of text + " ") {
    if (c in digitOf) {
      digits += digitOf[c];
    } else if (digits) {
      numbers.push(Number(digits));
      digits = "";
    }
  }
  const years = [];
  // A two-digit year is read in the century that puts it at most 20 years ahead, as ICU does;
  // the text must still be exactly that date's form to be taken.
  const now = new Date().getFullYear();
  numbers.forEach(function(n) {
    if (n < 100) {
      const near = 2000 + n <= now + 20 ? 2000 + n : 1900 + n;
      years.push(near, near == 2000 + n ? 1900 + n : 2000 + n);
    }
    if (n >= 1 && n <= 9999) years.push(n);
  });
  const days = numbers.filter(function(n) { return n >= 1 && n <= 31; });
  for (const year of years)
    for (let month = 1; month <= 12; ++month)
      for (const day of days) {
        const date = new Date(0);
        date.setUTCFullYear(year, month - 1, day);
        if (date.getUTCDate() != day) continue;  // no 31 February
        for (const f of formats)
          if (f.format(date) == text) return Math.floor(date.getTime() / 86400000);
      }
  return NaN;
});
// clang-format on

}  // namespace

struct LongDates::Formats {
  std::string tag;  // BCP 47, as Intl takes it: "de-DE"
};

LongDates::LongDates(const std::string& locale)
    : locale_(locale), formats_(std::make_unique<Formats>()) {
  formats_->tag = locale.substr(0, locale.find_first_of(".@"));
  for (char& c : formats_->tag)
    if (c == '_') c = '-';
}

LongDates::~LongDates() = default;

std::string LongDates::format(const DateTime& date) const {
  std::unique_ptr<char, decltype(&std::free)> text(
      spudrun_date_format(formats_->tag.c_str(), date.year(), static_cast<int>(date.month()),
                          static_cast<int>(date.day())),
      &std::free);
  return text ? std::string(text.get()) : std::string();
}

std::optional<DateTime> LongDates::parse(std::string_view text) const {
  const double day = spudrun_date_parse(formats_->tag.c_str(), std::string(text).c_str());
  if (std::isnan(day)) return std::nullopt;
  const DateTime result(DateTime::Seconds(std::chrono::days(static_cast<long long>(day))));
  if (result.year() < 1 || result.year() > 9999) return std::nullopt;
  return result;
}

}  // namespace platform
