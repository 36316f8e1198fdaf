/*
 * Registers a scene of three spinning markers and a state section that adds up the seconds they
 * have counted. The section finds the markers by their "Demo" tag, so it reports zeros when none
 * exist.
 */
#include "scenes/story/demo_scene.h"

#include "platform/core/engine.h"

namespace scenes {

namespace {

// Turns its object at a fixed rate and counts whole seconds in a routine.
class DemoSpinner : public platform::Behaviour {
 public:
  explicit DemoSpinner(float degreesPerSecond) : rate_(degreesPerSecond) {}
  void onStart() override { startRoutine(countSeconds()); }
  void onTick() override { transform().rotate({0, rate_ * time().deltaTime(), 0}); }
  int seconds() const { return seconds_; }

 private:
  // The loop has no exit: the wait is what hands control back to the engine each time round.
  platform::Routine countSeconds() {
    for (;;) {
      co_await platform::waitSeconds(1.0);
      ++seconds_;
    }
  }
  float rate_;
  int seconds_ = 0;
};

}  // namespace

void registerDemo(platform::Engine& engine) {
  engine.scenes().registerSimple("Demo", [](platform::Engine& e) {
    for (int i = 0; i < 3; ++i) {
      auto& o = e.createObject("Marker" + std::to_string(i));
      o.setTag("Demo");
      // The markers stand at x = -2, 0 and 2 and turn at 45, 90 and 135 degrees per second.
      o.transform().setPosition({-2.0f + 2.0f * static_cast<float>(i), 0, 5});
      o.addComponent<DemoSpinner>(45.0f * static_cast<float>(i + 1));
    }
  });
  engine.addStateSection("demo", [](platform::Engine& e) {
    platform::Json out = platform::Json::object();
    // A sum, not a clock: three markers at 2 seconds each give 6.
    int seconds = 0;
    for (auto* o : e.findAllWithTag("Demo"))
      if (auto* s = o->getComponent<DemoSpinner>()) seconds += s->seconds();
    out["markers"] = static_cast<int>(e.findAllWithTag("Demo").size());
    out["secondsCounted"] = seconds;
    return out;
  });
}

}  // namespace scenes
