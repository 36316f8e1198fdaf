// The published algorithms under the progress store's entries: MD5, DES-CBC, Base64 and the
// UTF-8 / UTF-16 conversions. The desktop takes them from nettle and ICU, the browser build from
// the browser (web/entry_crypto.cpp); both must give the same bytes, as the stored form is shared.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace persistence::crypto {

constexpr std::size_t kDesBlock = 8;
using DesKey = std::array<std::uint8_t, 8>;

std::array<std::uint8_t, 16> md5(std::string_view bytes);
// Whole blocks only: padding is the caller's.
std::vector<std::uint8_t> desCbcEncrypt(const DesKey& key, const DesKey& iv,
                                        std::span<const std::uint8_t> plain);
std::vector<std::uint8_t> desCbcDecrypt(const DesKey& key, const DesKey& iv,
                                        std::span<const std::uint8_t> sealed);
// Standard alphabet with "=" padding, no line breaks.
std::string base64Encode(std::span<const std::uint8_t> bytes);
// None unless the text is whole Base64 groups of that alphabet.
std::optional<std::vector<std::uint8_t>> base64Decode(std::string_view text);
// Invalid UTF-8 becomes U+FFFD rather than a lost value.
std::u16string utf16FromUtf8(std::string_view utf8);
// None for an unpaired surrogate.
std::optional<std::string> utf8FromUtf16(std::u16string_view utf16);

}  // namespace persistence::crypto
