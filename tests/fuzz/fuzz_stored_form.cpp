// The progress store's stored form, as a damaged or hostile file hands it over: any text under a
// key's entry name. Decoding never crashes; what decodes encodes and decodes back to itself; a
// read gives either the value or the caller's fallback; and the first write over the entry keeps
// the stored text aside when it cannot be read.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "persistence/entry_codec.h"
#include "persistence/progress_store.h"
#include "platform/core/log.h"
#include "platform/services/prefs.h"

using persistence::ProgressStore;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string stored(reinterpret_cast<const char*>(data), size);
  platform::MemoryPrefs prefs;
  platform::Log log;
  log.setEcho(false);
  ProgressStore store(prefs, log, "fuzz-device");

  const std::optional<std::string> text = store.codec().decrypt(stored);
  if (text && store.codec().decrypt(store.codec().encrypt(*text)) != text) std::abort();

  const std::string name = store.codec().entryName("HighScore");
  prefs.setString(name, stored);
  const float best = store.getFloat("HighScore", -1.0f);
  if (!std::isfinite(best)) std::abort();
  const bool readable = best == store.getFloat("HighScore", -2.0f);
  const int asInt = store.getInt("HighScore", -7);
  if (!text && (best != -1.0f || asInt != -7)) std::abort();
  if (store.getString("HighScore", "fallback") != text.value_or("fallback")) std::abort();

  store.setFloat("HighScore", 12.5f);
  if (store.getFloat("HighScore") != 12.5f) std::abort();
  const bool kept = prefs.hasKey(std::string(ProgressStore::kUnreadablePrefix) + name);
  if (kept == readable) std::abort();
  return 0;
}
