// Canvas layout, draw order, image fills, and pointer clicks on buttons.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <optional>

#include "platform/core/engine.h"
#include "platform/headless/headless.h"
#include "platform/systems/ui.h"
#include "support/parsed_script.h"

using namespace platform;
using testing_support::parsedScript;

namespace {

// With nothing set this is a 100-unit square centred in its parent, so tests that pass {} get x
// 490..590, y 910..1010 on a 1080 x 1920 screen.
struct Layout {
  Vec2 anchorMin{0.5f}, anchorMax{0.5f}, pivot{0.5f}, offset{0}, size{100};
};

// A null parent makes a root element, which is laid out against the whole canvas. The layout is
// passed to the UiRect constructor, so the rectangle can be read straight away, before a frame has
// run.
GameObject& element(Engine& e, const std::string& name, GameObject* parent, const Layout& l) {
  GameObject& o = e.createObject(name, parent);
  o.addComponent<UiRect>(l.anchorMin, l.anchorMax, l.pivot, l.offset, l.size);
  return o;
}

// A button with a click counter.
Button& button(Engine& e, const std::string& name, GameObject* parent, const Layout& l,
               int& clicks) {
  GameObject& o = element(e, name, parent, l);
  o.addComponent<Image>();
  // The callback holds a reference to the caller's counter, so that int has to stay in scope for
  // as long as frames are run that could click the button.
  return o.addComponent<Button>([&clicks] { ++clicks; });
}

// Compares within a thousandth of a pixel, because canvas scaling in float need not land on whole
// values. A NaN in the result fails too, since no NaN is near a number.
void expectRect(const Rect& got, const Rect& want) {
  EXPECT_NEAR(got.x, want.x, 1e-3f);
  EXPECT_NEAR(got.y, want.y, 1e-3f);
  EXPECT_NEAR(got.width, want.width, 1e-3f);
  EXPECT_NEAR(got.height, want.height, 1e-3f);
}

}  // namespace

TEST(Image, FillAmountIsClampedWhenSet) {
  Engine engine({.seed = 1, .logToStderr = false});
  auto& img = engine.createObject("ring").addComponent<Image>();
  EXPECT_EQ(img.fillAmount(), 1);
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    float set, want;
  };
  // Both infinities go to the nearest end of the range, while NaN has no nearest end and is taken
  // as empty. Storing NaN would also make the comparison below fail, as NaN equals nothing.
  const Case cases[] = {{0.3f, 0.3f}, {-0.5f, 0}, {1.7f, 1}, {0, 0},
                        {1, 1},       {inf, 1},   {-inf, 0}, {std::nanf(""), 0}};
  for (const Case& c : cases) {
    img.setFillAmount(c.set);
    EXPECT_EQ(img.fillAmount(), c.want) << "set " << c.set;
  }
  // A countdown that overshoots past empty stays empty (1 - 0.5 x 2.2 s).
  img.setFillAmount(1);
  // Each step takes 1/120 off, so about 120 of the 132 steps empty the ring and the last dozen
  // push against zero. Without the clamp the result would be about -0.1.
  for (int i = 0; i < 132; ++i) img.setFillAmount(img.fillAmount() - (1.0f / 60) * 0.5f);
  EXPECT_EQ(img.fillAmount(), 0);
  // The image brought its own rectangle.
  EXPECT_NE(img.gameObject().getComponent<UiRect>(), nullptr);
}

