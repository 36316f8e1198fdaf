/*
 * Produces the device identifier, preferring one derived from the machine id because it needs no
 * stored state. When the machine id file holds nothing usable, the constructor reads an identifier
 * kept in the data folder, and failing that makes a random one and tries to store it. Both routes
 * give 40 hex digits, so callers cannot tell them apart by form.
 */
#include "platform/services/device.h"

#include <nettle/hmac.h>
#include <sys/random.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <sstream>

#include "platform/core/log.h"
#include "platform/services/files.h"

namespace platform {

namespace {

// 20 bytes: as long as a SHA-1 digest, far beyond any chance of two devices meeting.
constexpr size_t kIdBytes = 20;

std::string toHex(const std::uint8_t* bytes, size_t n) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(n * 2);
  for (size_t i = 0; i < n; ++i) {
    // High half of the byte first: 0x3f becomes "3f".
    out.push_back(kDigits[bytes[i] >> 4]);
    out.push_back(kDigits[bytes[i] & 0xf]);
  }
  return out;
}

// Upper-case digits do not pass, which matches what toHex() writes.
bool isHex(std::string_view s, size_t length) {
  return s.size() == length && std::all_of(s.begin(), s.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

std::string readTrimmed(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) return {};
  std::ostringstream text;
  text << in.rdbuf();
  std::string s = text.str();
  const auto first = s.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  // Cuts from the first to the last character that is not white space, so the newline ending such
  // a file does not spoil the length check.
  return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

// A machine id is 32 hex digits; an empty or "uninitialized" file means the system has none yet.
bool usableMachineId(std::string_view id) { return isHex(id, 32) && id != std::string(32, '0'); }

std::string randomId() {
  std::array<std::uint8_t, kIdBytes> bytes{};
  size_t got = 0;
  // getrandom() may return fewer bytes than asked for, so each round goes on after those already
  // received.
  while (got < bytes.size()) {
    const ssize_t n = getrandom(bytes.data() + got, bytes.size() - got, 0);
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  return toHex(bytes.data(), bytes.size());
}

}  // namespace

// The machine id is the HMAC key and the application and user form the message, such as
// "org.spudrun.spudrun:1000". Another application or user on the same machine therefore gets
// another identifier. Changing the message format would change the identifier of every existing
// player on this route.
std::string deriveDeviceId(std::string_view machineId, std::string_view appId, unsigned userId) {
  hmac_sha256_ctx ctx;
  hmac_sha256_set_key(&ctx, machineId.size(),
                      reinterpret_cast<const std::uint8_t*>(machineId.data()));
  const std::string message = std::string(appId) + ":" + std::to_string(userId);
  hmac_sha256_update(&ctx, message.size(), reinterpret_cast<const std::uint8_t*>(message.data()));
  std::array<std::uint8_t, SHA256_DIGEST_SIZE> digest{};
  hmac_sha256_digest(&ctx, digest.size(), digest.data());
  // Keeps the first 20 of the digest's 32 bytes, which makes 40 digits.
  return toHex(digest.data(), kIdBytes);
}

DesktopDevice::DesktopDevice(const std::filesystem::path& dataDir, Log& log,
                             const std::filesystem::path& machineIdFile) {
  const std::string machineId = readTrimmed(machineIdFile);
  if (usableMachineId(machineId)) {
    id_ = deriveDeviceId(machineId, kAppId, static_cast<unsigned>(getuid()));
    return;
  }
  const std::filesystem::path kept = dataDir / kFallbackFile;
  id_ = readTrimmed(kept);
  // A missing, cut or edited file fails this check and is replaced below.
  if (isHex(id_, kIdBytes * 2)) return;

  id_ = randomId();
  std::error_code ec;
  // The error is not looked at here: without the folder the write below fails and gets logged.
  std::filesystem::create_directories(dataDir, ec);
  const std::string line = id_ + "\n";
  std::string error;
  if (writeFileAtomically(kept, {reinterpret_cast<const std::uint8_t*>(line.data()), line.size()},
                          error))
    log.write("device: no machine id; made a new device identifier in " + kept.string());
  else
    log.write("device: no machine id and cannot keep a device identifier (" + error +
              "); progress of this launch will not be found by the next");
}

}  // namespace platform
