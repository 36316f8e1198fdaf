// SHA-256 of a text, as 64 lowercase hex digits: the state dump's hash, compiled into every
// build (the desktop's nettle is not in the browser's), so a run's hash reads the same
// everywhere.
#pragma once

#include <string>
#include <string_view>

namespace platform {

std::string sha256Hex(std::string_view data);

}  // namespace platform