// The expected numbers follow one rule per axis. The size is the anchor span times the parent's
// size, plus the layout's size. The position is the point at the pivot's fraction between the
// anchors, plus the offset, minus pivot times size. For the bottom bar the width is 1080 - 100 =
// 980 and x is 540 + 0 - 490 = 50. y grows upwards, so an anchor of 1 is the top edge.
TEST(UiRect, AnchorsFollowTheScreenAtTwoSizes) {
  struct Case {
    std::string name;
    Layout layout;
    Rect full;  // at 1080 x 1920
    Rect half;  // at 540 x 960
  };
  const Case cases[] = {
      {"centre", {}, {490, 910, 100, 100}, {245, 455, 50, 50}},
      {"top right, inset",
       {{1, 1}, {1, 1}, {1, 1}, {-20, -30}, {200, 100}},
       {860, 1790, 200, 100},
       {430, 895, 100, 50}},
      {"bottom bar, stretched",
       {{0, 0}, {1, 0}, {0.5f, 0}, {0, 40}, {-100, 200}},
       {50, 40, 980, 200},
       {25, 20, 490, 100}},
      {"full screen",
       {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}},
       {0, 0, 1080, 1920},
       {0, 0, 540, 960}},
      {"left column, pivot off centre",
       {{0, 0.25f}, {0, 0.75f}, {0, 0.5f}, {10, 100}, {300, 0}},
       {10, 580, 300, 960},
       {5, 290, 150, 480}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // 540 x 960 has the same shape as the 1080 x 1920 canvas at scale 0.5, so the second rectangle
    // is the first with its four numbers halved, offsets and sizes included.
    for (const auto& [w, h, want] :
         {std::tuple{1080, 1920, c.full}, std::tuple{540, 960, c.half}}) {
      Engine engine({.seed = 1, .logToStderr = false});
      HeadlessRunner runner(engine, 1.0f / 60, w, h);
      GameObject& o = element(engine, "e", nullptr, c.layout);
      expectRect(o.getComponent<UiRect>()->screenRect(), want);
    }
  }
}

TEST(UiRect, ChildrenLayOutInsideTheirParentElement) {
  Engine engine({.seed = 1, .logToStderr = false});
  HeadlessRunner runner(engine, 1.0f / 60, 540, 960);
  // A panel inset by 40 units, a plain grouping object, then a button at its top-left corner.
  GameObject& panel =
      element(engine, "panel", nullptr, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-80, -80}});
  // This object has no UiRect, so the corner element below it has to look past it to the panel for
  // its parent rectangle.
  GameObject& group = engine.createObject("group", &panel);
  GameObject& corner =
      element(engine, "corner", &group, {{0, 1}, {0, 1}, {0, 1}, {10, -10}, {200, 100}});
  // In canvas units the panel is 1080 - 80 by 1920 - 80, placed at (40, 40). The half-size screen
  // turns that into 500 x 920 at (20, 20).
  expectRect(panel.getComponent<UiRect>()->screenRect(), {20, 20, 500, 920});
  // Inside the panel the corner is at x 10 and y 1840 - 10 - 100 = 1730. Adding the panel's own 40
  // and halving gives (25, 885).
  expectRect(corner.getComponent<UiRect>()->screenRect(), {25, 885, 100, 50});
  EXPECT_EQ(corner.getComponent<UiRect>()->parentRect(), panel.getComponent<UiRect>());
  // layout() works in canvas units for a given parent.
  expectRect(corner.getComponent<UiRect>()->layout({0, 0, 1000, 1840}), {10, 1730, 200, 100});
  // The draw list carries the same rectangles.
  corner.addComponent<Text>("hi");
  auto list = engine.system<UiSystem>().drawList();
  // The panel and the corner both have rectangles, but the panel has neither image nor text and so
  // adds no item.
  ASSERT_EQ(list.size(), 1u);
  expectRect(list[0].rect, {25, 885, 100, 50});
}

