/*
 * Builds DateTime values from calendar parts and splits them again, picks the locale from the
 * environment, and reads the system's local time.
 */
#include "platform/services/clock.h"

#include <cstdlib>
#include <ctime>

namespace platform {

namespace {

using std::chrono::days;
using std::chrono::floor;
using std::chrono::seconds;

// Flooring rounds towards the past, so times before 1970 work too: one second before the epoch
// gives 23:59:59, not a negative time.
std::chrono::hh_mm_ss<seconds> timeOfDay(DateTime::Seconds t) {
  return std::chrono::hh_mm_ss<seconds>(t - floor<days>(t));
}

}  // namespace

DateTime DateTime::fromParts(int year, unsigned month, unsigned day, int hour, int minute,
                             int second) {
  const std::chrono::local_days d{std::chrono::year(year) / std::chrono::month(month) /
                                  std::chrono::day(day)};
  // Parts beyond their range carry over: hour 25 becomes 01:00 of the next day.
  return DateTime(d + std::chrono::hours(hour) + std::chrono::minutes(minute) + seconds(second));
}

int DateTime::hour() const { return static_cast<int>(timeOfDay(t_).hours().count()); }
int DateTime::minute() const { return static_cast<int>(timeOfDay(t_).minutes().count()); }
int DateTime::second() const { return static_cast<int>(timeOfDay(t_).seconds().count()); }

std::string localeFromEnvironment() {
  for (const char* name : {"LC_ALL", "LC_TIME", "LANG"}) {
    const char* value = std::getenv(name);
    if (!value || !*value) continue;
    std::string locale(value);
    // "de_DE.UTF-8@euro" -> "de_DE"
    locale = locale.substr(0, locale.find_first_of(".@"));
    // Ends the search instead of trying the next name: LC_ALL=C gives en_US even when LANG names
    // another locale.
    if (locale.empty() || locale == "C" || locale == "POSIX") break;
    return locale;
  }
  return "en_US";
}

DateTime SystemClock::now() const {
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  // tm_year counts from 1900 and tm_mon from 0.
  return DateTime::fromParts(local.tm_year + 1900, static_cast<unsigned>(local.tm_mon + 1),
                             static_cast<unsigned>(local.tm_mday), local.tm_hour, local.tm_min,
                             local.tm_sec);
}

}  // namespace platform
