/*
 * Decides which characters and lengths a player name may have, and makes a fallback name from the
 * device's id. The filter for typing is looser than the final check: typedInto can return "ab" or
 * "abc ", which validName refuses for length or the closing blank.
 */
#include "social/player_name.h"

#include <cstdint>

namespace social {

bool nameCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ' ||
         c == '-' || c == '_' || c == '.';
}

bool validName(std::string_view name) {
  if (name.size() < kNameShortest || name.size() > kNameLongest) return false;
  if (name.front() == ' ' || name.back() == ' ') return false;
  for (char c : name)
    if (!nameCharacter(c)) return false;
  return true;
}

std::string typedInto(std::string_view current, std::string_view typed) {
  std::string out;
  for (char c : current)
    if (nameCharacter(c) && out.size() < kNameLongest) out += c;
  for (char c : typed)
    if (nameCharacter(c) && out.size() < kNameLongest) out += c;
  return out;
}

std::string suggestedName(std::string_view deviceId) {
  // FNV-1a: the same device is offered the same name at every launch.
  std::uint32_t h = 2166136261u;
  for (char c : deviceId) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  std::string digits = std::to_string(h % 10000);
  // The remainder has one to four digits, so the count of zeros is never negative: 42 becomes
  // "0042", and "RUNNER0042", at 10 characters, passes validName.
  digits.insert(0, 4 - digits.size(), '0');
  return "RUNNER" + digits;
}

std::string nameOrSuggestion(std::string_view stored, std::string_view deviceId) {
  return validName(stored) ? std::string(stored) : suggestedName(deviceId);
}

}  // namespace social
