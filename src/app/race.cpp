/*
 * Turns run codes into ghosts and passes each ended run on. A code is decoded, replayed in an
 * engine of its own and sampled step by step into a ghost. When a live run ends, the recorder's
 * callback keeps its files, updates the last and best codes in the engine's Races and submits the
 * result. enableRaces may fill the best code from disk beforehand.
 */
#include "app/race.h"

#include <algorithm>

#include "app/online.h"
#include "app/replay.h"
#include "app/run_files.h"
#include "flow/character_table.h"
#include "names/tags.h"
#include "platform/core/engine.h"
#include "platform/systems/animation.h"
#include "run/run_state.h"

namespace app {

namespace {

// The best score of this engine's session, for a program without a data folder.
struct SessionBest {
  // Empty until a first run ends, so that run is the best even with a score of 0.
  std::optional<int> score;
};

// Steps store a byte instead of a clip name. With two clips listed, a new name is added and gets
// 2; once kNoClip names are listed, a new one gets kNoClip, so no real index equals it.
std::uint8_t clipIndex(scenes::Ghost& g, const std::string& name) {
  auto it = std::find(g.clips.begin(), g.clips.end(), name);
  if (it != g.clips.end()) return static_cast<std::uint8_t>(it - g.clips.begin());
  if (g.clips.size() >= scenes::Ghost::kNoClip) return scenes::Ghost::kNoClip;
  g.clips.push_back(name);
  return static_cast<std::uint8_t>(g.clips.size() - 1);
}

}  // namespace

scenes::GhostPtr ghostOf(const record::RunRecord& r) {
  auto g = std::make_shared<scenes::Ghost>();
  g->seed = r.seed;
  g->world = r.world;
  // A store that never chose one runs the first character.
  g->character = std::clamp(r.start.character, 1, flow::kCharacterCount);
  g->steps.reserve(r.steps);
  scenes::Ghost& ghost = *g;
  // replay runs to its end before returning, so the callback can borrow the ghost.
  replay(r, {.hashEvery = 0, .afterStep = [&ghost](platform::Engine& e, std::uint32_t) {
               // A pause in the recorded run is no part of the race.
               if (!scenes::runsRaceTime(e)) return;
               scenes::GhostStep s;
               s.clip = scenes::Ghost::kNoClip;
               if (platform::GameObject* p = e.findWithTag(names::tag::Player)) {
                 s.position = p->transform().position();
                 s.rotation = p->transform().rotation();
                 if (auto* clips = p->getComponent<platform::ClipPlayer>())
                   for (const platform::ClipState& st : clips->states())
                     if (st.playing()) {
                       s.clip = clipIndex(ghost, st.name());
                       s.clipTime = st.time();
                       break;
                     }
               }
               s.distance = run::runState(e).Distance;
               // A step without a player is still added, with no clip, so the list keeps one entry
               // for each step of race time.
               ghost.steps.push_back(s);
             }});
  return g;
}

std::variant<scenes::GhostPtr, std::string> readGhost(std::string_view code) {
  auto decoded = record::fromCode(code);
  if (auto* err = std::get_if<record::CodeError>(&decoded)) return err->message;
  return ghostOf(std::get<record::RunRecord>(decoded));
}

void enableRaces(platform::Engine& engine, const std::optional<std::filesystem::path>& dataDir) {
  scenes::Races& races = scenes::races(engine);
  // Set before the folder check, so codes can be raced without a folder too.
  races.readGhost = [](std::string_view code) { return readGhost(code); };
  if (!dataDir) return;
  std::string why;
  const std::filesystem::path best = *dataDir / kBestRunFile;
  std::error_code ec;
  if (!std::filesystem::exists(best, ec)) return;
  // A best run this version cannot play is not offered.
  if (std::optional<std::string> code = readCodeFile(best, why))
    if (std::holds_alternative<record::RunRecord>(record::fromCode(*code))) races.bestCode = *code;
}

void runEnded(platform::Engine& engine, const record::RunRecord& r, const record::Outcome& o,
              std::optional<bool> best) {
  scenes::Races& races = scenes::races(engine);
  races.lastCode = record::toCode(r);
  if (!best) {
    SessionBest& session = engine.globals().get<SessionBest>();
    // Only a higher score counts: after 100, another 100 keeps the older code and 120 replaces it.
    best = !session.score || o.score > *session.score;
    if (*best) session.score = o.score;
  }
  if (*best) races.bestCode = races.lastCode;
}

std::unique_ptr<record::RunRecorder> recordRuns(platform::Engine& engine,
                                                std::optional<std::filesystem::path> dataDir,
                                                std::string recordFile) {
  // The callback borrows the engine, so the recorder must not outlive it. With a folder, keepRun's
  // verdict decides the best in runEnded; a failed write of the record file is only logged.
  return std::make_unique<record::RunRecorder>(
      engine, [&engine, dataDir = std::move(dataDir), file = std::move(recordFile)](
                  const record::RunRecord& r, const record::Outcome& out) {
        std::optional<bool> best;
        if (dataDir) best = keepRun(*dataDir, r, out);
        if (!file.empty() && !writeCodeFile(file, r, out))
          engine.log().write("record: cannot write the run's code to " + file);
        runEnded(engine, r, out, best);
        // A game over's code goes to the games service, when there is one.
        submitRun(engine, r, out);
      });
}

}  // namespace app
