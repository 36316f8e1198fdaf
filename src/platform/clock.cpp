/*
 * Handles wall-clock dates without a time zone: splits them into parts, writes and reads them in a
 * locale's style through ICU, and takes the current local time from the system. LongDates builds
 * its formatters once, in order of style; format uses the first, while parse tries them in turn.
 * ICU counts milliseconds and DateTime seconds, so both methods convert between the two.
 */
#include "platform/clock.h"

#include <unicode/datefmt.h>
#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace platform {

namespace {

using std::chrono::days;
using std::chrono::floor;
using std::chrono::seconds;

// The earliest instant ICU handles; a change date there makes its calendar Gregorian throughout,
// instead of Julian before 1582.
constexpr UDate kPureGregorian = -184303902528000000.0;
constexpr double kMsPerDay = 86400000.0;

// Rounding down, not toward zero, keeps times before 1970 right: -1 second falls in day -1 and
// leaves 86399, which is 23:59:59.
std::chrono::hh_mm_ss<seconds> timeOfDay(DateTime::Seconds t) {
  return std::chrono::hh_mm_ss<seconds>(t - floor<days>(t));
}

}  // namespace

DateTime DateTime::fromParts(int year, unsigned month, unsigned day, int hour, int minute,
                             int second) {
  const std::chrono::local_days d{std::chrono::year(year) / std::chrono::month(month) /
                                  std::chrono::day(day)};
  // Hours, minutes and seconds are plain sums, so 25 hours gives 01:00 on the next day.
  return DateTime(d + std::chrono::hours(hour) + std::chrono::minutes(minute) + seconds(second));
}

int DateTime::hour() const { return static_cast<int>(timeOfDay(t_).hours().count()); }
int DateTime::minute() const { return static_cast<int>(timeOfDay(t_).minutes().count()); }
int DateTime::second() const { return static_cast<int>(timeOfDay(t_).seconds().count()); }

std::string localeFromEnvironment() {
  for (const char* name : {"LC_ALL", "LC_TIME", "LANG"}) {
    const char* value = std::getenv(name);
    // A variable set to nothing counts as unset, and the next one is tried.
    if (!value || !*value) continue;
    std::string locale(value);
    // "de_DE.UTF-8@euro" -> "de_DE"
    locale = locale.substr(0, locale.find_first_of(".@"));
    // Ends the search instead of moving on: LC_ALL=C with LANG=de_DE gives en_US.
    if (locale.empty() || locale == "C" || locale == "POSIX") break;
    return locale;
  }
  return "en_US";
}

// Full style first: that is the one written. The others are only read.
struct LongDates::Formats {
  std::vector<std::unique_ptr<icu::DateFormat>> styles;
};

LongDates::LongDates(const std::string& locale)
    : locale_(locale), formats_(std::make_unique<Formats>()) {
  const icu::Locale where(locale.c_str());
  for (auto style : {icu::DateFormat::kFull, icu::DateFormat::kLong, icu::DateFormat::kMedium,
                     icu::DateFormat::kShort}) {
    std::unique_ptr<icu::DateFormat> fmt(icu::DateFormat::createDateInstance(style, where));
    // A style ICU cannot supply is skipped, so the list may be shorter than four or even empty.
    if (!fmt) continue;
    // Dates are wall-clock values already: formatting in GMT keeps them as they are.
    std::unique_ptr<icu::Calendar> calendar(fmt->getCalendar()->clone());
    // The formatter's own calendar is read-only here, hence the changed clone, which adoptCalendar
    // then takes over.
    calendar->setTimeZone(*icu::TimeZone::getGMT());
    if (auto* gregorian = dynamic_cast<icu::GregorianCalendar*>(calendar.get())) {
      UErrorCode status = U_ZERO_ERROR;
      gregorian->setGregorianChange(kPureGregorian, status);
    }
    fmt->adoptCalendar(calendar.release());
    formats_->styles.push_back(std::move(fmt));
  }
}

// Defined here, where Formats is complete, as its unique_ptr needs that to delete it.
LongDates::~LongDates() = default;

std::string LongDates::format(const DateTime& date) const {
  if (formats_->styles.empty()) return {};
  const UDate when = static_cast<double>(date.time().time_since_epoch().count()) * 1000.0;
  icu::UnicodeString text;
  formats_->styles.front()->format(when, text);
  std::string out;
  text.toUTF8String(out);
  return out;
}

std::optional<DateTime> LongDates::parse(std::string_view text) const {
  icu::UnicodeString input = icu::UnicodeString::fromUTF8(
      icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  input.trim();
  if (input.isEmpty()) return std::nullopt;
  for (const auto& fmt : formats_->styles) {
    icu::ParsePosition pos(0);
    const UDate when = fmt->parse(input, pos);
    // A date followed by anything else is not this form.
    if (pos.getErrorIndex() >= 0 || pos.getIndex() != input.length()) continue;
    // Drops any time of day. Rounding down puts an instant just before 1970 on 31 December 1969,
    // not on 1 January.
    const double day = std::floor(when / kMsPerDay);
    const DateTime result(DateTime::Seconds(days(static_cast<long long>(day))));
    // A year outside 1 to 9999 rejects this reading alone; the remaining styles still get their
    // turn.
    if (result.year() < 1 || result.year() > 9999) continue;
    return result;
  }
  return std::nullopt;
}

DateTime SystemClock::now() const {
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  // tm counts years from 1900 and months from 0, so 124 and 2 become March 2024.
  return DateTime::fromParts(local.tm_year + 1900, static_cast<unsigned>(local.tm_mon + 1),
                             static_cast<unsigned>(local.tm_mday), local.tm_hour, local.tm_min,
                             local.tm_sec);
}

}  // namespace platform
