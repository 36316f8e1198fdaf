// The browser preference store's stored form: a header line, then per entry a line
// "<type> <key bytes> <value bytes>" followed by the key and the value themselves and a newline,
// then "end". Type i is an int, f a float (shortest text that reads back the same), s a text;
// type r is a leaderboard row, in board order: its world as the key, "<score> <coins> <date>" as
// the value.
// Lengths make any bytes safe in keys and values; the end line tells a whole text from a cut one.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/prefs.h"

namespace platform::web {

std::string writePrefsText(const PrefsTable& table, const std::vector<LeaderRow>& leaders = {});
// None unless the text is whole and well formed; the board's rows go to `leaders` when given.
std::optional<PrefsTable> readPrefsText(std::string_view text,
                                        std::vector<LeaderRow>* leaders = nullptr);

}  // namespace platform::web
