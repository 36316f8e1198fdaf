/*
 * Moves byte strings between C++ and the browser's localStorage, and between C++ and the pending
 * text held by the page's spudrunPage object. Each byte becomes one character code from 0 to 255
 * on the way out and is masked back to a byte on the way in. The JavaScript side allocates the
 * buffers it returns with malloc, and the C++ wrappers take ownership at once and free them. A
 * null pointer means no text and becomes nullopt, which keeps it apart from an empty text.
 */
#include "platform/web/browser_storage.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>

namespace platform::web {

namespace {

// Returns a malloc'd copy of the stored bytes (length first, in the size slot), or 0.
// clang-format off
EM_JS(char*, spudrun_storage_read, (const char* name, int nameLength, int* size), {
  let text;
  try {
    // Even reaching window.localStorage can throw when the browser blocks site data, so the access
    // itself sits inside the try.
    text = window.localStorage.getItem(UTF8ToString(name, nameLength));
  } catch (e) {
    return 0;
  }
  if (text == null) return 0;
  const at = _malloc(text.length + 1);
  for (let i = 0; i < text.length; ++i) HEAPU8[at + i] = text.charCodeAt(i) & 0xff;
  HEAP32[size >> 2] = text.length;
  return at;
});
// clang-format on

// clang-format off
EM_JS(bool, spudrun_storage_write,
      (const char* name, int nameLength, const unsigned char* bytes, int length), {
        let text = "";
        const chunk = 8192;
        for (let i = 0; i < length; i += chunk)
          text += String.fromCharCode.apply(
              null, HEAPU8.subarray(bytes + i, bytes + Math.min(length, i + chunk)));
        try {
          // setItem throws when the quota is exceeded, which reaches the caller as false.
          window.localStorage.setItem(UTF8ToString(name, nameLength), text);
          return true;
        } catch (e) {
          return false;
        }
      });
// clang-format on

// clang-format off
EM_JS(bool, spudrun_storage_allowed, (), {
  try {
    return window.localStorage != null;
  } catch (e) {
    return false;
  }
});
// clang-format on

// The names joined by newlines (names of this game hold none), malloc'd.
// clang-format off
EM_JS(char*, spudrun_storage_names, (const char* prefix, int prefixLength), {
  let names = [];
  try {
    const want = UTF8ToString(prefix, prefixLength);
    for (let i = 0; i < window.localStorage.length; ++i) {
      const name = window.localStorage.key(i);
      if (name.startsWith(want)) names.push(name);
    }
  } catch (e) {
    // A failure partway discards the names already found, so the caller sees an empty list, not a
    // partial one.
    names = [];
  }
  const text = names.join("\n");
  const size = lengthBytesUTF8(text) + 1;
  const out = _malloc(size);
  stringToUTF8(text, out, size);
  return out;
});
// clang-format on

// clang-format off
EM_JS(char*, spudrun_pending_read, (int* size), {
  const text = window.spudrunPage && window.spudrunPage.pending;
  if (text == null) return 0;
  const at = _malloc(text.length + 1);
  for (let i = 0; i < text.length; ++i) HEAPU8[at + i] = text.charCodeAt(i) & 0xff;
  HEAP32[size >> 2] = text.length;
  return at;
});
// clang-format on

// clang-format off
EM_JS(void, spudrun_pending_keep, (const unsigned char* bytes, int length), {
  let text = "";
  const chunk = 8192;
  for (let i = 0; i < length; i += chunk)
    text += String.fromCharCode.apply(
        null, HEAPU8.subarray(bytes + i, bytes + Math.min(length, i + chunk)));
  if (window.spudrunPage) window.spudrunPage.keepPending(text);
});
// clang-format on

// clang-format off
EM_JS(void, spudrun_pending_drop, (), {
  if (window.spudrunPage) window.spudrunPage.keepPending(null);
});
// clang-format on

}  // namespace

bool storageAllowed() { return spudrun_storage_allowed(); }

std::vector<std::string> storageNames(std::string_view prefix) {
  std::unique_ptr<char, decltype(&std::free)> text(
      spudrun_storage_names(prefix.data(), static_cast<int>(prefix.size())), &std::free);
  std::vector<std::string> out;
  std::string_view rest(text.get());
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    out.emplace_back(rest.substr(0, end));
    // The last name has no newline after it. Stopping here matters, since npos + 1 wraps to 0 and
    // the loop would then remove nothing and never end.
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return out;
}

std::optional<std::string> pendingRead() {
  int size = 0;
  std::unique_ptr<char, decltype(&std::free)> bytes(spudrun_pending_read(&size), &std::free);
  if (!bytes) return std::nullopt;
  // The size is needed because the buffer has no terminator and the text may hold zero bytes.
  return std::string(bytes.get(), static_cast<std::size_t>(size));
}

// The bytes are copied into a JavaScript string during the call, so the view need not outlive it.
void pendingKeep(std::string_view bytes) {
  spudrun_pending_keep(reinterpret_cast<const unsigned char*>(bytes.data()),
                       static_cast<int>(bytes.size()));
}

void pendingDrop() { spudrun_pending_drop(); }

std::optional<std::string> storageRead(std::string_view name) {
  int size = 0;
  std::unique_ptr<char, decltype(&std::free)> bytes(
      spudrun_storage_read(name.data(), static_cast<int>(name.size()), &size), &std::free);
  // An empty stored text still gets a one-byte buffer, so null here means the name is missing or
  // the read was refused.
  if (!bytes) return std::nullopt;
  return std::string(bytes.get(), static_cast<std::size_t>(size));
}

bool storageWrite(std::string_view name, std::string_view bytes) {
  return spudrun_storage_write(name.data(), static_cast<int>(name.size()),
                               reinterpret_cast<const unsigned char*>(bytes.data()),
                               static_cast<int>(bytes.size()));
}

}  // namespace platform::web
