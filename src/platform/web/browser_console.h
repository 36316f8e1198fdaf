// The page's console for the front end's own faults: console.warn is kept for what is wrong (the
// engine's log lines go to console.log).
#pragma once

#include <string_view>

namespace platform::web {

void warn(std::string_view line);

}  // namespace platform::web
