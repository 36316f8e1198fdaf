#include "scenes/ui/number_fit.h"

#include <algorithm>
#include <array>

namespace scenes {

namespace {

// Short-scale names, a thousand apart: 10^3 to 10^33.
constexpr std::array<std::string_view, 11> kScales = {"K",  "M",  "B",  "T",  "Qa", "Qi",
                                                      "Sx", "Sp", "Oc", "No", "Dc"};

bool wholeNumber(std::string_view digits) {
  return !digits.empty() &&
         std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::string shortNumber(std::string_view text, std::size_t room) {
  if (text.size() <= room) return std::string(text);
  const bool negative = text.front() == '-';
  std::string_view digits = negative ? text.substr(1) : text;
  if (!wholeNumber(digits)) return std::string(text);
  // Leading zeros (a padded score) count for nothing.
  const std::size_t first = std::min(digits.find_first_not_of('0'), digits.size() - 1);
  digits = digits.substr(first);
  std::string out = negative ? "-" : "";
  if (digits.size() <= 3) return out + std::string(digits);
  const std::size_t groups = (digits.size() - 1) / 3;   // thousands dropped
  const std::size_t lead = digits.size() - groups * 3;  // 1 to 3 digits before the letter
  if (groups > kScales.size()) {
    // Past the last name: a mantissa and a power of ten.
    out += std::string(1, digits[0]) + "." + digits[1] + "E" + std::to_string(digits.size() - 1);
    return out;
  }
  out += std::string(digits.substr(0, lead));
  // One decimal while the lead is short, left out when it is nought.
  if (lead < 3 && digits[lead] != '0') out += std::string(".") + digits[lead];
  return out + std::string(kScales[groups - 1]);
}

}  // namespace scenes
