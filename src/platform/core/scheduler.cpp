/*
 * Drives coroutines and delayed calls from the game clock. An awaitable records its wait in the
 * promise through suspendOn(), and the two frame phases read that record to decide which routines
 * to resume. Code that runs inside a phase may start or stop others, so entries are marked dead
 * while the lists are walked, and compact() erases them when the phase ends.
 */
#include "platform/core/scheduler.h"

#include <algorithm>

#include "platform/core/time.h"

namespace platform {

namespace wait_detail {
// Needs p.scheduler, which start() sets before the first resume. The frame stamp keeps resumeDue()
// from resuming the routine again in the frame in which it suspended.
void suspendOn(Routine::promise_type& p, WaitKind kind, double seconds) {
  p.wait = kind;
  p.frame = p.scheduler->frame();
  p.deadline = p.scheduler->now() + seconds;
}
}  // namespace wait_detail

Scheduler::~Scheduler() {
  for (auto& e : entries_)
    if (e.handle) e.handle.destroy();
}

// This is scaled time: at a time scale of 0 waits for seconds stand still, while waits for the
// next frame go on, as the frame count still rises.
double Scheduler::now() const { return time_.time(); }
std::uint64_t Scheduler::frame() const { return time_.frameCount(); }

void Scheduler::start(Behaviour* owner, Routine routine) {
  auto h = routine.release();
  if (!h) return;
  h.promise().scheduler = this;
  h.promise().owner = owner;
  // Listed before it first runs, so that a stopAll() from inside the routine finds it.
  entries_.push_back({h, owner});
  resume(entries_.back());
}

void Scheduler::resume(Entry& e) {
  // Entries may grow while the routine runs (it can start others), so keep a copy of the handle.
  auto h = e.handle;
  running_.push_back({h, false});
  h.promise().wait = WaitKind::None;
  h.resume();
  // The last entry is this routine's own again, since each nested resume() pops what it pushed.
  const bool cancelled = running_.back().cancelled;
  running_.pop_back();
  if (h.done() || cancelled) {
    // Looked up by handle, because the list may have grown and moved while the routine ran. The
    // handle is cleared before the frame is destroyed, so no entry keeps a dangling one.
    for (auto& x : entries_)
      if (x.handle == h) {
        x.dead = true;
        x.handle = {};
      }
    h.destroy();
  }
}

void Scheduler::invoke(Behaviour* owner, double seconds, std::function<void()> fn) {
  calls_.push_back({owner, now() + seconds, frame(), std::move(fn)});
}

void Scheduler::stopAll(const Behaviour* owner) {
  for (auto& e : entries_) {
    if (e.dead || e.owner != owner) continue;
    auto on = std::find_if(running_.begin(), running_.end(),
                           [&](const Running& r) { return r.handle == e.handle; });
    if (on != running_.end()) {
      // Its frame is still executing and cannot be destroyed here; resume() does that once control
      // returns to it.
      on->cancelled = true;
      continue;
    }
    e.handle.destroy();
    e.handle = {};
    e.dead = true;
  }
  for (auto& c : calls_)
    if (c.owner == owner) c.dead = true;
}

void Scheduler::resumeDue() {
  const std::uint64_t f = frame();
  const double t = now();
  // The size is read anew on each pass, so routines started meanwhile are visited too, but their
  // frame stamp holds them back until the next frame.
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].dead) continue;
    const auto& p = entries_[i].handle.promise();
    if (p.frame >= f) continue;  // suspended this frame: not before the next one
    bool due = false;
    switch (p.wait) {
      case WaitKind::Seconds:
        due = t >= p.deadline;
        break;
      case WaitKind::NextFrame:
        due = true;
        break;
      case WaitKind::Until:
        due = !p.condition || p.condition();
        break;
      default:
        break;
    }
    if (due) {
      // Resuming may reallocate entries_, so resume() gets a copy rather than a reference into the
      // list.
      Entry copy = entries_[i];
      resume(copy);
    }
  }
  for (std::size_t i = 0; i < calls_.size(); ++i) {
    if (calls_[i].dead || calls_[i].frame >= f || t < calls_[i].deadline) continue;
    // Marked dead and moved out before it runs: fn may call invoke(), which can reallocate calls_.
    // A call made in frame 10 with a delay of 0 runs in frame 11 at the earliest.
    calls_[i].dead = true;
    auto fn = std::move(calls_[i].fn);
    fn();
  }
  compact();
}

void Scheduler::resumeEndOfFrame() {
  // Routines that wait for the end of frame again, or start now, go on at the next one.
  const std::size_t n = entries_.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (entries_[i].dead || entries_[i].handle.promise().wait != WaitKind::EndOfFrame) continue;
    Entry copy = entries_[i];
    resume(copy);
  }
  compact();
}

void Scheduler::compact() {
  std::erase_if(entries_, [](const Entry& e) { return e.dead; });
  std::erase_if(calls_, [](const Call& c) { return c.dead; });
}

bool Scheduler::endOfFrameWaiting() const {
  return std::any_of(entries_.begin(), entries_.end(), [](const Entry& e) {
    return !e.dead && e.handle.promise().wait == WaitKind::EndOfFrame;
  });
}

std::size_t Scheduler::routineCount() const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.dead; }));
}

}  // namespace platform
