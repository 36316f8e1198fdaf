// Numbers in short labels: a count or score longer than its label has room for shows short
// (12.3K, 2.1M, 2.1B), cut rather than rounded, so it never reads as more than it is. What is
// stored stays exact; only the shown text is shortened (ShadowedText does it for its label).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace scenes {

// `text` as it is when it has at most `room` characters or is not a whole number; otherwise its
// leading digits with the scale's letter: K, M, B, T, Qa, Qi, ... (a thousand apart each).
std::string shortNumber(std::string_view text, std::size_t room);

}  // namespace scenes
