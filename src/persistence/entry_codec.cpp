#include "persistence/entry_codec.h"

#include <nettle/base64.h>
#include <nettle/cbc.h>
#include <nettle/md5.h>
#include <unicode/ustring.h>

#include <vector>

#include "persistence/store_settings.h"

namespace persistence {

namespace {

constexpr int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

constexpr bool isHex8Bytes(std::string_view hex) {
  if (hex.size() != 16) return false;
  for (char c : hex)
    if (hexValue(c) < 0) return false;
  return true;
}

static_assert(isHex8Bytes(build::kKeyHex), "SPUDRUN_STORE_KEY must be 16 hex digits");
static_assert(isHex8Bytes(build::kIvHex), "SPUDRUN_STORE_IV must be 16 hex digits");

std::array<std::uint8_t, 8> bytesOf(std::string_view hex) {
  std::array<std::uint8_t, 8> out{};
  for (size_t i = 0; i < out.size(); ++i)
    out[i] = static_cast<std::uint8_t>(hexValue(hex[2 * i]) << 4 | hexValue(hex[2 * i + 1]));
  return out;
}

}  // namespace

StoreSettings StoreSettings::fromBuild() {
  return *fromHex(build::kPassPhrase, build::kKeyHex, build::kIvHex);
}

std::optional<StoreSettings> StoreSettings::fromHex(std::string_view passPhrase,
                                                    std::string_view keyHex,
                                                    std::string_view ivHex) {
  if (!isHex8Bytes(keyHex) || !isHex8Bytes(ivHex)) return std::nullopt;
  return StoreSettings{std::string(passPhrase), bytesOf(keyHex), bytesOf(ivHex)};
}

EntryCodec::EntryCodec(StoreSettings settings, std::string deviceId)
    : settings_(std::move(settings)), deviceId_(std::move(deviceId)) {
  // The return value only flags weak keys; they still encrypt, and the build chose the key.
  des_set_key(&cipher_, settings_.key.data());
}

std::string EntryCodec::entryName(std::string_view key) const {
  md5_ctx ctx;
  md5_init(&ctx);
  md5_update(&ctx, key.size(), reinterpret_cast<const std::uint8_t*>(key.data()));
  md5_update(&ctx, settings_.passPhrase.size(),
             reinterpret_cast<const std::uint8_t*>(settings_.passPhrase.data()));
  md5_update(&ctx, deviceId_.size(), reinterpret_cast<const std::uint8_t*>(deviceId_.data()));
  std::uint8_t digest[MD5_DIGEST_SIZE];
  md5_digest(&ctx, sizeof digest, digest);
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string name(2 * MD5_DIGEST_SIZE, '0');
  for (size_t i = 0; i < MD5_DIGEST_SIZE; ++i) {
    name[2 * i] = kDigits[digest[i] >> 4];
    name[2 * i + 1] = kDigits[digest[i] & 0xf];
  }
  return name;
}

std::string EntryCodec::encrypt(std::string_view text) const {
  // UTF-16 never needs more code units than UTF-8 has bytes.
  std::vector<UChar> units(text.size() + 1);
  int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  // Invalid UTF-8 becomes U+FFFD rather than a lost value.
  u_strFromUTF8WithSub(units.data(), static_cast<int32_t>(units.size()), &length, text.data(),
                       static_cast<int32_t>(text.size()), 0xFFFD, nullptr, &status);
  if (U_FAILURE(status)) length = 0;

  const size_t bytes = 2 * static_cast<size_t>(length);
  const size_t pad = DES_BLOCK_SIZE - bytes % DES_BLOCK_SIZE;  // 1..8, a whole block when aligned
  std::vector<std::uint8_t> plain(bytes + pad, static_cast<std::uint8_t>(pad));
  for (int32_t i = 0; i < length; ++i) {
    plain[2 * i] = static_cast<std::uint8_t>(units[i] & 0xff);
    plain[2 * i + 1] = static_cast<std::uint8_t>(units[i] >> 8);
  }
  std::vector<std::uint8_t> sealed(plain.size());
  std::array<std::uint8_t, 8> iv = settings_.iv;
  cbc_encrypt(&cipher_, reinterpret_cast<nettle_cipher_func*>(des_encrypt), DES_BLOCK_SIZE,
              iv.data(), plain.size(), sealed.data(), plain.data());

  std::string out(BASE64_ENCODE_RAW_LENGTH(sealed.size()), '=');
  base64_encode_raw(out.data(), sealed.size(), sealed.data());
  return out;
}

std::optional<std::string> EntryCodec::decrypt(std::string_view stored) const {
  if (stored.empty() || stored.size() % 4 != 0) return std::nullopt;
  std::vector<std::uint8_t> sealed(BASE64_DECODE_LENGTH(stored.size()));
  base64_decode_ctx b64;
  base64_decode_init(&b64);
  size_t sealedLength = sealed.size();
  if (!base64_decode_update(&b64, &sealedLength, sealed.data(), stored.size(), stored.data()) ||
      !base64_decode_final(&b64))
    return std::nullopt;
  if (sealedLength == 0 || sealedLength % DES_BLOCK_SIZE != 0) return std::nullopt;

  std::vector<std::uint8_t> plain(sealedLength);
  std::array<std::uint8_t, 8> iv = settings_.iv;
  cbc_decrypt(&cipher_, reinterpret_cast<nettle_cipher_func*>(des_decrypt), DES_BLOCK_SIZE,
              iv.data(), sealedLength, plain.data(), sealed.data());

  // PKCS#7: the last byte says how many bytes of that same value end the text.
  const std::uint8_t pad = plain.back();
  if (pad == 0 || pad > DES_BLOCK_SIZE) return std::nullopt;
  for (size_t i = sealedLength - pad; i < sealedLength; ++i)
    if (plain[i] != pad) return std::nullopt;
  const size_t bytes = sealedLength - pad;
  if (bytes % 2 != 0) return std::nullopt;

  std::vector<UChar> units(bytes / 2);
  for (size_t i = 0; i < units.size(); ++i)
    units[i] = static_cast<UChar>(plain[2 * i] | plain[2 * i + 1] << 8);
  // Three UTF-8 bytes at most per UTF-16 unit.
  std::string text(units.size() * 3, '\0');
  int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strToUTF8(text.data(), static_cast<int32_t>(text.size()), &length, units.data(),
              static_cast<int32_t>(units.size()), &status);
  if (U_FAILURE(status)) return std::nullopt;
  text.resize(static_cast<size_t>(length));
  return text;
}

}  // namespace persistence
