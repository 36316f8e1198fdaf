#include "app/replay.h"

#include "names/tags.h"
#include "persistence/keys.h"
#include "persistence/progress_store.h"
#include "persistence/setup.h"
#include "platform/core/engine.h"
#include "platform/core/json.h"
#include "platform/services/clock.h"
#include "platform/services/device.h"
#include "platform/services/service_set.h"
#include "platform/systems/ui.h"
#include "run/run_input.h"
#include "run/run_random.h"
#include "run/run_state.h"
#include "scenes/register.h"

namespace app {

namespace {

// The replay's place in the frame: the record's clicks go to the interface at the start of
// their step, where the live ones landed; the step's end is where the recorder ended the run.
struct ReplayHook : platform::System {
  explicit ReplayHook(platform::Engine&) {}
  std::function<void()> begin, end;
  void beginStep() override {
    if (begin) begin();
  }
  void endOfFrame() override {
    if (end) end();
  }
};

// A date no device shows by chance; the daily gift and the best runs' dates read it.
const platform::DateTime kReplayDate = platform::DateTime::fromParts(2024, 1, 1, 12, 0);

}  // namespace

std::unique_ptr<platform::Engine> replayEngine(std::uint64_t seed) {
  auto engine = std::make_unique<platform::Engine>(
      platform::EngineConfig{.seed = seed, .logToStderr = false});
  engine->input().setScreenSize(1080, 1920);
  scenes::registerAll(*engine);
  // The stand-ins every build has, the browser's included: nothing of the device reaches in.
  platform::ServiceSet set = platform::standInServices();
  set.device = std::make_unique<platform::FixedDevice>("replay");
  set.clock = std::make_unique<platform::FixedClock>(kReplayDate, "en_US");
  persistence::setUpServices(*engine, std::move(set));
  // The systems a live recorder makes, in its order (record::RunRecorder).
  engine->system<platform::UiSystem>();
  return engine;
}

void startWorld(platform::Engine& engine, const record::RunRecord& r) {
  if (auto* store = engine.globals().find<persistence::ProgressStore>()) {
    namespace k = persistence::keys;
    // Only what differs: a key the store lacks reads 0, and writing it would make it exist
    // (which the store's first start looks for).
    auto put = [store](std::string_view key, int value) {
      if (store->getInt(key) != value) store->setInt(key, value);
    };
    int i = 0;
    for (auto key : {k::MagnetLevel, k::CarpetLevel, k::BootsLevel, k::DoubleCoinsLevel})
      put(key, r.start.levels[static_cast<std::size_t>(i++)]);
    put(k::Potatos, r.start.potatoes);
    put(k::Player, r.start.character);
  }
  run::RunState& rs = run::runState(engine);
  rs.iRoll = r.start.iRoll;
  rs.iJump = r.start.iJump;
  rs.coinIsVisible = r.start.coinIsVisible;
  rs.loadS = r.start.loadS;
  run::runRandom(engine).nextSeed = r.seed;
  engine.scenes().load(r.world);
}

ReplayResult replay(const record::RunRecord& r, const ReplayOptions& options) {
  auto owned = replayEngine(r.seed);
  platform::Engine& engine = *owned;
  ReplayResult result;
  std::uint32_t step = 0;
  std::size_t next = 0;  // the first event not yet fed

  run::runInput(engine).swipeFed = [&]() -> run::RunInput::Swipe {
    // Clicks of this step were taken at its start; a swipe of this step is taken here.
    while (next < r.events.size() && r.events[next].step < step) ++next;
    if (next < r.events.size() && r.events[next].step == step &&
        r.events[next].kind != record::EventKind::Click)
      return static_cast<run::RunInput::Swipe>(r.events[next++].kind);
    return run::RunInput::Swipe::Null;
  };
  auto& hook = engine.system<ReplayHook>();
  hook.begin = [&] {
    ++step;
    auto& ui = engine.system<platform::UiSystem>();
    for (std::size_t i = next; i < r.events.size() && r.events[i].step <= step; ++i) {
      const record::Event& e = r.events[i];
      if (e.step != step || e.kind != record::EventKind::Click) continue;
      const record::ButtonName& b = r.buttons[e.button];
      if (platform::Button* button = ui.findButton(b.name, static_cast<int>(b.ordinal)))
        ui.queueClick(*button);
    }
  };
  hook.end = [&] {
    if (options.hashEvery > 0 && step % options.hashEvery == 0)
      result.checkpoints.push_back({step, record::stateHash(engine)});
    if (options.afterStep) options.afterStep(engine, step);
    if (step == r.steps) result.outcome = record::outcomeNow(engine, step, true);
  };

  startWorld(engine, r);
  for (std::uint32_t i = 0; i < r.steps; ++i) engine.step();
  if (r.steps == 0) result.outcome = record::outcomeNow(engine, 0, true);
  return result;
}

std::vector<platform::Vec3> runnerPath(const record::RunRecord& r) {
  std::vector<platform::Vec3> path;
  path.reserve(r.steps);
  replay(r, {.hashEvery = 0, .afterStep = [&path](platform::Engine& e, std::uint32_t) {
               platform::GameObject* p = e.findWithTag(names::tag::Player);
               path.push_back(p ? p->transform().position() : platform::Vec3(0));
             }});
  return path;
}

std::string replayLine(const record::Outcome& o) {
  platform::Json j = platform::Json::object();
  j["score"] = o.score;
  j["coins"] = o.coins;
  j["distance"] = o.distance;
  j["steps"] = static_cast<unsigned long long>(o.steps);
  j["hash"] = o.hash.value_or("");
  return j.dump();
}

}  // namespace app
