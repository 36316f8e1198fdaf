/*
 * Adds up the startup phases and formats them as one line, the total first and each phase after it
 * in brackets.
 */
#include "platform/sdl/startup_times.h"

#include <cstdio>
#include <utility>

namespace platform::sdl {

double StartupTimes::total() const {
  return window + setup + renderer + sound + events + scene + frame + present;
}

std::string StartupTimes::line() const {
  // Holds the same eight fields that total() adds, so the listed times account for the total apart
  // from rounding.
  const std::pair<const char*, double> phases[] = {
      {"window", window}, {"setup", setup}, {"renderer", renderer}, {"sound", sound},
      {"events", events}, {"scene", scene}, {"first frame", frame}, {"present", present}};
  char buf[64];
  std::snprintf(buf, sizeof buf, "start: first frame shown after %.1f ms (", total());
  std::string out = buf;
  // Empty for the first phase only, so no comma follows the bracket.
  const char* separator = "";
  for (const auto& [name, ms] : phases) {
    std::snprintf(buf, sizeof buf, "%s%s %.1f ms", separator, name, ms);
    out += buf;
    separator = ", ";
  }
  return out + ")";
}

}  // namespace platform::sdl
