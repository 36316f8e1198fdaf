/*
 * Copies text to the clipboard through SDL and logs SDL's error on failure.
 */
#include "platform/sdl/sdl_clipboard.h"

#include <SDL.h>

#include <string>

#include "platform/core/log.h"

namespace platform::sdl {

bool SdlClipboard::setText(std::string_view text) {
  // SDL needs a terminating null, which a string_view need not have.
  if (SDL_SetClipboardText(std::string(text).c_str()) == 0) return true;
  log_.write(std::string("clipboard: cannot copy the text: ") + SDL_GetError());
  return false;
}

}  // namespace platform::sdl
