// window.spudrun.replay(code) on the page: the same replay as `spudrun --replay`, on an engine
// of its own beside the game the page plays.
#include <emscripten.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <variant>

#include "app/replay.h"
#include "platform/core/json.h"
#include "record/run_record.h"

// Returns a malloc'd JSON text for the page to free: the outcome line's object (with
// "checkpoints" when `hashEvery` is above 0), or {"error": why, "refused": kind}.
extern "C" EMSCRIPTEN_KEEPALIVE char* spudrun_replay(const char* code, unsigned hashEvery) {
  std::string out;
  auto decoded = record::fromCode(code ? code : "");
  if (auto* err = std::get_if<record::CodeError>(&decoded)) {
    static constexpr const char* kKinds[] = {"damaged", "truncated", "oversized", "format",
                                             "game version"};
    platform::Json j = platform::Json::object();
    j["error"] = err->message;
    j["refused"] = kKinds[static_cast<int>(err->why)];
    out = j.dump();
  } else {
    const app::ReplayResult r = app::replay(std::get<record::RunRecord>(decoded),
                                            {.hashEvery = hashEvery, .afterStep = {}});
    out = app::replayLine(r.outcome);
    if (hashEvery > 0) {
      std::string points = ",\"checkpoints\":[";
      for (std::size_t i = 0; i < r.checkpoints.size(); ++i)
        points += (i ? "," : "") + std::string("{\"step\":") +
                  std::to_string(r.checkpoints[i].step) + ",\"hash\":\"" + r.checkpoints[i].hash +
                  "\"}";
      out.insert(out.size() - 1, points + "]");
    }
  }
  char* copy = static_cast<char*>(std::malloc(out.size() + 1));
  std::memcpy(copy, out.c_str(), out.size() + 1);
  return copy;
}