TEST(UiSystem, CanvasScaleOnAWideScreen) {
  // Anchored to the top right so that a wrong scale moves the rectangle as well as resizing it.
  // The left edge is 20 + 200 units in from the right and the bottom edge 30 + 100 down from the
  // top, which gives the 220 and 130 below.
  const Layout topRight{{1, 1}, {1, 1}, {1, 1}, {-20, -30}, {200, 100}};
  struct Case {
    CanvasMatch match;
    float scale;
  };
  // 1920 x 1080: the whole 1080 x 1920 canvas fits at 0.5625; matching the width gives 16/9.
  for (const Case& c :
       {Case{CanvasMatch::Expand, 0.5625f}, Case{CanvasMatch::Width, 1920.0f / 1080},
        Case{CanvasMatch::Height, 0.5625f}}) {
    Engine engine({.seed = 1, .logToStderr = false});
    HeadlessRunner runner(engine, 1.0f / 60, 1920, 1080);
    GameObject& o = element(engine, "e", nullptr, topRight);
    UiSystem& ui = engine.system<UiSystem>();
    ui.setMatch(c.match);
    // Height compares 1080 pixels with 1920 units and gives 0.5625, width compares 1920 with 1080
    // and gives about 1.78. Expand takes the smaller of the two, which is why it agrees with
    // Height on this screen.
    EXPECT_FLOAT_EQ(ui.scale(), c.scale);
    expectRect(o.getComponent<UiRect>()->screenRect(),
               {1920 - 220 * c.scale, 1080 - 130 * c.scale, 200 * c.scale, 100 * c.scale});
  }
  Engine engine({.seed = 1, .logToStderr = false});
  HeadlessRunner runner(engine, 1.0f / 60, 0, 0);  // a minimised window
  GameObject& o = element(engine, "e", nullptr, topRight);
  // With no pixels to lay out on, the rectangle has to collapse to zeros. A NaN from dividing by
  // the empty size would fail expectRect.
  expectRect(o.getComponent<UiRect>()->screenRect(), {0, 0, 0, 0});
}

// The order is depth first: an element, then its children with their subtrees in sibling order,
// then its next sibling. Later means drawn on top, and hit testing relies on the same order.
TEST(UiSystem, DrawOrderIsHierarchyOrder) {
  Engine engine({.seed = 1, .logToStderr = false});
  HeadlessRunner runner(engine);
  GameObject& hud = element(engine, "hud", nullptr, {});
  GameObject& a = element(engine, "a", &hud, {});
  GameObject& b = element(engine, "b", &hud, {});
  element(engine, "a1", &a, {});
  GameObject& overlay = element(engine, "overlay", nullptr, {});
  // Made last but a child of the first element: drawn right after it.
  element(engine, "a2", &a, {});
  element(engine, "hidden", &b, {}).setActive(false);
  element(engine, "b1", &b, {});
  // Switches off the component and leaves its object active, whereas "hidden" above is an inactive
  // object. Both ways must keep the element out of the list.
  element(engine, "off", &overlay, {}).getComponent<UiRect>()->setEnabled(false);

  std::vector<std::string> names;
  for (UiRect* e : engine.system<UiSystem>().elements()) names.push_back(e->gameObject().name());
  EXPECT_EQ(names, (std::vector<std::string>{"hud", "a", "a1", "a2", "b", "b1", "overlay"}));

  // Only elements with something to show are drawn; an image comes before its text.
  a.addComponent<Image>();
  a.addComponent<Text>("label");
  b.addComponent<Text>("b");
  // The disabled image must not reach the draw list, yet b still gets an item for its text, with a
  // null image pointer.
  b.addComponent<Image>().setEnabled(false);
  auto list = engine.system<UiSystem>().drawList();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].element, a.getComponent<UiRect>());
  EXPECT_NE(list[0].image, nullptr);
  EXPECT_NE(list[0].text, nullptr);
  EXPECT_EQ(list[1].image, nullptr);
  EXPECT_EQ(list[1].text->text(), "b");

  // Hiding the parent takes its whole subtree out of the list although the children's own flags
  // are unchanged. The separate root, overlay, stays.
  hud.setActive(false);
  names.clear();
  for (UiRect* e : engine.system<UiSystem>().elements()) names.push_back(e->gameObject().name());
  EXPECT_EQ(names, (std::vector<std::string>{"overlay"}));
}

