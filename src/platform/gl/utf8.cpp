/*
 * Decodes in one pass: the lead byte gives the length and the first bits, and each further byte
 * adds six. E2 82 AC goes 0x2, 0x82, 0x20AC.
 */
#include "platform/gl/utf8.h"

namespace platform::gl {

namespace {

bool continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

std::u32string decodeUtf8(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      out.push_back(c);
      ++i;
      continue;
    }
    int length = 0;
    char32_t cp = 0;
    // Allowed ranges of the second byte rule out overlong forms, surrogates and > U+10FFFF.
    unsigned char lo = 0x80, hi = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
      length = 2;
      cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      length = 3;
      cp = c & 0x0F;
      if (c == 0xE0) lo = 0xA0;
      if (c == 0xED) hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      length = 4;
      cp = c & 0x07;
      if (c == 0xF0) lo = 0x90;
      if (c == 0xF4) hi = 0x8F;
    } else {
      // A stray continuation byte, or a lead that can start no valid sequence, costs one byte.
      out.push_back(kReplacementChar);
      ++i;
      continue;
    }
    std::size_t j = i + 1;
    bool ok = true;
    for (int k = 1; k < length; ++k, ++j) {
      if (j >= text.size()) {
        ok = false;
        break;
      }
      auto b = static_cast<unsigned char>(text[j]);
      bool inRange = k == 1 ? (b >= lo && b <= hi) : continuation(b);
      if (!inRange) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (b & 0x3F);
    }
    out.push_back(ok ? cp : kReplacementChar);
    // After a failure j stands on the offending byte, which is read again as a new start: E2 82 41
    // gives U+FFFD and then 'A'.
    i = j;
  }
  return out;
}

}  // namespace platform::gl
