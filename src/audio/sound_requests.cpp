/*
 * Holds the request list in the engine's globals and writes it out, oldest first, for the state
 * dump.
 */
#include "audio/sound_requests.h"

#include "platform/core/engine.h"

namespace audio {

SoundRequests& soundRequests(platform::Engine& engine) {
  return engine.globals().get<SoundRequests>();
}

void registerStateSections(platform::Engine& engine) {
  // The list is read when the callback runs, so the section shows the requests known at that
  // moment.
  engine.addStateSection("sounds", [](platform::Engine& e) {
    platform::Json out = platform::Json::array();
    for (const auto& r : soundRequests(e).entries) {
      platform::Json entry = platform::Json::object();
      entry["name"] = r.name;
      entry["frame"] = static_cast<unsigned long long>(r.frame);
      entry["played"] = r.played;
      out.push(std::move(entry));
    }
    return out;
  });
}

}  // namespace audio
