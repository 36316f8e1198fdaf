// The run's bar and the menu's totals stay clear of what the phone covers (a notch, rounded
// corners, a bar at the bottom): the front end names the insets, and the interface's corner
// pieces move inside them.
#include <gtest/gtest.h>

#include <string>

#include "platform/systems/ui.h"
#include "scenes/menu/front_door_fixture.h"
#include "scenes/world_fixture.h"

namespace {

platform::Rect rectOf(platform::Engine& e, const std::string& name) {
  const platform::GameObject* o = e.find(name);
  EXPECT_TRUE(o) << name;
  return o ? o->getComponent<platform::UiRect>()->screenRect() : platform::Rect{};
}

// A 19.5 : 9 phone with a notch of 132 pixels and a bar of 100 at the bottom.
constexpr platform::Input::Insets kNotch{30, 132, 30, 100};

void expectInside(platform::Engine& e, const std::string& name) {
  const platform::Rect r = rectOf(e, name);
  EXPECT_GE(r.x, kNotch.left - 0.5f) << name;
  EXPECT_LE(r.x + r.width, 1170 - kNotch.right + 0.5f) << name;
  EXPECT_LE(r.y + r.height, 2532 - kNotch.top + 0.5f) << name;
}

}  // namespace

TEST(SafeArea, TheRunsBarAndTheMenusTotalsStayInsideTheInsets) {
  {
    scenes_test::WorldRun w("FarmWorld");
    w.engine.input().setScreenSize(1170, 2532);
    w.run(1);
    const platform::Rect before = rectOf(w.engine, "PauseButton");
    EXPECT_GT(before.y + before.height, 2532 - kNotch.top) << "without insets, under the notch";
    w.engine.input().setSafeInsets(kNotch);
    w.run(1);
    for (const char* name : {"CoinPill", "PotatoPill", "DistancePlate", "PauseButton"})
      expectInside(w.engine, name);
  }
  {
    front_door::Game g;
    g.engine.input().setScreenSize(1170, 2532);
    g.engine.input().setSafeInsets(kNotch);
    g.waitFor(
        "the menu", [&] { return g.scene() == "menu"; }, 120);
    g.runner.step();
    for (const char* name : {"CoinsPill", "BestPill"}) expectInside(g.engine, name);
  }
}
