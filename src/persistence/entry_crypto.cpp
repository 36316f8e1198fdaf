// The entry algorithms through nettle and ICU.
#include "persistence/entry_crypto.h"

#include <nettle/base64.h>
#include <nettle/cbc.h>
#include <nettle/des.h>
#include <nettle/md5.h>
#include <unicode/ustring.h>

namespace persistence::crypto {

std::array<std::uint8_t, 16> md5(std::string_view bytes) {
  md5_ctx ctx;
  md5_init(&ctx);
  md5_update(&ctx, bytes.size(), reinterpret_cast<const std::uint8_t*>(bytes.data()));
  std::array<std::uint8_t, 16> digest{};
  md5_digest(&ctx, digest.size(), digest.data());
  return digest;
}

namespace {

// Encryption and decryption share this one key schedule; only the block function passed to the CBC
// call differs.
des_ctx cipherFor(const DesKey& key) {
  des_ctx cipher{};
  // The return value only flags weak keys; they still encrypt, and the build chose the key.
  des_set_key(&cipher, key.data());
  return cipher;
}

}  // namespace

std::vector<std::uint8_t> desCbcEncrypt(const DesKey& key, const DesKey& iv,
                                        std::span<const std::uint8_t> plain) {
  const des_ctx cipher = cipherFor(key);
  std::vector<std::uint8_t> sealed(plain.size());
  // CBC overwrites its chaining block as it goes, so it works on a copy and the caller's iv stays
  // the same for the next entry.
  DesKey chain = iv;
  cbc_encrypt(&cipher, reinterpret_cast<nettle_cipher_func*>(des_encrypt), DES_BLOCK_SIZE,
              chain.data(), plain.size(), sealed.data(), plain.data());
  return sealed;
}

std::vector<std::uint8_t> desCbcDecrypt(const DesKey& key, const DesKey& iv,
                                        std::span<const std::uint8_t> sealed) {
  const des_ctx cipher = cipherFor(key);
  std::vector<std::uint8_t> plain(sealed.size());
  DesKey chain = iv;
  cbc_decrypt(&cipher, reinterpret_cast<nettle_cipher_func*>(des_decrypt), DES_BLOCK_SIZE,
              chain.data(), sealed.size(), plain.data(), sealed.data());
  return plain;
}

std::string base64Encode(std::span<const std::uint8_t> bytes) {
  // Every started group of three bytes takes four characters: one 8-byte block gives 12, the last
  // of them "=".
  std::string out(BASE64_ENCODE_RAW_LENGTH(bytes.size()), '=');
  base64_encode_raw(out.data(), bytes.size(), bytes.data());
  return out;
}

std::optional<std::vector<std::uint8_t>> base64Decode(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  // This is an upper bound, and the decoder reports through length how much it really wrote.
  // Twelve characters reserve 9 bytes, but with one "=" at the end only 8 are filled, so the
  // resize below must stay or a stray byte would break the whole-block check in decrypt.
  std::vector<std::uint8_t> bytes(BASE64_DECODE_LENGTH(text.size()));
  base64_decode_ctx b64;
  base64_decode_init(&b64);
  size_t length = bytes.size();
  if (!base64_decode_update(&b64, &length, bytes.data(), text.size(), text.data()) ||
      !base64_decode_final(&b64))
    return std::nullopt;
  bytes.resize(length);
  return bytes;
}

std::u16string utf16FromUtf8(std::string_view utf8) {
  // UTF-16 never needs more code units than UTF-8 has bytes.
  std::u16string units(utf8.size() + 1, u'\0');
  int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strFromUTF8WithSub(units.data(), static_cast<int32_t>(units.size()), &length, utf8.data(),
                       static_cast<int32_t>(utf8.size()), 0xFFFD, nullptr, &status);
  // A failed conversion gives an empty string, as this function has no way to report an error.
  if (U_FAILURE(status)) length = 0;
  // Drops the unused tail, including the spare unit that leaves room for ICU's terminating null.
  units.resize(static_cast<size_t>(length));
  return units;
}

std::optional<std::string> utf8FromUtf16(std::u16string_view utf16) {
  // Three UTF-8 bytes at most per UTF-16 unit.
  std::string text(utf16.size() * 3, '\0');
  int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strToUTF8(text.data(), static_cast<int32_t>(text.size()), &length, utf16.data(),
              static_cast<int32_t>(utf16.size()), &status);
  // An unpaired surrogate ends here. Text that fills the buffer exactly, such as a single unit of
  // three bytes, only raises ICU's warning about the missing terminator, which U_FAILURE does not
  // count.
  if (U_FAILURE(status)) return std::nullopt;
  text.resize(static_cast<size_t>(length));
  return text;
}

}  // namespace persistence::crypto
