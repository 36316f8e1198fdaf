// The browser preference store's stored form: a header line, then per entry a line
// "<type> <key bytes> <value bytes>" followed by the key and the value themselves and a newline,
// then "end". Type i is an int, f a float (shortest text that reads back the same), s a text.
// Lengths make any bytes safe in keys and values; the end line tells a whole text from a cut one.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/prefs.h"

namespace platform::web {

std::string writePrefsText(const PrefsTable& table);
// None unless the text is whole and well formed.
std::optional<PrefsTable> readPrefsText(std::string_view text);

}  // namespace platform::web
