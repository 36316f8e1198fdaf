// The shared widgets: rounded pieces cut from one picture, big buttons that click and sink, a
// scrolling list that drags, flicks and wheels without tapping the row under the finger, and
// modal windows that keep the pointer from what lies beneath.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "assets/pictures.h"
#include "platform/core/engine.h"
#include "platform/headless/headless.h"
#include "platform/systems/ui.h"
#include "scenes/ui/kit.h"
#include "scenes/ui/press.h"
#include "scenes/ui/scroll.h"

namespace {

using platform::Button;
using platform::GameObject;
using platform::Input;
using platform::Rect;
using platform::UiRect;
using platform::UiSystem;
using platform::Vec2;
using scenes::UiKit;

class UiKitTest : public ::testing::Test {
 protected:
  // 1080 x 1920: one screen pixel per canvas unit.
  platform::Engine engine{{.seed = 1, .logToStderr = false}};
  platform::HeadlessRunner runner{engine, 1.0f / 60.0f, 1080, 1920};
  std::shared_ptr<const assets::IconSheet> icons = std::make_shared<assets::IconSheet>();
  UiKit kit{engine, icons};

  UiSystem& ui() { return engine.system<UiSystem>(); }
  // One frame with these input events.
  void frame(const std::function<void(Input&)>& events = {}) {
    runner.setBeforeFrame([&events](platform::Engine& e, std::uint64_t) {
      if (events) events(e.input());
    });
    runner.step();
    runner.setBeforeFrame(nullptr);
  }
  void tap(Vec2 at) {
    frame([at](Input& in) {
      in.pressPointer(at);
      in.releasePointer(at);
    });
  }
  Vec2 centreOf(const std::string& name) {
    auto at = ui().locate(name);
    EXPECT_TRUE(at) << name << " is not on screen";
    return at.value_or(Vec2(-1));
  }
};

Rect rectOf(GameObject& o) { return o.getComponent<UiRect>()->screenRect(); }

TEST_F(UiKitTest, RoundedPiecesAreCutFromTheSheetAndTileTheirRectangleExactly) {
  struct Case {
    Vec2 size;
    float radius;
    std::size_t parts;  // four corners, the bands between them, the middle when there is room
  };
  const Case cases[] = {{{400, 200}, 50, 7}, {{400, 100}, 50, 6}, {{100, 100}, 80, 4}};
  for (const Case& c : cases) {
    GameObject& r = kit.rounded("R", nullptr, {.size = c.size}, {1, 0, 0, 1}, c.radius);
    const Rect whole = rectOf(r);
    float area = 0;
    std::size_t parts = 0;
    for (platform::Transform* t : r.transform().children()) {
      GameObject& part = t->gameObject();
      const Rect p = rectOf(part);
      area += p.width * p.height;
      EXPECT_GE(p.x, whole.x - 1e-3f);
      EXPECT_LE(p.x + p.width, whole.x + whole.width + 1e-3f);
      const auto* image = part.getComponent<platform::Image>();
      ASSERT_TRUE(image && image->picture());
      // One texture for every part: a panel of them is one draw call.
      EXPECT_EQ(image->picture()->texture, icons->texture());
      ++parts;
    }
    EXPECT_EQ(parts, c.parts) << c.size.x << " x " << c.size.y;
    EXPECT_NEAR(area, c.size.x * c.size.y, 0.5f) << "no gaps, no overlaps";
    UiKit::tint(r, {0, 0, 1, 1});
    for (platform::Transform* t : r.transform().children())
      EXPECT_EQ(t->gameObject().getComponent<platform::Image>()->color(),
                (platform::Color{0, 0, 1, 1}));
    engine.destroy(r);
    frame();
  }
}

TEST_F(UiKitTest, BigButtonClicksSinksWhileHeldAndItsShadowFollowsItsCaption) {
  int clicks = 0;
  GameObject& b =
      kit.bigButton("BuyButton", nullptr, {.size = {400, 160}},
                    {.color = scenes::colour::Green, .caption = "BUY", .icon = kit.picture("Coin")},
                    [&clicks] { ++clicks; });
  frame();
  const Vec2 at = centreOf("BuyButton");
  auto* look = b.getComponent<scenes::PressLook>();
  ASSERT_TRUE(look && look->face);
  frame([at](Input& in) { in.pressPointer(at); });
  EXPECT_LT(look->face->offset.y, 0) << "held: the face sinks";
  frame([at](Input& in) { in.releasePointer(at); });
  EXPECT_EQ(look->face->offset.y, 0);
  EXPECT_EQ(clicks, 1);

  platform::Text* text = UiKit::caption(b);
  ASSERT_TRUE(text);
  EXPECT_EQ(text->text(), "BUY");
  text->setText("FULL!");
  frame();
  auto* shadow = b.transform().find("BuyButtonFace/BuyButtonText/BuyButtonTextShadow");
  ASSERT_TRUE(shadow);
  EXPECT_EQ(shadow->gameObject().getComponent<platform::Text>()->text(), "FULL!");
}

class ScrollListTest : public UiKitTest {
 protected:
  static constexpr int kRows = 23;
  static constexpr float kPitch = 150;
  // The frame spans y 700..1300 on screen.
  void SetUp() override {
    scroll = kit.scrollList("List", nullptr, {.offset = {0, 40}, .size = {800, 600}}, kPitch);
    for (int i = 0; i < kRows; ++i)
      kit.bigButton("Row" + std::to_string(i), scroll.content,
                    {.anchor = {0.5f, 1}, .size = {760, 140}},
                    {.color = scenes::colour::Blue, .caption = "ROW"}, [this, i] { ++clicks[i]; });
    kit.bigButton("Outside", nullptr, {.anchor = {0.5f, 0}, .offset = {0, 200}, .size = {300, 150}},
                  {.color = scenes::colour::Red, .caption = "X"}, [] {});
    frame();
  }
  scenes::ScrollList& list() { return *scroll.list; }
  // A press at `from`, moved up by `dy` pixels over `steps` frames, then released.
  void drag(Vec2 from, float dy, int steps = 10) {
    frame([from](Input& in) { in.pressPointer(from); });
    for (int i = 1; i <= steps; ++i) {
      const Vec2 to = from + Vec2(0, dy * static_cast<float>(i) / static_cast<float>(steps));
      frame([to](Input& in) { in.movePointer(to); });
    }
    const Vec2 end = from + Vec2(0, dy);
    frame([end](Input& in) { in.releasePointer(end); });
  }

