// Long dates through ICU. The browser build writes them through the browser's Intl instead
// (web/browser_long_dates).
#include <unicode/datefmt.h>
#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <cmath>
#include <vector>

#include "platform/services/clock.h"

namespace platform {

namespace {

using std::chrono::days;

// The earliest instant ICU handles; a change date there makes its calendar Gregorian throughout,
// instead of Julian before 1582.
constexpr UDate kPureGregorian = -184303902528000000.0;
constexpr double kMsPerDay = 86400000.0;

}  // namespace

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
    if (!fmt) continue;
    // Dates are wall-clock values already: formatting in GMT keeps them as they are.
    std::unique_ptr<icu::Calendar> calendar(fmt->getCalendar()->clone());
    calendar->setTimeZone(*icu::TimeZone::getGMT());
    if (auto* gregorian = dynamic_cast<icu::GregorianCalendar*>(calendar.get())) {
      UErrorCode status = U_ZERO_ERROR;
      gregorian->setGregorianChange(kPureGregorian, status);
    }
    fmt->adoptCalendar(calendar.release());
    formats_->styles.push_back(std::move(fmt));
  }
}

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
    const double day = std::floor(when / kMsPerDay);
    const DateTime result(DateTime::Seconds(days(static_cast<long long>(day))));
    if (result.year() < 1 || result.year() > 9999) continue;
    return result;
  }
  return std::nullopt;
}

}  // namespace platform
