/*
 * Reads go to the progress store and the write goes to the preference service; each call looks its
 * target up again, so no pointer is held between calls.
 */
#include "audio/progress_access.h"

#include "persistence/progress_store.h"
#include "platform/engine.h"
#include "platform/prefs.h"

namespace audio {

bool storedHas(platform::Engine& engine, std::string_view key) {
  const auto* store = engine.globals().find<persistence::ProgressStore>();
  return store && store->hasKey(key);
}

int storedInt(platform::Engine& engine, std::string_view key) {
  const auto* store = engine.globals().find<persistence::ProgressStore>();
  return store ? store->getInt(key) : 0;
}

// Without a preference service the value is dropped silently.
void writePlainInt(platform::Engine& engine, std::string_view key, int value) {
  if (auto* prefs = engine.services().find<platform::PrefsStore>()) prefs->setInt(key, value);
}

}  // namespace audio
