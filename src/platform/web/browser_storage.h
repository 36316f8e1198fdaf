// The page's persistent storage (localStorage): one synchronous, atomic write per call, so one
// text under one name is either the old one or the new one, never half of each. Texts are byte
// strings (one character per byte), so any bytes survive.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform::web {

std::optional<std::string> storageRead(std::string_view name);
// False when the browser refused (storage full or turned off).
bool storageWrite(std::string_view name, std::string_view bytes);

}  // namespace platform::web
