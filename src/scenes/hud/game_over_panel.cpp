// The game over: the stars, the score, the best and the coins of the run, its two buttons and
// the score's share, in a window framed as the menus' are.
#include "flow/game_controll.h"
#include "names/icons.h"
#include "scenes/hud/parts.h"
#include "scenes/hud/star_pop.h"
#include "scenes/race.h"
#include "scenes/share_rig.h"
#include "scenes/ui/focus.h"
#include "scenes/ui/shown_while.h"
#include "scenes/world/ghost_rig.h"

namespace scenes {

using platform::Color;
using platform::Vec2;

namespace {

// Three stars on an arc, the middle one higher and larger; each earned one pops in after the one
// before it.
void stars(const HudParts& p, platform::GameObject& box) {
  // Each star is two layers at one place: an empty slot that stays visible, and a lit star over it
  // that starts switched off. A star not earned therefore shows as its slot.
  const UiKit& ui = p.ui;
  ui.rounded("StarShelf", &box,
             {.anchor = {0.5f, 1}, .offset = {0, -100}, .size = {800, 270}, .pivot = {0.5f, 1}},
             shaded(colour::Window, 0.65f), 60);
  for (int i = 0; i < 3; ++i) {
    const bool middle = i == 1;
    const Vec2 size(middle ? 250.0f : 205.0f);
    // The centres run -260, 0, 260 across. The middle one hangs at -215 and the outer two at -245,
    // which puts it 30 units higher.
    const Place place{
        .anchor = {0.5f, 1},
        .offset = {-260.0f + 260.0f * static_cast<float>(i), middle ? -215.0f : -245.0f},
        .size = size};
    ui.icon("StarSlot" + std::to_string(i), &box, place, p.icons.large(names::icon::StarOff));
    // The lit star is an element without a picture of its own; the picture is its child. StarPop
    // is given the child's rectangle to work on, while gc gets the element as a whole.
    auto& star = ui.element("Star" + std::to_string(i), &box, place);
    auto& face = ui.icon("Star" + std::to_string(i) + "Face", &star, {.size = size},
                         p.icons.large(names::icon::StarOn));
    auto& pop = star.addComponent<StarPop>();
    pop.face = face.gameObject().getComponent<platform::UiRect>();
    pop.size = size;
    // Left to right the delays are 0.15, 0.45 and 0.75.
    pop.delay = 0.15f + 0.3f * static_cast<float>(i);
    // The index follows the order on screen, so entry 0 is the left star and entry 1 the large
    // middle one.
    p.gc.starsRate[static_cast<std::size_t>(i)] = star;
    star.setActive(false);
  }
}

}  // namespace

// Builds the panel from the shade up and leaves handles to its changing parts in gc and p.race. It
// needs the navigator that buildPausePanel returns, so that one has to run first.
void buildGameOverPanel(const HudParts& p, FocusNavigator& focus) {
  const UiKit& ui = p.ui;
  flow::GameControll& gc = p.gc;
  auto& over = ui.fill("GameOverPanel", &p.canvas, Color{0.02f, 0.01f, 0.08f, 0.62f}, true);
  const Framed framed = ui.framed({.name = "GameOverBox",
                                   .parts = "GameOver",
                                   .place = {.offset = {0, -30}, .size = {900, 1320}},
                                   .title = "GAME OVER",
                                   .ribbon = colour::Red},
                                  &over);
  auto& box = *framed.window;
  stars(p, box);

  // The score, big, under its caption.
  ui.shadowLabel("ScoreCaption", &box,
                 {.anchor = {0.5f, 1}, .offset = {0, -420}, .size = {500, 70}}, "SCORE",
                 {.size = 54, .color = Color{0.8f, 0.76f, 1, 1}});
  // Counting 0.62 of the font size per digit, as statRow does, nine digits at 140 take about 781
  // of the 820 units.
  gc.goScore = ui.shadowLabel("ScoreText", &box,
                              {.anchor = {0.5f, 1}, .offset = {0, -520}, .size = {820, 150}}, "0",
                              {.size = 140, .numberRoom = 9});
  // statRow returns just the value's label, so gc can change the number here and in the coins row,
  // while the icon and caption stay as built.
  gc.goBScore = statRow(ui, box, {.anchor = {0.5f, 1}, .offset = {0, -695}, .size = {760, 116}},
                        {.name = "BestScoreRow",
                         .icon = p.icons.picture(names::icon::Trophy),
                         .iconName = "BestScoreIcon",
                         .captionName = "BestScoreCaption",
                         .caption = "BEST",
                         .valueName = "BestScoreText"});
  gc.goCoin = statRow(ui, box, {.anchor = {0.5f, 1}, .offset = {0, -830}, .size = {760, 116}},
                      {.name = "GameOverCoinRow",
                       .icon = p.icons.picture(names::icon::Coin),
                       .iconName = "GameOverCoinIcon",
                       .captionName = "GameOverCoinCaption",
                       .caption = "COINS",
                       .valueName = "GameOverCoins"});

  // The click handlers outlive this call, and p is a bundle of references that lives in the
  // caller's frame. They capture a plain pointer to the component instead.
  auto* gcp = &gc;
  auto& again = ui.bigButton("GameOverRestart", &box,
                             {.anchor = {0.5f, 0}, .offset = {0, 250}, .size = {660, 180}},
                             {.color = colour::Green,
                              .caption = "PLAY AGAIN",
                              .icon = p.icons.picture(names::icon::Restart),
                              .fontSize = 70},
                             [gcp] { gcp->isRestart(); });
  ui.bigButton("GameOverMenu", &box, {.anchor = {0.5f, 0}, .offset = {0, 85}, .size = {460, 130}},
               {.color = colour::Blue,
                .caption = "MENU",
                .icon = p.icons.picture(names::icon::Home),
                .fontSize = 56},
               [gcp] { gcp->isMainMenu(); });
  // Added behind the pause panel's CONTINUE, which buildPausePanel put in the same list.
  focus.preferred.emplace_back(again.getComponent<platform::Button>());

  // A race's verdict between the rows and the buttons, shown by the race at the game over.
  auto& verdictRow = ui.element("RaceVerdict", &box,
                                {.anchor = {0.5f, 1}, .offset = {0, -935}, .size = {820, 80}});
  // The race gets the row and its label separately: the label starts empty and the row hidden, so
  // an ordinary run shows no verdict.
  p.race.verdictRow = verdictRow;
  p.race.verdict = ui.shadowLabel("RaceVerdictText", &verdictRow, {.size = {820, 80}}, "",
                                  {.size = 50, .color = colour::Gold});
  verdictRow.setActive(false);
  // Under the window, once there is a best run to race.
  auto& e = ui.engine();
  // The parent is the shade and not the window, so the button lies outside the frame and still
  // goes away with the panel.
  auto& raceButton = ui.bigButton("GameOverRaceBest", &over,
                                  {.anchor = {0.5f, 0}, .offset = {0, 150}, .size = {620, 140}},
                                  {.color = colour::Purple,
                                   .caption = "RACE YOUR BEST",
                                   .icon = p.icons.picture(names::icon::Ghost),
                                   .fontSize = 52},
                                  [&e] { raceBest(e); });
  // The watcher sits on the panel, not on the button it switches, so hiding the button does not
  // take the watcher with it.
  auto& shownWhile = over.addComponent<ShownWhile>();
  shownWhile.target = raceButton;
  // Given as a test and not as a value read now, since the best run's code can be empty while the
  // panel is built and filled later. The capture refers to the engine itself, not to a local of
  // this function.
  shownWhile.when = [&e] { return !races(e).bestCode.empty(); };
  raceButton.setActive(false);
  gc.GameOverPanel = over;
  over.setActive(false);
  // The score's share button, and the share sheet over everything else.
  addGameOverShare(ui, p.canvas, box, gc);
}

}  // namespace scenes
