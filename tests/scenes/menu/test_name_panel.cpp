// The player's name for the world board: asked once, the first time the menu opens with a games
// service; typed on a keyboard (with Backspace and Enter), on the window's own keys (a pad's or a
// finger's), or as a phone's own keyboard leaves it; kept only when it is a name; changed later
// from the settings' name row, which says it.
#include <gtest/gtest.h>

#include <memory>

#include "persistence/keys.h"
#include "platform/services/http.h"
#include "scenes/menu/front_door_fixture.h"
#include "scenes/menu/name_panel.h"
#include "scenes/ui/kit.h"
#include "social/online.h"
#include "social/player_name.h"

namespace {

using front_door::Game;
using platform::Key;
namespace keys = persistence::keys;

// The menu with a games service (whose answers never come: none are needed here).
std::unique_ptr<Game> onlineMenu(const std::function<void(persistence::ProgressStore&)>& f = {}) {
  auto g = std::make_unique<Game>(
      [&](persistence::ProgressStore& s) {
        if (f) f(s);
      },
      "Logo");
  g->engine.services().set<platform::Http>(std::make_unique<platform::FakeHttp>());
  g->engine.system<social::OnlineClient>().configure("http://svc.test");
  g->engine.scenes().load("menu");
  g->runner.run(2);
  return g;
}

const scenes::NamePanel& panel(Game& g) {
  return *g.engine.find("NamePanel")->getComponent<scenes::NamePanel>();
}

void type(Game& g, const std::string& text) {
  g.runner.setBeforeFrame([text](platform::Engine& e, std::uint64_t) { e.input().typeText(text); });
  g.runner.step();
  g.runner.setBeforeFrame(nullptr);
}

}  // namespace

TEST(NamePanel, AskedOnceAtTheFirstMenuWithAServiceAndKeptFromTheKeyboard) {
  auto g = onlineMenu();
  ASSERT_TRUE(g->shown("NamePanel"));
  EXPECT_EQ(panel(*g).text(), "") << "empty over the suggestion";
  EXPECT_TRUE(g->engine.input().textWanted()) << "the phone's keyboard is asked for";
  // Letters, a blank, Backspace; what no name may hold is not taken.
  type(*g, "Spud r\xc3\xa9!");
  EXPECT_EQ(panel(*g).text(), "Spud r");
  g->key(Key::Backspace);
  g->key(Key::Backspace);
  type(*g, "_42");
  EXPECT_EQ(panel(*g).text(), "Spud_42");
  g->key(Key::Enter);
  EXPECT_FALSE(g->shown("NamePanel"));
  EXPECT_FALSE(g->engine.input().textWanted());
  EXPECT_EQ(g->store.getString(keys::PlayerName), "Spud_42");

  // The next menu asks no more; the settings' row says the name and opens the window on it.
  g->engine.scenes().load("menu");
  g->runner.run(2);
  EXPECT_FALSE(g->shown("NamePanel"));
  g->tap("SettingsButton");
  EXPECT_EQ(scenes::UiKit::caption(*g->engine.find("NameButton"))->text(), "Spud_42");
  g->tap("NameButton");
  ASSERT_TRUE(g->shown("NamePanel"));
  EXPECT_EQ(panel(*g).text(), "Spud_42");
}

TEST(NamePanel, TheWindowsOwnKeysAndThePhonesKeyboardTypeToo) {
  auto g = onlineMenu();
  for (const char* key : {"NameKeyR", "NameKeyU", "NameKeyN", "NameKeyDash", "NameKey7"})
    g->tap(key);
  EXPECT_EQ(panel(*g).text(), "RUN-7");
  g->tap("NameEraseButton");
  EXPECT_EQ(panel(*g).text(), "RUN-");
  // A phone's keyboard edits its own copy of the text and hands the whole of it back.
  g->runner.setBeforeFrame(
      [](platform::Engine& e, std::uint64_t) { e.input().editText("Runa Rossi\xe2\x80\x8b!!"); });
  g->runner.step();
  g->runner.setBeforeFrame(nullptr);
  EXPECT_EQ(panel(*g).text(), "Runa Rossi");
  g->tap("NameOkButton");
  EXPECT_EQ(g->store.getString(keys::PlayerName), "Runa Rossi");
}

TEST(NamePanel, OnlyANameIsKeptAndClosingKeepsTheSuggestion) {
  struct Case {
    const char* name;
    const char* typed;
    const char* press;  // OK or the close button
    bool open;          // still open after
    const char* stored;
  } cases[] = {
      {"too short", "AB", "NameOkButton", true, ""},
      {"a blank at the end", "ABC ", "NameOkButton", true, ""},
      {"empty: the suggestion", "", "NameOkButton", false, "(suggestion)"},
      {"closed", "ABCD", "NameCloseButton", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto g = onlineMenu();
    type(*g, c.typed);
    g->tap(c.press);
    EXPECT_EQ(g->shown("NamePanel"), c.open);
    const std::string want = std::string(c.stored) == "(suggestion)"
                                 ? social::suggestedName("local")
                                 : std::string(c.stored);
    EXPECT_EQ(g->store.getString(keys::PlayerName), want);
    EXPECT_EQ(g->store.getInt(keys::NameAsked), c.open ? 0 : 1);
  }
}

TEST(NamePanel, NotAskedWithoutAServiceOrWithANameKept) {
  {
    Game offline({}, "menu");
    offline.runner.run(2);
    EXPECT_FALSE(offline.shown("NamePanel"));
  }
  auto named =
      onlineMenu([](persistence::ProgressStore& s) { s.setString(keys::PlayerName, "Bob"); });
  EXPECT_FALSE(named->shown("NamePanel"));
}
