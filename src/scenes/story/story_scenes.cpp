/*
 * Builds three story pages from one table. registerStoryScenes gives each scene a builder holding
 * its own copy of a Page, and buildPage lays out the icon, texts and buttons when that scene is
 * made. The buttons look up the loader when pressed, not when built, and either load the next
 * scene or go to the menu.
 */
#include "scenes/story/story_scenes.h"

#include <memory>

#include "flow/scene_loader.h"
#include "names/icons.h"
#include "names/scene_names.h"
#include "scenes/scene_loader_rig.h"
#include "scenes/ui/focus.h"
#include "scenes/ui/kit.h"
#include "scenes/world/asset_cache.h"

namespace scenes {

using platform::Vec2;
using Loader = flow::SceneLoader;

namespace {

// The live loader when the button is pressed: a scene's own copy may be the one that went.
void withLoader(platform::Engine& e, const std::function<void(Loader&)>& fn) {
  // With no live loader the press does nothing.
  if (Loader* l = Loader::sceneLoader(e)) fn(*l);
}

void goToMenu(Loader& l) {
  // LoadCurrentScene takes no argument, so the name has to be set before the call.
  l.sceneName = std::string(names::scene::Menu);
  l.LoadCurrentScene();
}

// Copying a Page copies views and pointers, not characters, so the strings behind them must
// outlive the registered builders; the literals in the table last as long as the program.
struct Page {
  std::string_view scene;
  platform::Color background;
  std::string_view icon;
  const char* title;
  const char* text;
  const char* next;  // the button that goes on; none for the last page
  // Read only when `next` is set, so the last page's value has no effect.
  Loader::AllScene nextScene;
  const char* skip;  // the button straight to the menu
};

void buildPage(platform::Engine& e, const Page& page) {
  const UiKit ui(e, iconSheet(e));
  auto& screen = ui.fill(std::string(page.scene) + "Screen", nullptr, page.background, false);
  ui.icon("PageIcon", &screen, {.anchor = {0.5f, 1}, .offset = {0, -420}, .size = {300, 300}},
          ui.picture(page.icon));
  ui.shadowLabel("PageTitle", &screen,
                 {.anchor = {0.5f, 1}, .offset = {0, -700}, .size = {1000, 160}}, page.title,
                 {.size = 120, .color = colour::Gold});
  ui.shadowLabel("PageText", &screen, {.offset = {0, -40}, .size = {1000, 400}}, page.text,
                 {.size = 60});
  FocusNavigator& focus = ui.focusNavigator("PageFocus");
  if (page.next) {
    // Copied out so that the click handler holds the value itself and does not depend on `page`
    // still existing when the button is pressed.
    const Loader::AllScene next = page.nextScene;
    auto& b = ui.bigButton(page.next, &screen,
                           {.anchor = {0.5f, 0}, .offset = {0, 420}, .size = {560, 200}},
                           {.color = colour::Green,
                            .caption = "NEXT",
                            .icon = ui.picture(names::icon::Play),
                            .fontSize = 90},
                           [&e, next] { withLoader(e, [next](Loader& l) { l.LoadScene(next); }); });
    focus.preferred = {b.getComponent<platform::Button>()};
  }
  // Beside a NEXT button at 420, MENU sits lower at 180 and is smaller; on a page without one it
  // takes NEXT's place and size.
  auto& menu = ui.bigButton(page.skip, &screen,
                            {.anchor = {0.5f, 0},
                             .offset = {0, page.next ? 180 : 420},
                             .size = page.next ? Vec2{420, 150} : Vec2{560, 200}},
                            {.color = colour::Orange,
                             .caption = "MENU",
                             .icon = ui.picture(names::icon::Home),
                             .fontSize = page.next ? 64.0f : 90.0f},
                            [&e] { withLoader(e, goToMenu); });
  // NEXT keeps the first focus where it exists; this covers the page that has only MENU.
  if (!page.next) focus.preferred = {menu.getComponent<platform::Button>()};
  buildSceneLoader(ui);
}

}  // namespace

void registerStoryScenes(platform::Engine& engine) {
  const Page pages[] = {
      {names::scene::Intro1,
       {0.25f, 0.55f, 0.3f, 1},
       names::icon::Potato,
       "THE STORY",
       "A zombie is loose on the farm.\nRun, jump and roll,\ngrab every coin\nand never look back!",
       "IntroNextButton",
       Loader::AllScene::playerSelection,
       "IntroMenuButton"},
      {names::scene::PlayerSelection1,
       {0.3f, 0.3f, 0.65f, 1},
       names::icon::Shirt,
       "YOUR RUNNER",
       "Spud is laced up\nand ready to go.\nMore runners wait\nin the shop.",
       "PlayerSelectionNextButton",
       Loader::AllScene::title,
       "PlayerSelectionMenuButton"},
      {names::scene::TitleScene,
       {0.85f, 0.4f, 0.2f, 1},
       names::icon::Coin,
       "SPUD RUN",
       "Three lanes.\nOne zombie.\nHow far can you go?",
       nullptr,
       Loader::AllScene::intro,
       "TitleMenuButton"},
  };
  // Captured by value: `pages` is gone by the time a scene is built.
  for (const Page& page : pages)
    engine.scenes().registerSimple(std::string(page.scene),
                                   [page](platform::Engine& e) { buildPage(e, page); });
}

}  // namespace scenes
