// Finds the interface font, DejaVu Sans Bold, among the places Linux distributions install it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform::sdl {

// The places to look, in order: each XDG data folder, then the usual system folders.
std::vector<std::filesystem::path> fontCandidates();

// The first candidate that is a readable regular file. When none is, error names the font,
// the places looked in and the Debian package that provides it.
std::optional<std::filesystem::path> locateFont(
    const std::vector<std::filesystem::path>& candidates, std::string& error);

}  // namespace platform::sdl
