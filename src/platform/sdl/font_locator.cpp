/*
 * Pairs every data folder with every subfolder to make candidate paths, then probes them in order,
 * so a font in an earlier folder wins. Building the list reads just the environment; only the
 * probing touches the disk. A failed search prints the same list it was given.
 */
#include "platform/sdl/font_locator.h"

#include <cstdlib>
#include <fstream>
#include <string_view>
#include <system_error>

namespace platform::sdl {

namespace {

constexpr std::string_view kFontFile = "DejaVuSans-Bold.ttf";
// Debian and Ubuntu, Fedora, Arch, then a local install.
constexpr std::string_view kSubfolders[] = {"fonts/truetype/dejavu", "fonts/dejavu-sans-fonts",
                                            "fonts/TTF", "fonts/dejavu"};

std::vector<std::filesystem::path> dataFolders() {
  std::vector<std::filesystem::path> out;
  const char* env = std::getenv("XDG_DATA_DIRS");
  std::string_view dirs = env && *env ? env : "/usr/local/share:/usr/share";
  // With "/a::b:/c" the parts are "/a", "", "b" and "/c"; only the first and last are kept.
  while (!dirs.empty()) {
    auto colon = dirs.find(':');
    auto part = dirs.substr(0, colon);
    // Relative entries are invalid in XDG_DATA_DIRS; skipping them keeps the working folder out.
    if (!part.empty() && part.front() == '/') out.emplace_back(part);
    if (colon == std::string_view::npos) break;
    dirs.remove_prefix(colon + 1);
  }
  // Added at the end, so folders the environment names rank first. Paths compare as written:
  // "/usr/share/" counts as different and is merely probed twice.
  for (const char* fixed : {"/usr/share", "/usr/local/share"}) {
    bool seen = false;
    for (const auto& d : out) seen = seen || d == fixed;
    if (!seen) out.emplace_back(fixed);
  }
  return out;
}

}  // namespace

std::vector<std::filesystem::path> fontCandidates() {
  std::vector<std::filesystem::path> out;
  for (const auto& dir : dataFolders())
    for (std::string_view sub : kSubfolders) out.push_back(dir / sub / kFontFile);
  return out;
}

std::optional<std::filesystem::path> locateFont(
    const std::vector<std::filesystem::path>& candidates, std::string& error) {
  for (const auto& path : candidates) {
    std::error_code ec;
    // The error_code overload keeps an unreadable folder from throwing; it counts as no match.
    if (!std::filesystem::is_regular_file(path, ec)) continue;
    // Opening the file tests read permission, which its type does not show.
    if (std::ifstream(path, std::ios::binary).good()) return path;
  }
  error = "spudrun: the interface font DejaVu Sans Bold (" + std::string(kFontFile) +
          ") was not found; install the Debian package fonts-dejavu-core. Looked in:";
  for (const auto& path : candidates) error += " " + path.string();
  return std::nullopt;
}

}  // namespace platform::sdl