TEST(UiSystem, HitTestingFindsTheTopmostButton) {
  Engine engine({.seed = 1, .logToStderr = false});
  HeadlessRunner runner(engine);
  UiSystem& ui = engine.system<UiSystem>();
  int clicks = 0;
  const Layout big{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400}};
  const Layout small{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 0}, {100, 100}};
  GameObject& root =
      element(engine, "root", nullptr, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
  // The big button covers x 340..740 and y 760..1160, the small one x 590..690 and y 910..1010.
  // The point onSmall lies in both, so there the sibling order alone picks the winner.
  Button& under = button(engine, "under", &root, big, clicks);
  Button& over = button(engine, "over", &root, small, clicks);
  const Vec2 centre{540, 960}, onSmall{640, 960}, outside{10, 10};

  EXPECT_EQ(ui.buttonAt(centre), &under);
  EXPECT_EQ(ui.buttonAt(onSmall), &over);
  EXPECT_EQ(ui.buttonAt(outside), nullptr);
  // A plain image on top lets the pointer through; a blocking one does not.
  GameObject& cover = element(engine, "cover", &root, big);
  cover.addComponent<Image>();
  EXPECT_EQ(ui.buttonAt(onSmall), &over);
  cover.getComponent<UiRect>()->blocksPointer = true;
  EXPECT_EQ(ui.buttonAt(onSmall), nullptr);
  cover.setActive(false);
  // A topmost button that cannot be pressed takes the press; a disabled one is not a button.
  over.setInteractable(false);
  // The press is swallowed and does not fall through to the big button. A greyed-out button would
  // otherwise trigger whatever lies behind it.
  EXPECT_EQ(ui.buttonAt(onSmall), nullptr);
  over.setInteractable(true);
  over.setEnabled(false);
  EXPECT_EQ(ui.buttonAt(onSmall), &under);
  over.setEnabled(true);
  over.gameObject().setActive(false);
  EXPECT_EQ(ui.buttonAt(onSmall), &under);
  // Sibling order decides: moving the big one last puts it on top.
  over.gameObject().setActive(true);
  // Detaching and attaching again makes the element the last child of root, which puts it after
  // "over" in draw order.
  under.transform().setParent(nullptr);
  under.transform().setParent(&root.transform());
  EXPECT_EQ(ui.buttonAt(onSmall), &under);
  // buttonAt is a pure query: however many points are asked about, no callback runs.
  EXPECT_EQ(clicks, 0);
}

TEST(UiSystem, SmallButtonsTakeThePressesOfTheirTouchTarget) {
  Engine engine({.seed = 1, .logToStderr = false});
  HeadlessRunner runner(engine);
  UiSystem& ui = engine.system<UiSystem>();
  int clicks = 0;
  // Two 40-pixel buttons 20 pixels apart: x 470..510 and 530..570, y 940..980.
  GameObject& root =
      element(engine, "root", nullptr, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
  const Layout left{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-50, 0}, {40, 40}};
  const Layout right{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 0}, {40, 40}};
  Button& a = button(engine, "a", &root, left, clicks);
  Button& b = button(engine, "b", &root, right, clicks);
  const Vec2 besideA{462, 960}, nearerA{515, 960}, nearerB{526, 960}, belowB{550, 912};

  // Without a target size only the drawing takes a press.
  for (Vec2 p : {besideA, nearerA, nearerB, belowB}) EXPECT_EQ(ui.buttonAt(p), nullptr);
  // Targets grow around each button's centre to 100 x 100: a takes x 440..540 and b x 500..600,
  // both y 910..1010. They overlap between 500 and 540, and there the nearer button wins: 515 is
  // 25 from a's centre and 35 from b's, while 526 is 36 from a's and 24 from b's.
  ui.setMinTouchTarget(100);
  struct Case {
    Vec2 at;
    Button* want;
  };
  for (const Case& c : {Case{besideA, &a}, Case{nearerA, &a}, Case{nearerB, &b}, Case{belowB, &b},
                        Case{{400, 960}, nullptr}, Case{{550, 905}, nullptr}})
    EXPECT_EQ(ui.buttonAt(c.at), c.want) << c.at.x << ", " << c.at.y;
  // The drawn button under the point wins over a target reaching over it.
  EXPECT_EQ(ui.buttonAt({531, 960}), &b);
  // A blocking element on top stops the targets below it.
  GameObject& cover = element(engine, "cover", &root,
                              {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400}});
  // The cover spans x 340..740 and y 760..1160, so it lies over both targets and over the margin
  // point beside a.
  cover.getComponent<UiRect>()->blocksPointer = true;
  EXPECT_EQ(ui.buttonAt(besideA), nullptr);
  cover.setActive(false);
  // A button that cannot be pressed has no target.
  a.setInteractable(false);
  // The point is in a's margin, outside its drawing, and b's target starts at 500, so with a's
  // target gone nothing is left to take the press.
  EXPECT_EQ(ui.buttonAt(besideA), nullptr);
  a.setInteractable(true);

  const auto targets = ui.touchTargets();
  ASSERT_EQ(targets.size(), 2u);
  EXPECT_EQ(targets[0].button, &a);
  expectRect(targets[0].rect, {440, 910, 100, 100});
  expectRect(targets[1].rect, {500, 910, 100, 100});
}

