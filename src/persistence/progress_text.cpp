/*
 * Moves progress values in and out by key name, with the key table deciding the type of each. The
 * dump walks the table, so entries outside it do not appear; setting a value looks the key up
 * there and writes only text that parses as its type.
 */
#include "persistence/progress_text.h"

#include <cmath>

#include "persistence/keys.h"
#include "persistence/whole_number.h"

namespace persistence {

platform::Json dumpProgress(const ProgressStore& store) {
  platform::Json out = platform::Json::object();
  for (const KeyInfo& k : kProgressKeys) {
    // Without this, a missing key would show up as the getter's fallback, such as 0.
    if (!store.hasKey(k.name)) continue;
    const std::string name(k.name);
    switch (k.type) {
      case KeyType::Int:
        out[name] = store.getInt(k.name);
        break;
      case KeyType::Float:
        out[name] = store.getFloat(k.name);
        break;
      case KeyType::Text:
        out[name] = store.getString(k.name);
        break;
    }
  }
  return out;
}

std::optional<std::string> setFromText(ProgressStore& store, std::string_view key,
                                       std::string_view text) {
  const std::optional<KeyInfo> info = findProgressKey(key);
  if (!info) return "'" + std::string(key) + "' is not a progress key";
  switch (info->type) {
    case KeyType::Int: {
      const std::optional<int> v = parseWhole<int>(text);
      if (!v) return std::string(key) + " needs an int, got '" + std::string(text) + "'";
      store.setInt(key, *v);
      return std::nullopt;
    }
    case KeyType::Float: {
      const std::optional<float> v = parseWhole<float>(text);
      // A nan or inf would count as unreadable when read back, so it is refused before the write.
      if (!v || !std::isfinite(*v))
        return std::string(key) + " needs a number, got '" + std::string(text) + "'";
      store.setFloat(key, *v);
      return std::nullopt;
    }
    case KeyType::Text:
      store.setString(key, text);
      return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace persistence
