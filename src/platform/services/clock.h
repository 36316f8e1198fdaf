// The device clock: local date and time, and dates written the long way in the device's language.
#pragma once

#include <chrono>
#include <compare>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// A local wall-clock date and time to the second, proleptic Gregorian. The default value is the
// earliest date, midnight of 1 January of year 1.
class DateTime {
 public:
  using Seconds = std::chrono::local_seconds;

  constexpr DateTime() = default;
  constexpr explicit DateTime(Seconds t) : t_(t) {}
  static DateTime fromParts(int year, unsigned month, unsigned day, int hour = 0, int minute = 0,
                            int second = 0);

  int year() const { return static_cast<int>(date().year()); }
  unsigned month() const { return static_cast<unsigned>(date().month()); }
  unsigned day() const { return static_cast<unsigned>(date().day()); }
  int hour() const;
  int minute() const;
  int second() const;

  DateTime addDays(int days) const { return DateTime(t_ + std::chrono::days(days)); }
  DateTime addSeconds(long long s) const { return DateTime(t_ + std::chrono::seconds(s)); }
  DateTime midnight() const { return DateTime(std::chrono::floor<std::chrono::days>(t_)); }
  // Same day, month and year.
  bool sameDate(const DateTime& other) const { return date() == other.date(); }
  Seconds time() const { return t_; }

  bool operator==(const DateTime&) const = default;
  // Spelled out: not every standard library's time points have <=> yet.
  std::strong_ordering operator<=>(const DateTime& other) const {
    return t_.time_since_epoch().count() <=> other.t_.time_since_epoch().count();
  }

 private:
  std::chrono::year_month_day date() const {
    return std::chrono::year_month_day(std::chrono::floor<std::chrono::days>(t_));
  }

  Seconds t_ = std::chrono::local_days(std::chrono::year(1) / 1 / 1);
};

// The locale of the environment (LC_ALL, LC_TIME, then LANG) as an ICU name such as "de_DE";
// "en_US" when none is set or it is "C" or "POSIX".
std::string localeFromEnvironment();

// Long date texts of one locale through ICU.
class LongDates {
 public:
  explicit LongDates(const std::string& locale);
  ~LongDates();
  LongDates(const LongDates&) = delete;
  LongDates& operator=(const LongDates&) = delete;

  // The full form with the weekday: "Friday, January 5, 2024" in en_US.
  std::string format(const DateTime& date) const;
  // Midnight of the date the text names; none when it names no date. Also reads the locale's
  // shorter date forms, so a text written in one of them is still understood.
  std::optional<DateTime> parse(std::string_view text) const;
  const std::string& locale() const { return locale_; }

 private:
  struct Formats;
  std::string locale_;
  std::unique_ptr<Formats> formats_;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual DateTime now() const = 0;
  virtual std::string longDate(const DateTime& date) const = 0;
  virtual std::optional<DateTime> parseLongDate(std::string_view text) const = 0;
};

class SystemClock final : public Clock {
 public:
  explicit SystemClock(const std::string& locale = localeFromEnvironment()) : dates_(locale) {}
  DateTime now() const override;
  std::string longDate(const DateTime& date) const override { return dates_.format(date); }
  std::optional<DateTime> parseLongDate(std::string_view text) const override {
    return dates_.parse(text);
  }

 private:
  LongDates dates_;
};

// Test double: a clock that shows whatever time the test sets.
class FixedClock final : public Clock {
 public:
  explicit FixedClock(DateTime now = DateTime::fromParts(2024, 1, 5, 12),
                      const std::string& locale = "en_US")
      : now_(now), dates_(locale) {}
  DateTime now() const override { return now_; }
  void set(DateTime now) { now_ = now; }
  void advanceDays(int days) { now_ = now_.addDays(days); }
  std::string longDate(const DateTime& date) const override { return dates_.format(date); }
  std::optional<DateTime> parseLongDate(std::string_view text) const override {
    return dates_.parse(text);
  }

 private:
  DateTime now_;
  LongDates dates_;
};

}  // namespace platform