// A click needs the press and the release over one button, and where the pointer went in between
// does not matter. Script lines give the frame, the event and a position or name. Button a covers
// x 440..640, y 860..1060 and b the same x with y 1200..1400, so (540, 1300) is the centre of b.
TEST(Button, ClickIsPressAndReleaseOverTheSameButton) {
  struct Case {
    std::string name;
    std::string events;
    int a, b;
  };
  // a sits at the screen centre, b above it; (20, 20) is empty.
  const Case cases[] = {
      {"press and release on a", "2 press 540 960\n4 release 545 970\n", 1, 0},
      {"tap in one frame", "2 press 540 960\n2 release 540 960\n", 1, 0},
      {"released over b", "2 press 540 960\n3 move 540 1300\n4 release 540 1300\n", 0, 0},
      {"pressed outside", "2 press 20 20\n3 move 540 960\n4 release 540 960\n", 0, 0},
      {"slid off and back", "2 press 540 960\n3 move 20 20\n4 move 540 960\n5 release 540 960\n", 1,
       0},
      {"two clicks", "2 press 540 960\n3 release 540 960\n5 press 540 1300\n6 release 540 1300\n",
       1, 1},
      {"tap by name", "3 tap b\n", 0, 1},
      {"tap an unknown name", "3 tap nobody\n", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine engine({.seed = 1, .logToStderr = false});
    HeadlessRunner runner(engine);
    // Lets the script's "tap b" turn a name into a point on the screen. A name that matches no
    // element gives no point, and the tap then clicks nothing.
    runner.setLocator(locateUiElement);
    int a = 0, b = 0;
    button(engine, "a", nullptr, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200}}, a);
    button(engine, "b", nullptr, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 340}, {200, 200}},
           b);
    runner.setScript(parsedScript(c.events));
    // Eight frames play the longest script to its end, as its last event is in frame 6.
    runner.run(8);
    EXPECT_EQ(a, c.a);
    EXPECT_EQ(b, c.b);
  }
}

TEST(Button, HidingTheButtonBeforeReleaseCancelsTheClick) {
  Engine engine({.seed = 1, .logToStderr = false});
  HeadlessRunner runner(engine);
  int clicks = 0;
  Button& b = button(engine, "b", nullptr, {}, clicks);
  runner.setScript(
      parsedScript("2 press 540 960\n4 release 540 960\n6 press 540 960\n7 release 540 960\n"));
  // Stops after the press in frame 2, so the button is held when it is hidden.
  runner.run(2);
  EXPECT_TRUE(b.held());
  b.gameObject().setActive(false);
  // Frame 3 runs with the button hidden. It is shown again before the release of frame 4, so that
  // release lands on a visible button and must still not count, because the press was dropped
  // meanwhile.
  runner.step();
  b.gameObject().setActive(true);
  runner.run(4);
  EXPECT_EQ(clicks, 1);  // only the second press and release
  EXPECT_FALSE(b.held());
}

