// The page's persistent storage (localStorage): one synchronous, atomic write per call, so one
// text under one name is either the old one or the new one, never half of each. Texts are byte
// strings (one character per byte), so any bytes survive.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::web {

std::optional<std::string> storageRead(std::string_view name);
// False when the browser refused (storage full or turned off).
bool storageWrite(std::string_view name, std::string_view bytes);
// Whether the page may use its storage at all (a browser set to keep no site data refuses it).
bool storageAllowed();
// The names stored that start with `prefix`.
std::vector<std::string> storageNames(std::string_view prefix);

// A text the storage refused, kept in the page's other storage (IndexedDB, which has a quota of
// its own) until a write gets through: the page reads it before the game starts, so the next
// visit begins from it. Keeping is in the background and may fail as well.
std::optional<std::string> pendingRead();
void pendingKeep(std::string_view bytes);
void pendingDrop();

}  // namespace platform::web
