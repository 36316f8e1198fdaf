#include "platform/core/float_chars.h"

#if !defined(__cpp_lib_to_chars) || defined(SPUDRUN_OWN_FLOAT_CHARS)

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace platform {

namespace {

// The shortest digits that read back to `value` (as float when maxDigits is 9), and the
// exponent of the first digit.
void shortestDigits(double value, int maxDigits, std::string& digits, int& exponent) {
  char buf[64];
  for (int precision = 1; precision <= maxDigits; ++precision) {
    std::snprintf(buf, sizeof buf, "%.*e", precision - 1, value);
    const bool same = maxDigits == 9 ? std::strtof(buf, nullptr) == static_cast<float>(value)
                                     : std::strtod(buf, nullptr) == value;
    if (same || precision == maxDigits) break;
  }
  // buf is "d.ddde±XX"
  const char* e = std::strchr(buf, 'e');
  exponent = std::atoi(e + 1);
  digits.clear();
  for (const char* p = buf; p < e; ++p)
    if (*p != '.') digits += *p;
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
}

}  // namespace

std::to_chars_result floatToChars(char* first, char* last, double value, int maxDigits) {
  std::string out;
  if (std::isnan(value)) {
    out = std::signbit(value) ? "-nan" : "nan";
  } else if (std::isinf(value)) {
    out = value < 0 ? "-inf" : "inf";
  } else if (value == 0) {
    out = std::signbit(value) ? "-0" : "0";
  } else {
    const bool negative = value < 0;
    std::string digits;
    int exponent = 0;
    shortestDigits(std::fabs(value), maxDigits, digits, exponent);
    const int count = static_cast<int>(digits.size());
    std::string fixed;
    if (exponent >= count - 1) {
      // A whole number is written with all its digits, as printf's %.0f does, not padded zeros.
      char whole[400];
      std::snprintf(whole, sizeof whole, "%.0f", std::fabs(value));
      fixed = whole;
    } else if (exponent >= 0) {
      fixed = digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
              digits.substr(static_cast<std::size_t>(exponent + 1));
    } else {
      fixed = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    }
    std::string scientific = digits.substr(0, 1);
    if (count > 1) scientific += "." + digits.substr(1);
    char exp[16];
    std::snprintf(exp, sizeof exp, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    scientific += exp;
    out = (negative ? "-" : "") + (fixed.size() <= scientific.size() ? fixed : scientific);
  }
  if (static_cast<std::ptrdiff_t>(out.size()) > last - first)
    return {last, std::errc::value_too_large};
  std::memcpy(first, out.data(), out.size());
  return {first + out.size(), std::errc()};
}

namespace {

// strtod / strtof, held to what from_chars takes: no leading space, no "+", no hex.
template <class T, class Parse>
std::from_chars_result parseFloat(const char* first, const char* last, T& value, Parse parse) {
  std::string text(first, last);
  const std::size_t start = text.starts_with("-") ? 1 : 0;
  if (text.size() == start ||
      !(std::isdigit(static_cast<unsigned char>(text[start])) || text[start] == '.' ||
        std::isalpha(static_cast<unsigned char>(text[start]))))
    return {first, std::errc::invalid_argument};
  // "0x1p3" reads as "0" followed by the rest.
  if (auto x = text.find_first_of("xX"); x != std::string::npos) text.resize(x);
  char* end = nullptr;
  errno = 0;
  const T v = parse(text.c_str(), &end);
  if (end == text.c_str()) return {first, std::errc::invalid_argument};
  const auto used = static_cast<std::size_t>(end - text.c_str());
  // Past the type's range either way: too large, or so small that nothing is left of it.
  if (errno == ERANGE && (std::isinf(v) || v == 0))
    return {first + used, std::errc::result_out_of_range};
  value = v;
  return {first + used, std::errc()};
}

}  // namespace

std::from_chars_result floatFromChars(const char* first, const char* last, double& value) {
  return parseFloat(first, last, value, [](const char* s, char** e) { return std::strtod(s, e); });
}

std::from_chars_result floatFromChars(const char* first, const char* last, float& value) {
  return parseFloat(first, last, value, [](const char* s, char** e) { return std::strtof(s, e); });
}

}  // namespace platform

#endif
