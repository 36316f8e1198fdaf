/*
 * Packs words greedily into lines of `lineChars` characters and joins them with newlines. A word
 * too long for a line is cut into pieces, and text past `maxLines` is dropped with dots at the
 * end.
 */
#include "scenes/ui/text_wrap.h"

#include <vector>

namespace scenes {

namespace {

// Characters, not bytes: a UTF-8 continuation byte adds none.
std::size_t length(std::string_view s) {
  std::size_t n = 0;
  for (char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return n;
}

// The first `chars` characters of s.
std::string_view head(std::string_view s, std::size_t chars) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    // Stops at the first byte of the next character, so a multi-byte one is never split.
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80 && n++ == chars) return s.substr(0, i);
  }
  return s;
}

}  // namespace

std::string wrapText(std::string_view text, std::size_t lineChars, std::size_t maxLines) {
  if (lineChars == 0 || maxLines == 0) return {};
  std::vector<std::string> lines(1);
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t blank = text.find_first_of(" \n", at);
    std::string_view word = text.substr(at, blank == std::string_view::npos ? blank : blank - at);
    at = blank == std::string_view::npos ? text.size() : blank + 1;
    // Adjacent blanks give an empty word, which adds nothing, so runs of spaces collapse.
    while (!word.empty()) {
      std::string& line = lines.back();
      const std::size_t need = length(word) + (line.empty() ? 0 : 1);
      if (length(line) + need <= lineChars) {
        if (!line.empty()) line += ' ';
        line += word;
        word = {};
      } else if (line.empty()) {
        // With 10 characters a line, a word of 25 becomes pieces of 10, 10 and 5.
        line = std::string(head(word, lineChars));
        // Has to precede emplace_back, which may reallocate and leave `line` dangling.
        word.remove_prefix(line.size());
        lines.emplace_back();
      } else {
        lines.emplace_back();
      }
    }
    // An explicit newline starts a line even after another, so blank lines inside the text
    // survive.
    if (blank != std::string_view::npos && text[blank] == '\n') lines.emplace_back();
  }
  while (lines.size() > 1 && lines.back().empty()) lines.pop_back();
  if (lines.size() > maxLines) {
    lines.resize(maxLines);
    std::string& last = lines.back();
    // Room for the dots: at 10 characters a line, a longer last line is cut to 7.
    const std::size_t keep = lineChars > 3 ? lineChars - 3 : 0;
    if (length(last) > keep) last = std::string(head(last, keep));
    last += "...";
  }
  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i) out += (i ? "\n" : "") + lines[i];
  return out;
}

}  // namespace scenes
