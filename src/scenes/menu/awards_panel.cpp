/*
 * Builds the achievements window once and fills it from the saved progress whenever it is shown.
 * The builder makes one row per entry of kAchievements, stores the row's changing parts in the
 * panel and leaves the window inactive. Activating it runs onEnable and so refresh; the close
 * button and Escape deactivate it again. Rows and states are matched by index, so both must keep
 * the order of kAchievements.
 */
#include "scenes/menu/awards_panel.h"

#include "names/icons.h"
#include "persistence/progress.h"
#include "platform/core/engine.h"
#include "platform/services/clock.h"
#include "scenes/ui/kit.h"

namespace scenes {

using platform::TextAlign;
using platform::Vec2;

namespace {

constexpr Vec2 kWindow{960, 1480};
// The pitch exceeds the row height by 18, which is the gap between rows.
constexpr float kRowPitch = 170;
constexpr float kRowHeight = 152;
constexpr Vec2 kBar{300, 48};

}  // namespace

// A name without a case of its own gets the sword, so a new achievement still has a picture.
std::string_view awardIcon(std::string_view a) {
  if (a == "treasure_chest") return names::icon::GoldPack;
  if (a == "big_bang") return "Bomb";
  if (a == "diamond_pickaxe") return "Kirpa";
  if (a == "watermelons_harvest") return "Arbuz";
  if (a == "birthday") return "Cake";
  if (a == "savior") return names::icon::Potato;
  if (a == "chickens_paty") return "Egg";
  return names::icon::Sword;
}

void AwardsPanel::onTick() {
  if (engine().input().keyDownInFrame(platform::Key::Escape)) Close();
}

// Each handle is checked because the component is added to the window before its rows and summary
// are set.
void AwardsPanel::refresh() {
  const platform::DateTime today = engine().services().need<platform::Clock>().now();
  const auto states = social::achievementStates(persistence::progress(engine()), today);
  int done = 0;
  for (std::size_t i = 0; i < rows.size() && i < states.size(); ++i) {
    const social::AchievementState& s = states[i];
    Row& r = rows[i];
    done += s.done ? 1 : 0;
    // The casts keep the fraction: 3 of 12 gives 0.25, where integer division would give 0. The
    // target must not be 0.
    if (r.bar)
      r.bar->setFillAmount(static_cast<float>(s.value) / static_cast<float>(s.kind->target));
    if (r.count)
      r.count->setText(s.done ? "DONE"
                              : std::to_string(s.value) + " / " + std::to_string(s.kind->target));
    if (r.tick) r.tick->setActive(s.done);
  }
  if (summary)
    summary->setText(std::to_string(done) + " OF " + std::to_string(rows.size()) + " UNLOCKED");
}

AwardsPanel& buildAwardsPanel(const UiKit& ui, platform::GameObject& parent) {
  const Modal m =
      ui.modal("AwardsPanel", &parent,
               {.size = kWindow, .title = "ACHIEVEMENTS", .closeName = "AwardsCloseButton"});
  auto* panel = &m.root->addComponent<AwardsPanel>();
  m.close->getComponent<platform::Button>()->setOnClick([panel] { panel->Close(); });
  // Leaves 880 by 1230; the list takes the lower 1150 and the summary the 80 above it.
  const Vec2 body = kWindow - Vec2(80, 250);
  panel->summary = ui.shadowLabel("AwardsSummary", m.body,
                                  {.anchor = {0.5f, 1}, .offset = {0, -30}, .size = {860, 60}}, "",
                                  {.size = 42, .color = colour::Gold});
  const Scroll scroll = ui.scrollList(
      "AwardsScroll", m.body,
      {.anchor = {0.5f, 0}, .size = {body.x, body.y - 80}, .pivot = {0.5f, 0}}, kRowPitch);
  const float width = body.x - 20;
  for (std::size_t i = 0; i < social::kAchievements.size(); ++i) {
    const social::AchievementKind& a = social::kAchievements[i];
    const std::string name = "Award" + std::to_string(i + 1);
    auto& r = ui.rounded(name, scroll.content,
                         {.anchor = {0.5f, 1}, .size = {width, kRowHeight}, .pivot = {0.5f, 1}},
                         colour::Row, 40);
    ui.icon(name + "Icon", &r, {.anchor = {0, 0.5f}, .offset = {85, 0}, .size = {110, 110}},
            ui.picture(awardIcon(a.name)));
    // The title across the row, the goal under it at the left and the bar at the right.
    ui.shadowLabel(name + "Title", &r,
                   {.anchor = {0, 0.5f}, .offset = {480, 32}, .size = {580, 60}},
                   std::string(a.title), {.size = 42, .align = TextAlign::MiddleLeft});
    // With centred pivots the goal starts at 340 - 150 = 190, the same left edge as the title at
    // 480 - 290.
    ui.label(name + "Goal", &r, {.anchor = {0, 0.5f}, .offset = {340, -32}, .size = {300, 50}},
             std::string(a.goal),
             {.size = 30, .align = TextAlign::MiddleLeft, .color = {0.8f, 0.78f, 0.95f, 1}});
    // In range because rows is sized by kAchievements too.
    AwardsPanel::Row& row = panel->rows[i];
    auto& frame =
        ui.rounded(name + "Bar", &r, {.anchor = {1, 0.5f}, .offset = {-180, -32}, .size = kBar},
                   colour::Ink, 25);
    // Smaller than the frame by 12 each way, which leaves a rim of 6 around the fill.
    auto& fill = ui.element(name + "BarFill", &frame, {.size = kBar - Vec2(12)});
    auto& image = fill.addComponent<platform::Image>(ui.solid(), colour::Gold);
    image.setFillMethod(platform::FillMethod::Horizontal);
    image.setFillAmount(0);
    row.bar = image;
    row.barFrame = frame;
    row.count = ui.shadowLabel(name + "Count", &frame, {.size = kBar}, "", {.size = 34});
    auto& tick =
        ui.icon(name + "Done", &r, {.anchor = {1, 0.5f}, .offset = {-50, 30}, .size = {64, 64}},
                ui.picture(names::icon::Tick));
    tick.gameObject().setActive(false);
    row.tick = tick.gameObject();
  }
  // Hidden only after the rows are set, so the next activation finds them ready to fill.
  m.root->setActive(false);
  return *panel;
}

}  // namespace scenes
