/*
 * Writes a line to the page's console.warn, passing its length because a string_view need not end
 * in a null.
 */
#include "platform/web/browser_console.h"

#include <emscripten.h>

namespace platform::web {

namespace {

// clang-format off
EM_JS(void, spudrun_console_warn, (const char* text, int length), {
  console.warn(UTF8ToString(text, length));
});
// clang-format on

}  // namespace

void warn(std::string_view line) {
  spudrun_console_warn(line.data(), static_cast<int>(line.size()));
}

}  // namespace platform::web
