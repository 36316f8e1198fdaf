/*
 * Settles the identifier once, in the constructor: a well-formed stored one is kept, and anything
 * else is replaced by a new one, which is set before it is stored and so works even if the write
 * fails.
 */
#include "platform/web/browser_device.h"

#include <emscripten.h>

#include <algorithm>

#include "platform/web/browser_storage.h"

namespace platform::web {

namespace {

// clang-format off
EM_JS(void, spudrun_random_bytes, (unsigned char* out, int count),
      { crypto.getRandomValues(HEAPU8.subarray(out, out + count)); });
// clang-format on

bool usable(const std::string& id) {
  return id.size() == 40 && std::all_of(id.begin(), id.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

}  // namespace

BrowserDevice::BrowserDevice(Log& log) {
  if (auto stored = storageRead(kStorageName); stored && usable(*stored)) {
    id_ = *stored;
    return;
  }
  unsigned char bytes[20];
  spudrun_random_bytes(bytes, sizeof bytes);
  static constexpr char kDigits[] = "0123456789abcdef";
  for (unsigned char b : bytes) {
    // High half first: 0x3f adds "3" and then "f", so 20 bytes make the 40 digits usable()
    // expects.
    id_ += kDigits[b >> 4];
    id_ += kDigits[b & 0xf];
  }
  if (!storageWrite(kStorageName, id_))
    log.write("device: the browser refused to keep the device id; progress lasts this visit only");
}

}  // namespace platform::web
