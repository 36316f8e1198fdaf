/*
 * Turns a progress key and its value into the name and text of a stored entry, and turns stored
 * text back into the value. Settings become an 8-byte key and iv only after both hex strings pass
 * the digit check. The name is a one-way hash, so a key cannot be got back from it. The two value
 * methods mirror each other step by step and must change together, or entries already stored stop
 * reading.
 */
#include "persistence/entry_codec.h"

#include <vector>

#include "persistence/entry_crypto.h"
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
  // Two digits make a byte, high half first: "a3" gives 10 << 4 | 3 = 163. The digits must be
  // checked beforehand, as a -1 from hexValue goes unnoticed here.
  for (size_t i = 0; i < out.size(); ++i)
    out[i] = static_cast<std::uint8_t>(hexValue(hex[2 * i]) << 4 | hexValue(hex[2 * i + 1]));
  return out;
}

}  // namespace

StoreSettings StoreSettings::fromBuild() {
  // fromHex cannot return none here: the static_asserts above stop the build on strings it would
  // refuse.
  return *fromHex(build::kPassPhrase, build::kKeyHex, build::kIvHex);
}

std::optional<StoreSettings> StoreSettings::fromHex(std::string_view passPhrase,
                                                    std::string_view keyHex,
                                                    std::string_view ivHex) {
  if (!isHex8Bytes(keyHex) || !isHex8Bytes(ivHex)) return std::nullopt;
  return StoreSettings{std::string(passPhrase), bytesOf(keyHex), bytesOf(ivHex)};
}

EntryCodec::EntryCodec(StoreSettings settings, std::string deviceId)
    : settings_(std::move(settings)), deviceId_(std::move(deviceId)) {}

std::string EntryCodec::entryName(std::string_view key) const {
  std::string input;
  input.reserve(key.size() + settings_.passPhrase.size() + deviceId_.size());
  // The three parts are joined in this order with no separator; another order would give every
  // entry a new name.
  input.append(key).append(settings_.passPhrase).append(deviceId_);
  const auto digest = crypto::md5(input);
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string name(2 * digest.size(), '0');
  for (size_t i = 0; i < digest.size(); ++i) {
    name[2 * i] = kDigits[digest[i] >> 4];
    name[2 * i + 1] = kDigits[digest[i] & 0xf];
  }
  return name;
}

std::string EntryCodec::encrypt(std::string_view text) const {
  const std::u16string units = crypto::utf16FromUtf8(text);
  const size_t bytes = 2 * units.size();
  const size_t pad =
      crypto::kDesBlock - bytes % crypto::kDesBlock;  // 1..8, a whole block when aligned
  // The vector starts out filled with the pad value, so the loop overwrites only the text and the
  // tail is already padding. "-5" is 4 bytes and gets four bytes of 4; four units fill a block and
  // get eight bytes of 8.
  std::vector<std::uint8_t> plain(bytes + pad, static_cast<std::uint8_t>(pad));
  for (size_t i = 0; i < units.size(); ++i) {
    plain[2 * i] = static_cast<std::uint8_t>(units[i] & 0xff);
    plain[2 * i + 1] = static_cast<std::uint8_t>(units[i] >> 8);
  }
  return crypto::base64Encode(crypto::desCbcEncrypt(settings_.key, settings_.iv, plain));
}

std::optional<std::string> EntryCodec::decrypt(std::string_view stored) const {
  if (stored.empty()) return std::nullopt;
  const auto sealed = crypto::base64Decode(stored);
  // An empty result has to stop here, because plain.back() below needs at least one byte.
  if (!sealed || sealed->empty() || sealed->size() % crypto::kDesBlock != 0) return std::nullopt;
  const std::vector<std::uint8_t> plain =
      crypto::desCbcDecrypt(settings_.key, settings_.iv, *sealed);

  // PKCS#7: the last byte says how many bytes of that same value end the text.
  const std::uint8_t pad = plain.back();
  // With pad at most 8 and plain at least one block long, the subtractions below cannot wrap.
  if (pad == 0 || pad > crypto::kDesBlock) return std::nullopt;
  for (size_t i = plain.size() - pad; i < plain.size(); ++i)
    if (plain[i] != pad) return std::nullopt;
  const size_t bytes = plain.size() - pad;
  if (bytes % 2 != 0) return std::nullopt;

  std::u16string units(bytes / 2, u'\0');
  for (size_t i = 0; i < units.size(); ++i)
    units[i] = static_cast<char16_t>(plain[2 * i] | plain[2 * i + 1] << 8);
  return crypto::utf8FromUtf16(units);
}

}  // namespace persistence