  scenes::Scroll scroll;
  int clicks[kRows] = {};
};

TEST_F(ScrollListTest, ATapOnARowPressesItAndADragScrollsWithoutPressing) {
  EXPECT_FLOAT_EQ(list().maxScroll(), kRows * kPitch - 600);
  tap(centreOf("Row1"));
  EXPECT_EQ(clicks[1], 1);

  // A short drag ends with the finger still on the row it started on.
  const Vec2 onRow0 = centreOf("Row0");
  drag(onRow0, 60);
  EXPECT_EQ(clicks[0], 0) << "the row under the finger is not pressed by a drag";
  EXPECT_GE(list().scroll(), 60 - 1e-3f);
  list().setScroll(0);
  frame();

  drag(onRow0, 300);
  EXPECT_EQ(clicks[0], 0) << "the row under the finger is not pressed by a drag";
  EXPECT_GE(list().scroll(), 300 - 1e-3f);
  // A flick goes on a little after the finger lifts, then stops.
  for (int i = 0; i < 180; ++i) frame();
  const float rest = list().scroll();
  EXPECT_GT(rest, 300);
  frame();
  EXPECT_EQ(list().scroll(), rest);

  // Row 0 has gone out of the top: no tap reaches it, and a tap where it was lands on a later row.
  EXPECT_FALSE(ui().locate("Row0"));
  tap(onRow0);
  EXPECT_EQ(clicks[0], 0);
}

TEST_F(ScrollListTest, ScrollingStopsAtBothEnds) {
  drag(centreOf("Row0"), -400);
  EXPECT_EQ(list().scroll(), 0);
  list().scrollToRow(kRows - 1);
  EXPECT_FLOAT_EQ(list().scroll(), list().maxScroll());
  drag(centreOf("Row20"), 500);
  for (int i = 0; i < 120; ++i) frame();
  EXPECT_FLOAT_EQ(list().scroll(), list().maxScroll());
  list().scrollToRow(0);
  EXPECT_EQ(list().scroll(), 0);
  // Fewer rows: the list can no longer scroll that far.
  list().setScroll(1000);
  for (int i = 4; i < kRows; ++i)
    scroll.content->transform().child(i)->gameObject().setActive(false);
  frame();
  EXPECT_EQ(list().maxScroll(), 0);
  EXPECT_EQ(list().scroll(), 0);
}

TEST_F(ScrollListTest, TheWheelScrollsOnlyUnderThePointerAndADragFromElsewhereDoesNothing) {
  const Vec2 over = centreOf("Row1");
  frame([over](Input& in) {
    in.movePointer(over);
    in.scrollWheel(-2);  // towards the player: later rows
  });
  EXPECT_FLOAT_EQ(list().scroll(), 2 * list().wheelStep);
  frame([](Input& in) {
    in.movePointer({540, 200});
    in.scrollWheel(1);
  });
  EXPECT_FLOAT_EQ(list().scroll(), 2 * list().wheelStep);
  drag(centreOf("Outside"), 300);
  EXPECT_FLOAT_EQ(list().scroll(), 2 * list().wheelStep);
}

TEST_F(UiKitTest, AModalKeepsThePointerFromWhatLiesBeneathUntilClosed) {
  int under = 0, closed = 0;
  kit.bigButton("Under", nullptr, {.size = {300, 150}},
                {.color = scenes::colour::Green, .caption = "GO"}, [&under] { ++under; });
  scenes::Modal m = kit.modal(
      "Window", nullptr,
      {.size = {900, 1200}, .title = "STORE", .closeName = "WindowClose", .onClose = [&closed] {
         ++closed;
       }});
  frame();
  const Vec2 middle = centreOf("Under");
  tap(middle);
  EXPECT_EQ(under, 0);
  tap(centreOf("WindowClose"));
  EXPECT_EQ(closed, 1);
  const Rect window = rectOf(*m.window), body = rectOf(*m.body);
  EXPECT_GE(body.y, window.y);
  EXPECT_LE(body.y + body.height, window.y + window.height);
  m.root->setActive(false);
  frame();
  tap(middle);
  EXPECT_EQ(under, 1);
}

}  // namespace