namespace {
// Reads a flag in its tick, to see that the click came first in the frame.
struct Watcher : Behaviour {
  // Both pointers lead to locals of the test, which must outlive the frames that tick this
  // component.
  bool* flag;
  std::uint64_t* seenAt;
  Watcher(bool* f, std::uint64_t* s) : flag(f), seenAt(s) {}
  void onTick() override {
    // Zero stands for "not seen yet", so the first frame that finds the flag set is kept and later
    // ticks leave it alone.
    if (*flag && *seenAt == 0) *seenAt = engine().frame();
  }
};
}  // namespace

TEST(Button, OperationsRunBeforeTheFrameTicksAndMayRemoveTheirButton) {
  Engine engine({.seed = 1, .logToStderr = false});
  HeadlessRunner runner(engine);
  runner.setLocator(locateUiElement);
  bool clicked = false;
  std::uint64_t seenAt = 0;
  engine.createObject("watcher").addComponent<Watcher>(&clicked, &seenAt);
  GameObject& o = element(engine, "quit", nullptr, {});
  Button& b = o.addComponent<Button>();
  // The operation destroys its own button and rebinds itself.
  b.setOnClick([&] {
    clicked = true;
    // The callback replaces itself while it is running and then still uses its captures to destroy
    // the object. The running callable must therefore stay alive until it returns, even though the
    // button no longer holds it.
    b.setOnClick(nullptr);
    engine.destroy(o);
  });
  // The second tap names an element that is gone by frame 5. It has to pass without a click and
  // without touching the destroyed button.
  runner.setScript(parsedScript("3 tap quit\n5 tap quit\n"));
  runner.run(6);
  // The tap is in frame 3 and the watcher notes the same frame. Had clicks run after the ticks, it
  // would have noted 4.
  EXPECT_EQ(seenAt, 3u);
  EXPECT_EQ(engine.find("quit"), nullptr);
  EXPECT_EQ(engine.system<UiSystem>().locate("quit"), std::nullopt);
}

TEST(UiSystem, LocateFindsTheCentreOfALiveElement) {
  Engine engine({.seed = 1, .logToStderr = false});
  HeadlessRunner runner(engine, 1.0f / 60, 540, 960);
  UiSystem& ui = engine.system<UiSystem>();
  GameObject& panel =
      element(engine, "panel", nullptr, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
  element(engine, "Play", &panel, {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 100}, {400, 200}});
  GameObject& hiddenTwin =
      element(engine, "Twin", &panel, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {10, 10}});
  element(engine, "Twin", &panel, {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {10, 10}});
  hiddenTwin.setActive(false);

  const auto play = ui.locate("Play");
  ASSERT_TRUE(play.has_value());
  EXPECT_NEAR(play->x, 270, 1e-3f);
  EXPECT_NEAR(play->y, 100, 1e-3f);  // (100 + 200 / 2) x 0.5
  // The first Twin is inactive and must be skipped although it matches by name. The live one spans
  // 1070..1080 canvas units in x, so its centre is 1075 x 0.5 = 537.5.
  const auto twin = locateUiElement(engine, "Twin");
  ASSERT_TRUE(twin.has_value());
  EXPECT_NEAR(twin->x, 537.5f, 1e-3f);
  EXPECT_EQ(ui.locate("nobody"), std::nullopt);
  // Play itself stays active, but a hidden ancestor is enough to make it impossible to find.
  panel.setActive(false);
  EXPECT_EQ(ui.locate("Play"), std::nullopt);
}

