#include "server/verifier.h"

#include <algorithm>

#include "app/replay.h"
#include "names/scene_names.h"
#include "names/tags.h"
#include "persistence/keys.h"
#include "persistence/progress_store.h"
#include "platform/core/engine.h"
#include "platform/core/handle.h"
#include "platform/core/sha256.h"
#include "record/run_record.h"
#include "run/run_input.h"

namespace server {

namespace {

// The start a phone can have: upgrade levels 0 to 5, one of the fifteen characters (0 before
// the shop first opens), no negative potatoes.
std::string refusedStart(const record::RunRecord& r) {
  for (std::int32_t level : r.start.levels)
    if (level < 0 || level > 5) return "an upgrade level outside 0 to 5";
  if (r.start.character < 0 || r.start.character > 15) return "no such character";
  if (r.start.potatoes < 0) return "a negative number of potatoes";
  return {};
}

}  // namespace

Verdict verifyCode(std::string_view code, std::uint32_t maxSteps) {
  Verdict v;
  auto decoded = record::fromCode(code);
  if (auto* err = std::get_if<record::CodeError>(&decoded)) {
    v.reason = err->message;
    return v;
  }
  const record::RunRecord& r = std::get<record::RunRecord>(decoded);
  const auto& worlds = names::scene::kWorlds;
  if (std::find(worlds.begin(), worlds.end(), r.world) == worlds.end()) {
    v.reason = "the run is in no world of the game";
    return v;
  }
  if (r.steps == 0) {
    v.reason = "the run has no steps";
    return v;
  }
  if (r.steps > maxSteps) {
    v.reason = "the run is too long: " + std::to_string(r.steps) + " steps, at most " +
               std::to_string(maxSteps) + " are replayed";
    return v;
  }
  if (const std::string why = refusedStart(r); !why.empty()) {
    v.reason = "the run starts from " + why;
    return v;
  }
  for (const record::Event& e : r.events)
    if (e.kind == record::EventKind::Click && e.button >= r.buttons.size()) {
      v.reason = "the run clicks a button it does not name";
      return v;
    }

  // Watched step by step: where the game over came, each save-me (a potato spent), and the
  // runner's place, the play itself: what the run starts with but does not play by (the look,
  // potatoes it never spends) and input the game ignores leave it as it is.
  std::uint32_t overAt = 0;
  int potatoes = r.start.potatoes;
  std::vector<std::pair<std::string, int>> items;
  std::string play = r.world + '\n' + std::to_string(r.seed) + '\n';
  play.reserve(play.size() + 12 * static_cast<std::size_t>(r.steps));
  platform::Handle<platform::GameObject> runner;
  const auto watch = [&](platform::Engine& engine, std::uint32_t step) {
    if (overAt == 0 && run::runInput(engine).over) overAt = step;
    // Found once per world, not looked up by tag each step.
    if (!runner) runner = engine.findWithTag(names::tag::Player);
    if (runner) {
      const platform::Vec3 at = runner->transform().position();
      const float xyz[3] = {at.x, at.y, at.z};
      play.append(reinterpret_cast<const char*>(xyz), sizeof xyz);
    }
    auto* store = engine.globals().find<persistence::ProgressStore>();
    if (!store) return;
    const int now = store->getInt(persistence::keys::Potatos);
    if (now < potatoes) v.saveMes += potatoes - now;
    potatoes = now;
    if (step == r.steps)
      for (const persistence::ItemKeys& k : persistence::kItemKeys)
        if (const int n = store->getInt(k.count); n > 0) items.emplace_back(k.count, n);
  };
  const app::ReplayResult result = app::replay(r, {.hashEvery = 0, .afterStep = watch});
  if (overAt == 0) {
    v.reason = "the run does not end in a game over";
    return v;
  }
  if (overAt != r.steps) {
    v.reason = "the run goes on after its game over";
    return v;
  }
  v.ok = true;
  v.score = result.outcome.score;
  v.coins = result.outcome.coins;
  v.distance = result.outcome.distance;
  v.steps = result.outcome.steps;
  v.world = r.world;
  v.playHash = platform::sha256Hex(play);
  v.items = std::move(items);
  return v;
}

Verifier::Verifier(unsigned workers, std::uint32_t maxSteps, std::size_t maxQueued)
    : maxSteps_(maxSteps), maxQueued_(maxQueued) {
  for (unsigned i = 0; i < std::max(1u, workers); ++i) threads_.emplace_back([this] { work(); });
}

Verifier::~Verifier() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  ready_.notify_all();
  for (std::thread& t : threads_) t.join();
}

std::optional<std::future<Verdict>> Verifier::submit(std::string code) {
  std::packaged_task<Verdict()> task(
      [code = std::move(code), steps = maxSteps_] { return verifyCode(code, steps); });
  std::future<Verdict> result = task.get_future();
  {
    std::lock_guard lock(mutex_);
    if (queue_.size() >= maxQueued_) return std::nullopt;
    queue_.push_back(std::move(task));
  }
  ready_.notify_one();
  return result;
}

void Verifier::work() {
  for (;;) {
    std::packaged_task<Verdict()> task;
    {
      std::unique_lock lock(mutex_);
      ready_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
      // Runs already taken in are replayed before the pool stops.
      if (queue_.empty()) return;
      task = std::move(queue_.front());
      queue_.pop_front();
    }
    task();
  }
}

}  // namespace server
