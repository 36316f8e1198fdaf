// Breaks a text into lines at blanks for labels, which do not wrap by themselves.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace scenes {

// Lines of at most `lineChars` characters (a longer word is cut), joined by '\n'; past `maxLines`
// the last line ends in "...".
std::string wrapText(std::string_view text, std::size_t lineChars, std::size_t maxLines);

}  // namespace scenes