TEST(Picture, SourceRectangleAsUvs) {
  auto tex = std::make_shared<Texture>(256, 128);
  EXPECT_EQ(Picture(tex).uvRect(), Vec4(0, 0, 1, 1));
  // The four values are two corners, not a corner and a size: 64/256 and 32/128, then (64 +
  // 64)/256 and (32 + 64)/128.
  EXPECT_EQ(Picture(tex, {64, 32, 64, 64}).uvRect(), Vec4(0.25f, 0.25f, 0.5f, 0.75f));
  // With no texture there is no size to divide by, so the source rectangle is ignored and the full
  // range comes back.
  EXPECT_EQ(Picture(nullptr, {1, 1, 1, 1}).uvRect(), Vec4(0, 0, 1, 1));
  EXPECT_EQ(Picture(tex), Picture(tex, {}));
  EXPECT_FALSE(Picture(tex) == Picture(tex, {0, 0, 8, 8}));
}

// A clipping element (a scrolling list's frame) hides and shields what lies outside it, down
// through every level below it, and nested clips narrow each other.
TEST(UiSystem, ClippedElementsShowAndTakeThePointerOnlyInsideTheirClip) {
  Engine engine({.seed = 1, .logToStderr = false});
  HeadlessRunner runner(engine);  // 1080 x 1920: one pixel per canvas unit
  UiSystem& ui = engine.system<UiSystem>();
  int clicks = 0;
  GameObject& frame =
      element(engine, "frame", nullptr, {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {400, 300}});
  frame.getComponent<UiRect>()->clipsChildren = true;
  // The row spans y 350..450 on screen while the frame ends at 400. It does not clip by itself, so
  // the button in it has to inherit the frame's clip through it.
  GameObject& row = element(engine, "row", &frame, {{0, 0}, {0, 0}, {0, 0}, {0, 250}, {400, 100}});
  Button& inner =
      button(engine, "inner", &row, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {400, 100}}, clicks);
  GameObject& narrow =
      element(engine, "narrow", &frame, {{0, 0}, {0, 0}, {0, 0}, {200, 0}, {100, 300}});
  narrow.getComponent<UiRect>()->clipsChildren = true;
  GameObject& wide =
      element(engine, "wide", &narrow, {{0, 0}, {0, 0}, {0, 0}, {-200, 0}, {900, 50}});
  wide.addComponent<Image>();
  GameObject& gone =
      element(engine, "gone", &frame, {{0, 0}, {0, 0}, {0, 0}, {0, 600}, {400, 100}});
  gone.addComponent<Image>();

  std::map<std::string, std::optional<Rect>> clips;
  // An item's clip is empty when nothing above it clips. Keying by object name works because the
  // names here are unique.
  for (const UiDrawItem& item : ui.drawList()) clips[item.element->gameObject().name()] = item.clip;
  EXPECT_FALSE(clips.count("gone")) << "wholly outside its clip: not drawn";
  ASSERT_TRUE(clips.count("inner") && clips["inner"]);
  expectRect(*clips["inner"], {100, 100, 400, 300});
  ASSERT_TRUE(clips.count("wide") && clips["wide"]);
  // The narrow element clips to x 300..400 and lies inside the frame, so the intersection is its
  // own rectangle. The image itself runs from x 100 to 1000.
  expectRect(*clips["wide"], {300, 100, 100, 300});

  // The row sticks out 50 pixels above the frame: there it is not hit, and a tap by name lands
  // on the part that shows.
  EXPECT_EQ(ui.buttonAt({300, 380}), &inner);
  EXPECT_EQ(ui.buttonAt({300, 430}), nullptr);
  auto at = ui.locate("inner");
  ASSERT_TRUE(at);
  // The part that shows is y 350..400, with its middle at 375. The centre of the whole button
  // would be 400, right on the clip's edge.
  EXPECT_NEAR(at->y, 375, 1e-3f);
  EXPECT_FALSE(ui.locate("gone"));
  EXPECT_EQ(clicks, 0);
}
