// The disguise of progress entries: names hashed with the pass phrase and the device, values
// encrypted. This is a file format; entries written by earlier builds must still read.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace persistence {

struct StoreSettings {
  std::string passPhrase;
  std::array<std::uint8_t, 8> key{};
  std::array<std::uint8_t, 8> iv{};

  // The settings this program was built with.
  static StoreSettings fromBuild();
  // None unless both key and iv are exactly 16 hex digits.
  static std::optional<StoreSettings> fromHex(std::string_view passPhrase, std::string_view keyHex,
                                              std::string_view ivHex);
};

class EntryCodec {
 public:
  EntryCodec(StoreSettings settings, std::string deviceId);

  // MD5 of the UTF-8 bytes of key + pass phrase + device id, as 32 lower-case hex digits.
  std::string entryName(std::string_view key) const;
  // UTF-8 text -> UTF-16LE -> DES-CBC with PKCS#7 padding -> standard Base64.
  std::string encrypt(std::string_view text) const;
  // The reverse; none when the stored text is not Base64, does not decrypt and unpad, or is not
  // UTF-16.
  std::optional<std::string> decrypt(std::string_view stored) const;

  const std::string& deviceId() const { return deviceId_; }

 private:
  StoreSettings settings_;
  std::string deviceId_;
};

}  // namespace persistence
