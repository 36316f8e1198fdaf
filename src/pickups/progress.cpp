/*
 * Forwards reads and writes to the ProgressStore found in the engine's globals, looking it up
 * again on each call so that no pointer is kept between calls.
 */
#include "pickups/progress.h"

#include "persistence/progress_store.h"
#include "platform/engine.h"

namespace pickups {

namespace {
persistence::ProgressStore* store(platform::Engine& engine) {
  return engine.globals().find<persistence::ProgressStore>();
}
}  // namespace

bool hasStored(platform::Engine& engine, std::string_view key) {
  auto* s = store(engine);
  return s && s->hasKey(key);
}

int storedInt(platform::Engine& engine, std::string_view key) {
  auto* s = store(engine);
  // A 0 may be a stored value or the lack of a store; hasStored tells them apart.
  return s ? s->getInt(key) : 0;
}

float storedFloat(platform::Engine& engine, std::string_view key) {
  auto* s = store(engine);
  return s ? s->getFloat(key) : 0.0f;
}

void storeInt(platform::Engine& engine, std::string_view key, int value) {
  if (auto* s = store(engine)) s->setInt(key, value);
}

void storeFloat(platform::Engine& engine, std::string_view key, float value) {
  if (auto* s = store(engine)) s->setFloat(key, value);
}

}  // namespace pickups
