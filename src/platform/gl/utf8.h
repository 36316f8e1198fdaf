// UTF-8 to code points for text drawing. Labels show whatever the game and the device's
// language put in them, so broken bytes become U+FFFD instead of being trusted.
#pragma once

#include <string>
#include <string_view>

namespace platform::gl {

inline constexpr char32_t kReplacementChar = 0xFFFD;

// Overlong forms, surrogates, values past U+10FFFF and cut-off sequences each decode as one
// U+FFFD per maximal bad subpart, as Unicode recommends.
std::u32string decodeUtf8(std::string_view text);

}  // namespace platform::gl
