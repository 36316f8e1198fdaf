/*
 * Follows the engine from the outside and turns each stretch in a world into a RunRecord plus an
 * Outcome. The constructor hangs callbacks on scene loads, swipes, clicks and the end of each
 * frame. A loaded world opens a record, input callbacks add events to it while it is active, and
 * game over, the next load or finish() closes it. The engine must outlive the recorder, whose
 * destructor reaches back into it.
 */
#include "record/recorder.h"

#include <algorithm>
#include <cmath>

#include "names/scene_names.h"
#include "persistence/keys.h"
#include "persistence/progress_store.h"
#include "platform/core/engine.h"
#include "platform/core/sha256.h"
#include "platform/systems/ui.h"
#include "run/run_input.h"
#include "run/run_random.h"
#include "run/run_state.h"

namespace record {

namespace {

// The recorder's place in the frame: the end of each step.
struct RecorderHook : platform::System {
  explicit RecorderHook(platform::Engine&) {}
  RunRecorder* recorder = nullptr;
  void endOfFrame() override {
    if (recorder) recorder->stepEnded();
  }
};

bool isWorld(const std::string& scene) {
  const auto& w = names::scene::kWorlds;
  return std::find(w.begin(), w.end(), scene) != w.end();
}

}  // namespace

// Rounds before multiplying, so the last digit is a zero: 12.4 gives 120, not 124.
int scoreOf(float distance) { return static_cast<int>(std::lround(distance)) * 10; }

std::string stateHash(platform::Engine& engine) {
  return platform::sha256Hex(engine.dumpState().dump());
}

Outcome outcomeNow(platform::Engine& engine, std::uint32_t steps, bool withHash) {
  const run::RunState& rs = run::runState(engine);
  Outcome o{scoreOf(rs.Distance),      rs.coin, rs.Distance, steps, std::nullopt,
            run::runInput(engine).over};
  if (withHash) o.hash = stateHash(engine);
  return o;
}

RunRecorder::RunRecorder(platform::Engine& engine, Ended ended)
    : engine_(engine), ended_(std::move(ended)) {
  // The interface first, then the hook: a replay makes its systems in the same order, so each
  // frame phase visits them alike.
  engine_.system<platform::UiSystem>();
  engine_.system<RecorderHook>().recorder = this;
  loadedHandler_ =
      engine_.scenes().onLoaded([this](const std::string& scene) { worldLoaded(scene); });
  run::RunInput& input = run::runInput(engine_);
  // The cast carries the number over unchanged, so the values of Swipe and EventKind have to stay
  // in step.
  input.swipeTaken = [this](run::RunInput::Swipe s) {
    if (active_) record_.addSwipe(step(), static_cast<EventKind>(s));
  };
  engine_.system<platform::UiSystem>().setClickObserver([this](platform::Button& b) {
    if (!active_) return;
    auto& ui = engine_.system<platform::UiSystem>();
    // A negative ordinal means the click cannot be named for a replay, so it is left out.
    const int ordinal = ui.ordinalOf(b);
    if (ordinal >= 0)
      record_.addClick(step(), {b.gameObject().name(), static_cast<std::uint32_t>(ordinal)});
  });
}

RunRecorder::~RunRecorder() {
  // The hook system stays in the engine, and the callbacks hold this recorder's address, so each
  // is cleared before the address goes stale.
  engine_.system<RecorderHook>().recorder = nullptr;
  engine_.scenes().removeLoaded(loadedHandler_);
  run::runInput(engine_).swipeTaken = nullptr;
  engine_.system<platform::UiSystem>().setClickObserver(nullptr);
}

// Counts from 1: with firstFrame_ at 500, frame 502 is step 3.
std::uint32_t RunRecorder::step() const {
  return static_cast<std::uint32_t>(engine_.frame() - firstFrame_ + 1);
}

void RunRecorder::worldLoaded(const std::string& scene) {
  // The switch ran in this step's start: the run before ended with the step before it.
  if (active_) end(false);
  if (isWorld(scene)) begin(scene);
}

void RunRecorder::begin(const std::string& world) {
  record_ = RunRecord{};
  record_.world = world;
  record_.seed = run::runRandom(engine_).seed;
  const run::RunState& rs = run::runState(engine_);
  StartState& s = record_.start;
  s.iRoll = rs.iRoll;
  s.iJump = rs.iJump;
  s.coinIsVisible = rs.coinIsVisible;
  s.loadS = rs.loadS;
  if (auto* store = engine_.globals().find<persistence::ProgressStore>()) {
    namespace k = persistence::keys;
    int i = 0;
    // The position in this list is the index in levels, which toBytes writes in order; reordering
    // the keys would change what existing codes mean.
    for (auto key : {k::MagnetLevel, k::CarpetLevel, k::BootsLevel, k::DoubleCoinsLevel})
      s.levels[static_cast<std::size_t>(i++)] = store->getInt(key);
    s.potatoes = store->getInt(k::Potatos);
    s.character = store->getInt(k::Player);
  }
  firstFrame_ = engine_.frame();
  active_ = true;
}

void RunRecorder::stepEnded() {
  if (!active_) return;
  // Kept current every step, because a scene switch or finish() reports this count without working
  // it out again.
  record_.steps = step();
  if (run::runInput(engine_).over) end(true);
}

void RunRecorder::finish() {
  if (active_) end(true);
}

void RunRecorder::end(bool withHash) {
  // Cleared before the callback, so a finish() called from inside it does not report the run
  // twice. The callback gets a reference to record_, which the next begin() overwrites; a listener
  // that keeps the run has to copy it.
  active_ = false;
  const Outcome o = outcomeNow(engine_, record_.steps, withHash);
  if (ended_) ended_(record_, o);
}

}  // namespace record
