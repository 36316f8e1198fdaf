// The name the world board shows: 3 to 12 characters that every keyboard, pad and phone can
// type and every font draws (letters, digits, a blank and "-_."), with no blank at either end.
// The service takes more than this; a name it could refuse would cost every run sent under it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace social {

inline constexpr std::size_t kNameShortest = 3;
inline constexpr std::size_t kNameLongest = 12;

bool nameCharacter(char c);
bool validName(std::string_view name);
// `current` with what was typed added, keeping only name characters, up to the longest name.
std::string typedInto(std::string_view current, std::string_view typed);
// A name offered until the player picks one: "RUNNER" and four digits from the device's id.
std::string suggestedName(std::string_view deviceId);
// The stored name, or the suggestion when none is stored or it is not a name.
std::string nameOrSuggestion(std::string_view stored, std::string_view deviceId);

}  // namespace social
