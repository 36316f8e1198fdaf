// The entry algorithms in the browser: MD5 and DES-CBC from node-forge (the page loads its
// bundle before the game), Base64 from the browser's atob/btoa, UTF-8 and UTF-16 from its text
// codecs. The stored form matches the desktop's byte for byte; the web tests compare the two.
#include "persistence/entry_crypto.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>

namespace persistence::crypto {

namespace {

// Every call returns malloc'd bytes and their count (or a null pointer).
// clang-format off
EM_JS(unsigned char*, spudrun_md5, (const unsigned char* bytes, int length, int* size), {
  const md = forge.md.md5.create();
  md.update(String.fromCharCode.apply(null, HEAPU8.subarray(bytes, bytes + length)));
  const digest = md.digest().getBytes();
  const out = _malloc(digest.length);
  for (let i = 0; i < digest.length; ++i) HEAPU8[out + i] = digest.charCodeAt(i);
  HEAP32[size >> 2] = digest.length;
  return out;
});
// clang-format on

// clang-format off
EM_JS(unsigned char*, spudrun_des_cbc,
      (bool encrypt, const unsigned char* key, const unsigned char* iv, const unsigned char* bytes,
       int length, int* size),
      {
        const binary = function(at, n) {
          let s = "";
          for (let i = 0; i < n; ++i) s += String.fromCharCode(HEAPU8[at + i]);
          return s;
        };
        const cipher = encrypt ? forge.cipher.createCipher("DES-CBC", binary(key, 8))
                               : forge.cipher.createDecipher("DES-CBC", binary(key, 8));
        cipher.start({iv : binary(iv, 8)});
        cipher.update(forge.util.createBuffer(binary(bytes, length)));
        // Whole blocks in, whole blocks out: the padding is the caller's.
        cipher.finish(function() { return true; });
        const result = cipher.output.getBytes();
        const out = _malloc(Math.max(1, result.length));
        for (let i = 0; i < result.length; ++i) HEAPU8[out + i] = result.charCodeAt(i);
        HEAP32[size >> 2] = result.length;
        return out;
      });
// clang-format on

// clang-format off
EM_JS(unsigned char*, spudrun_base64,
      (bool encode, const unsigned char* bytes, int length, int* size), {
        let result;
        try {
          const input = String.fromCharCode.apply(null, HEAPU8.subarray(bytes, bytes + length));
          result = encode ? btoa(input) : atob(input);
        } catch (e) {
          return 0;
        }
        const out = _malloc(Math.max(1, result.length));
        for (let i = 0; i < result.length; ++i) HEAPU8[out + i] = result.charCodeAt(i);
        HEAP32[size >> 2] = result.length;
        return out;
      });
// clang-format on

// UTF-8 bytes to UTF-16 code units (two bytes each, host order); invalid sequences become U+FFFD
// and a byte-order mark stays, as ICU does.
// clang-format off
EM_JS(unsigned char*, spudrun_utf16_from_utf8, (const unsigned char* bytes, int length, int* size),
      {
        const text = new TextDecoder("utf-8", {ignoreBOM : true})
                         .decode(HEAPU8.subarray(bytes, bytes + length));
        const out = _malloc(Math.max(2, 2 * text.length));
        for (let i = 0; i < text.length; ++i) HEAPU16[(out >> 1) + i] = text.charCodeAt(i);
        HEAP32[size >> 2] = text.length;
        return out;
      });
// clang-format on

// UTF-16 code units to UTF-8 bytes; null for an unpaired surrogate.
// clang-format off
EM_JS(unsigned char*, spudrun_utf8_from_utf16, (const unsigned char* units, int count, int* size), {
  let text = "";
  for (let i = 0; i < count; ++i) {
    const u = HEAPU16[(units >> 1) + i];
    if (u >= 0xD800 && u <= 0xDBFF) {
      const next = i + 1 < count ? HEAPU16[(units >> 1) + i + 1] : 0;
      if (next < 0xDC00 || next > 0xDFFF) return 0;
      text += String.fromCharCode(u, next);
      ++i;
      continue;
    }
    if (u >= 0xDC00 && u <= 0xDFFF) return 0;
    text += String.fromCharCode(u);
  }
  const encoded = new TextEncoder().encode(text);
  const out = _malloc(Math.max(1, encoded.length));
  HEAPU8.set(encoded, out);
  HEAP32[size >> 2] = encoded.length;
  return out;
});
// clang-format on

using Bytes = std::unique_ptr<unsigned char, decltype(&std::free)>;

Bytes owned(unsigned char* p) { return Bytes(p, &std::free); }

const unsigned char* data(std::string_view s) {
  return reinterpret_cast<const unsigned char*>(s.data());
}

}  // namespace

std::array<std::uint8_t, 16> md5(std::string_view bytes) {
  int size = 0;
  auto digest = owned(spudrun_md5(data(bytes), static_cast<int>(bytes.size()), &size));
  std::array<std::uint8_t, 16> out{};
  if (digest && size == 16) std::copy(digest.get(), digest.get() + 16, out.begin());
  return out;
}

namespace {

std::vector<std::uint8_t> desCbc(bool encrypt, const DesKey& key, const DesKey& iv,
                                 std::span<const std::uint8_t> in) {
  int size = 0;
  auto out = owned(spudrun_des_cbc(encrypt, key.data(), iv.data(), in.data(),
                                   static_cast<int>(in.size()), &size));
  if (!out) return {};
  return std::vector<std::uint8_t>(out.get(), out.get() + size);
}

}  // namespace

std::vector<std::uint8_t> desCbcEncrypt(const DesKey& key, const DesKey& iv,
                                        std::span<const std::uint8_t> plain) {
  return desCbc(true, key, iv, plain);
}

std::vector<std::uint8_t> desCbcDecrypt(const DesKey& key, const DesKey& iv,
                                        std::span<const std::uint8_t> sealed) {
  return desCbc(false, key, iv, sealed);
}

std::string base64Encode(std::span<const std::uint8_t> bytes) {
  int size = 0;
  auto out = owned(spudrun_base64(true, bytes.data(), static_cast<int>(bytes.size()), &size));
  return out ? std::string(reinterpret_cast<const char*>(out.get()), static_cast<std::size_t>(size))
             : std::string();
}

std::optional<std::vector<std::uint8_t>> base64Decode(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  int size = 0;
  auto out = owned(spudrun_base64(false, data(text), static_cast<int>(text.size()), &size));
  if (!out) return std::nullopt;
  return std::vector<std::uint8_t>(out.get(), out.get() + size);
}

std::u16string utf16FromUtf8(std::string_view utf8) {
  int count = 0;
  auto out = owned(spudrun_utf16_from_utf8(data(utf8), static_cast<int>(utf8.size()), &count));
  if (!out) return {};
  const auto* units = reinterpret_cast<const char16_t*>(out.get());
  return std::u16string(units, units + count);
}

std::optional<std::string> utf8FromUtf16(std::u16string_view utf16) {
  int size = 0;
  auto out = owned(spudrun_utf8_from_utf16(reinterpret_cast<const unsigned char*>(utf16.data()),
                                           static_cast<int>(utf16.size()), &size));
  if (!out) return std::nullopt;
  return std::string(reinterpret_cast<const char*>(out.get()), static_cast<std::size_t>(size));
}

}  // namespace persistence::crypto
