// The floor under the game's cold start: a bare SDL program that opens the same window and GL
// context as the game, clears it and shows it, with nothing else linked. It prints its phases
// in the game's own "start:" form, so bench_start_window times both the same way.
#include <SDL.h>
#include <SDL_opengl.h>

#include <chrono>
#include <cstdio>

namespace {

using Clock = std::chrono::steady_clock;

double since(Clock::time_point& mark) {
  const Clock::time_point now = Clock::now();
  const double ms = std::chrono::duration<double, std::milli>(now - mark).count();
  mark = now;
  return ms;
}

}  // namespace

int main(int, char**) {
  Clock::time_point mark = Clock::now();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "bare_start: %s\n", SDL_GetError());
    return 1;
  }
  const double video = since(mark);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_Window* window =
      SDL_CreateWindow("bare_start", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                       SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  const double created = since(mark);
  SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
  if (!context) {
    std::fprintf(stderr, "bare_start: %s\n", SDL_GetError());
    return 1;
  }
  const double made = since(mark);
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
  }
  glClearColor(0.4f, 0.7f, 0.9f, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  SDL_GL_SwapWindow(window);
  const double shown = since(mark);
  std::fprintf(stderr,
               "start: first frame shown after %.1f ms (video %.1f ms, window %.1f ms, "
               "context %.1f ms, first frame %.1f ms)\n",
               video + created + made + shown, video, created, made, shown);
  // Stays up until the launcher ends it, as the game does.
  while (SDL_WaitEvent(&event) && event.type != SDL_QUIT) {
  }
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
