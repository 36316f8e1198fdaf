#include "platform/sdl/message_box.h"

#include <SDL.h>

namespace platform::sdl {

void showErrorBox(const std::string& title, const std::string& message) {
  // SDL opens the box on its own, before or without SDL_Init; it fails quietly when it cannot.
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr);
}

}  // namespace platform::sdl
