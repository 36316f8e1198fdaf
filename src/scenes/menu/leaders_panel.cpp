/*
 * Shows the device's best runs and the world board in one window and starts races from the latter.
 * showTab() picks the page and fills it: the phone page at once from local data, the world page
 * from whatever state the online client is in. The client's answer comes later, so onTick()
 * compares its state with the one last drawn and refills on a change. The builder makes the
 * widgets and leaves handles to them in the panel, while world rows come from a stored function
 * and are reused from one fill to the next.
 */
#include "scenes/menu/leaders_panel.h"

#include <cctype>

#include "flow/score_text.h"
#include "names/icons.h"
#include "names/scene_names.h"
#include "persistence/keys.h"
#include "persistence/progress.h"
#include "platform/core/engine.h"
#include "platform/services/device.h"
#include "scenes/race.h"
#include "scenes/ui/kit.h"
#include "scenes/ui/scroll.h"
#include "social/gps_manager.h"
#include "social/player_name.h"

namespace scenes {

using platform::TextAlign;
using platform::Vec2;

namespace {

constexpr Vec2 kWindow{960, 1480};
// Rows 96 high on this pitch leave a gap of 12. The phone list's height and the world list's
// scrolling are both set up with it, so it has to stay larger than the row height.
constexpr float kRowPitch = 108;
constexpr Vec2 kRowSize{860, 96};
constexpr float kPagesTop = -140;
constexpr Vec2 kTabSize{400, 110};
constexpr float kWorldListHeight = 960;

const platform::Color kSilver{0.78f, 0.8f, 0.86f, 1};
const platform::Color kBronze{0.85f, 0.52f, 0.26f, 1};
const platform::Color kSoftText{0.75f, 0.72f, 0.9f, 1};
const platform::Color kTabOff = shaded(colour::Row, 1.15f);
const platform::Color kOwnRow = shaded(colour::Orange, 0.75f);

// Gold, silver and bronze for the first three places.
platform::Color placeColour(std::size_t place) {
  // Places count from 0 here, so 2 is the third place and gets bronze; 3 and above share one
  // colour.
  switch (place) {
    case 0:
      return colour::Gold;
    case 1:
      return kSilver;
    case 2:
      return kBronze;
    default:
      return colour::Purple;
  }
}

// The place number and badge colour are fixed at build time, since row 0 holds the best run
// whatever the board contains. The other texts start empty and are written by refresh().
LeadersPanel::Row buildRow(const UiKit& ui, platform::GameObject& list, std::size_t place) {
  const std::string n = "LeaderRow" + std::to_string(place + 1);
  LeadersPanel::Row row;
  auto& strip = ui.rounded(n, &list,
                           {.anchor = {0.5f, 1},
                            .offset = {0, -kRowPitch * static_cast<float>(place)},
                            .size = kRowSize,
                            .pivot = {0.5f, 1}},
                           colour::Row, 30);
  row.root = strip;
  auto& badge =
      ui.rounded(n + "Place", &strip, {.anchor = {0, 0.5f}, .offset = {58, 0}, .size = {80, 80}},
                 placeColour(place), 40);
  ui.shadowLabel(n + "PlaceText", &badge, {.size = {80, 80}}, std::to_string(place + 1),
                 {.size = 46});
  row.score = ui.shadowLabel(n + "Score", &strip,
                             {.anchor = {0, 0.5f}, .offset = {250, 0}, .size = {230, 90}}, "",
                             {.size = 56, .align = TextAlign::MiddleLeft});
  ui.icon(n + "CoinIcon", &strip, {.anchor = {0, 0.5f}, .offset = {400, 0}, .size = {54, 54}},
          ui.picture(names::icon::Coin));
  row.coins =
      ui.label(n + "Coins", &strip, {.anchor = {0, 0.5f}, .offset = {510, 0}, .size = {160, 80}},
               "", {.size = 44, .align = TextAlign::MiddleLeft, .color = colour::Gold});
  row.world =
      ui.label(n + "World", &strip, {.anchor = {1, 0.5f}, .offset = {-110, 18}, .size = {200, 50}},
               "", {.size = 34, .align = TextAlign::MiddleRight});
  row.date =
      ui.label(n + "Date", &strip, {.anchor = {1, 0.5f}, .offset = {-110, -22}, .size = {200, 40}},
               "", {.size = 28, .align = TextAlign::MiddleRight, .color = kSoftText});
  return row;
}

// Unlike buildRow(), this sets no vertical offset from the index; the row pitch is given to the
// scroll list instead. Badge colour and rank are provisional too, as fillWorld() sets both from
// the board's data.
LeadersPanel::WorldRowLook buildWorldRow(const UiKit& ui, platform::GameObject& content,
                                         LeadersPanel* panel, std::size_t i) {
  const std::string n = "WorldRow" + std::to_string(i + 1);
  const Vec2 size{kRowSize.x - 20, kRowSize.y};
  LeadersPanel::WorldRowLook row;
  auto& strip = ui.rounded(n, &content, {.anchor = {0.5f, 1}, .size = size, .pivot = {0.5f, 1}},
                           colour::Row, 30);
  row.root = strip;
  auto& badge =
      ui.rounded(n + "Place", &strip, {.anchor = {0, 0.5f}, .offset = {58, 0}, .size = {84, 84}},
                 placeColour(i), 42);
  row.badge = badge;
  row.rank = ui.shadowLabel(n + "PlaceText", &badge, {.size = {84, 84}}, "", {.size = 38});
  row.name = ui.shadowLabel(n + "Name", &strip,
                            {.anchor = {0, 0.5f}, .offset = {290, 16}, .size = {290, 56}}, "",
                            {.size = 42, .align = TextAlign::MiddleLeft});
  row.world =
      ui.label(n + "World", &strip, {.anchor = {0, 0.5f}, .offset = {290, -26}, .size = {290, 36}},
               "", {.size = 28, .align = TextAlign::MiddleLeft, .color = kSoftText});
  row.score = ui.shadowLabel(n + "Score", &strip,
                             {.anchor = {1, 0.5f}, .offset = {-290, 0}, .size = {190, 80}}, "",
                             {.size = 50, .align = TextAlign::MiddleRight, .color = colour::Gold});
  // The click keeps the row's index and not a run, because the row is reused for whichever run
  // stands there after a refill; race() looks the run up when pressed. The panel is held as a
  // plain pointer, so it must live as long as the button.
  ui.bigButton(n + "Race", &strip, {.anchor = {1, 0.5f}, .offset = {-95, 0}, .size = {160, 80}},
               {.color = colour::Green, .caption = "RACE", .fontSize = 40},
               [panel, i] { panel->race(i); });
  return row;
}

std::string deviceName(platform::Engine& e) {
  // The device service may be absent, in which case an empty identifier is passed on.
  const auto* d = e.services().find<platform::Device>();
  return social::nameOrSuggestion(persistence::progress(e).getString(persistence::keys::PlayerName),
                                  d ? d->uniqueIdentifier() : std::string());
}

}  // namespace

// --- Filling

void LeadersPanel::onEnable() {
  // A flag left set by a fetch from an earlier opening would make race() ignore every press. tab_
  // is kept while the window is closed, so it opens again on the tab last used.
  racing_ = false;
  showTab(tab_);
}

void LeadersPanel::refresh() {
  // Matches rows to runs by index. With three runs on the board, rows 0 to 2 are written and
  // shown, and the rest are hidden with their old text left in place.
  const std::vector<platform::LeaderRow> board = social::leaders(engine());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    Row& r = rows[i];
    const bool shown = i < board.size();
    if (r.root) r.root->setActive(shown);
    if (!shown) continue;
    if (r.score) r.score->setText(flow::scoreText(board[i].score));
    if (r.coins) r.coins->setText(std::to_string(board[i].coins));
    if (r.world) r.world->setText(worldTitle(board[i].world));
    if (r.date) r.date->setText(board[i].date);
  }
  if (empty) empty->setActive(board.empty());
}

// Both tab buttons and onEnable() come through here, so opening the window and switching tabs fill
// the page in the same way. Choosing the tab already open fills it again.
void LeadersPanel::showTab(Tab t) {
  tab_ = t;
  const bool world = t == Tab::World;
  if (phonePage) phonePage->setActive(!world);
  if (worldPage) worldPage->setActive(world);
  if (phoneTab) UiKit::recolour(*phoneTab, world ? kTabOff : colour::Orange);
  if (worldTab) UiKit::recolour(*worldTab, world ? colour::Orange : kTabOff);
  // Local runs are there at once, so this page needs no waiting state and no polling.
  if (!world) {
    refresh();
    return;
  }
  // The request goes out before fillWorld() reads the state, so the page is drawn with the state
  // the request has led to.
  if (social::OnlineClient* client = social::onlineClient(engine())) client->fetchBoard();
  shownState_ = social::BoardState::Offline;
  fillWorld();
}

// Runs the whole opening of the tab again, which sends a new request and redraws the status.
void LeadersPanel::Retry() { showTab(Tab::World); }

void LeadersPanel::say(const std::string& text) {
  if (status) {
    status->setText(text);
    // An empty text hides the status object altogether, which is how fillWorld() clears the
    // message once runs are listed.
    status->gameObject().setActive(!text.empty());
  }
}

// Redraws the entire world page from the client's present state: status, retry button, rows,
// scroll position and the player's own line. Called when the tab opens and by onTick() when the
// state changes.
void LeadersPanel::fillWorld() {
  const social::OnlineClient* client = social::onlineClient(engine());
  const social::BoardState state =
      client && client->online() ? client->boardState() : social::BoardState::Offline;
  // Remembered so that onTick() can tell a new state from the one already drawn.
  shownState_ = state;
  const bool shown = state == social::BoardState::Shown;
  // Gives the reference below something to refer to when there is no board to show, so the loops
  // simply see zero runs. A Shown state implies a client, as a missing one counts as Offline, so
  // the client is not tested again.
  const std::vector<social::WorldRow> none;
  const std::vector<social::WorldRow>& board = shown ? client->board() : none;
  if (retry) retry->setActive(state == social::BoardState::Failed);
  switch (state) {
    case social::BoardState::Offline:
      say("NO GAMES SERVICE IN THIS GAME");
      break;
    case social::BoardState::Loading:
      say("LOADING...");
      break;
    case social::BoardState::Failed:
      say("THE WORLD BOARD CANNOT BE REACHED");
      break;
    case social::BoardState::Shown:
      say(board.empty() ? "NO RUNS YET: BE THE FIRST!" : "");
      break;
  }
  // The rows only grow. After a board of 40, one of 60 makes rows 40 to 59, and a later one of 30
  // hides rows 30 to 59 without destroying them. Testing makeWorldRow ends the loop when no maker
  // is set, where calling an empty function would throw.
  while (worldRows.size() < board.size() && makeWorldRow)
    worldRows.push_back(makeWorldRow(worldRows.size()));
  const std::string own = client ? client->ownRun() : std::string();
  for (std::size_t i = 0; i < worldRows.size(); ++i) {
    WorldRowLook& r = worldRows[i];
    const bool on = i < board.size();
    if (r.root) r.root->setActive(on);
    if (!on) continue;
    const social::WorldRow& w = board[i];
    if (r.rank) r.rank->setText(std::to_string(w.rank));
    // Ranks count from 1 and placeColour() from 0, so rank 1 becomes 0 and gets gold. A rank of 0
    // would wrap to a huge value and fall into the default colour.
    if (r.badge) UiKit::tint(*r.badge, placeColour(static_cast<std::size_t>(w.rank - 1)));
    if (r.name) r.name->setText(w.name);
    if (r.score) r.score->setText(std::to_string(w.score));
    if (r.world) r.world->setText(worldTitle(w.world) + "  " + w.date);
    // The colour is set on every fill, because a reused row may still carry the highlight of the
    // player's run. The test for an empty own run keeps a row without a run id from matching a
    // player who has none.
    if (r.root) UiKit::tint(*r.root, !own.empty() && w.run == own ? kOwnRow : colour::Row);
  }
  // A refill starts again at the top, whatever the player had scrolled to.
  if (worldList) worldList->setScroll(0);
  if (you) {
    // Zero stands for no rank. The client's last rank is a fallback used only while the board is
    // shown: with an own rank of 0 and a last rank of 132 the line begins "YOU: #132". If both are
    // 0, it says the player is not on the board yet.
    std::int64_t rank = client ? client->ownRank() : 0;
    if (rank == 0 && client && shown) rank = client->lastRank();
    const std::string name = deviceName(engine());
    you->setText(rank > 0 ? "YOU: #" + std::to_string(rank) + "  " + name
                          : name + ": NOT ON THE BOARD YET");
  }
}

void LeadersPanel::onTick() {
  // Leaves at once after closing, so a window just hidden is not refilled in the same tick.
  if (engine().input().keyDownInFrame(platform::Key::Escape)) {
    Close();
    return;
  }
  if (tab_ != Tab::World) return;
  const social::OnlineClient* client = social::onlineClient(engine());
  // Has to be worked out exactly as in fillWorld(). If the two differed, the comparison below
  // could fail on every tick, and each refill would throw the scroll position back to the top.
  const social::BoardState now =
      client && client->online() ? client->boardState() : social::BoardState::Offline;
  if (now != shownState_) fillWorld();
}

// The row's run is fetched, then raced: its world loads with the run as a ghost beside the
// player. A run that cannot be had or raced says so in the window.
void LeadersPanel::race(std::size_t i) {
  social::OnlineClient* client = social::onlineClient(engine());
  // The index is checked against the client's present board and not against the rows, since the
  // board may have become shorter since they were drawn. One fetch runs at a time; presses in
  // between are dropped.
  if (!client || racing_ || i >= client->board().size()) return;
  // Set before the request, so that an answer given from inside fetchRun() clears the flag last
  // and does not leave it stuck.
  racing_ = true;
  say("FETCHING THE RUN...");
  // The answer may arrive after the panel is gone, for instance when the scene has changed. The
  // handle then gives null and the callback does nothing.
  const platform::Handle<LeadersPanel> self(this);
  client->fetchRun(client->board()[i].run, [self](std::optional<std::string> code) {
    LeadersPanel* p = self.get();
    if (!p) return;
    // Cleared before the outcome is looked at, so every path lets the player press RACE again.
    p->racing_ = false;
    if (!code) {
      p->say("THAT RUN CANNOT BE HAD NOW");
      return;
    }
    // A value here is the reason for a refusal; none means that the race was accepted. The reason
    // goes to the log, while the player sees a short fixed message.
    if (const std::optional<std::string> refused = startRace(p->engine(), *code)) {
      p->engine().log().write("race: the world board's run cannot be raced: " + *refused);
      p->say("THAT RUN CANNOT BE RACED");
    }
  });
}

// Only hides the window. The rows made so far stay for the next opening, when onEnable() fills the
// page again.
void LeadersPanel::Close() { gameObject().setActive(false); }

std::string worldTitle(const std::string& sceneName) {
  // Both night names are the night world.
  if (sceneName == names::scene::NigthWorld) return "NIGHT";
  constexpr std::string_view kSuffix = "World";
  std::string title = sceneName;
  // The size must be strictly greater, so a scene called just "World" keeps its name and does not
  // end up empty. A name without the suffix is still put in capitals.
  if (title.size() > kSuffix.size() && title.ends_with(kSuffix))
    title.resize(title.size() - kSuffix.size());
  // toupper() is undefined for negative values, which a plain char can hold, hence the step
  // through unsigned char.
  for (char& c : title) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return title;
}

// --- Building

LeadersPanel& buildLeadersPanel(const UiKit& ui, platform::GameObject& parent,
                                social::GPSManager& gps) {
  const Modal m = ui.modal(
      "LeadersPanel", &parent,
      {.size = kWindow, .title = "BEST RUNS", .closeName = "LeadersCloseButton", .onClose = [] {}});
  // The panel is a component of the modal's own root, so the modal must be built first with a
  // close click that does nothing; the real one is set on the next line.
  auto* panel = &m.root->addComponent<LeadersPanel>();
  m.close->getComponent<platform::Button>()->setOnClick([panel] { panel->Close(); });

  // --- The tabs
  panel->phoneTab = ui.bigButton("LeadersPhoneTab", m.body,
                                 {.anchor = {0.5f, 1}, .offset = {-215, -60}, .size = kTabSize},
                                 {.color = colour::Orange, .caption = "THIS PHONE", .fontSize = 46},
                                 [panel] { panel->showTab(LeadersPanel::Tab::Phone); });
  panel->worldTab = ui.bigButton("LeadersWorldTab", m.body,
                                 {.anchor = {0.5f, 1}, .offset = {215, -60}, .size = kTabSize},
                                 {.color = kTabOff,
                                  .caption = "WORLD",
                                  .icon = ui.picture(names::icon::Globe),
                                  .fontSize = 46},
                                 [panel] { panel->showTab(LeadersPanel::Tab::World); });

  // --- This phone's ten best
  auto& phone = ui.element(
      "LeadersPhonePage", m.body,
      {.anchor = {0.5f, 1}, .offset = {0, kPagesTop}, .size = {880, 1080}, .pivot = {0.5f, 1}});
  panel->phonePage = phone;
  auto& list = ui.element("LeadersList", &phone,
                          {.anchor = {0.5f, 1},
                           .size = {kRowSize.x, kRowPitch * social::kLeaderboardSize},
                           .pivot = {0.5f, 1}});
  // The array's length is the same constant that sizes the list above, so the rows fill its height
  // exactly.
  for (std::size_t i = 0; i < panel->rows.size(); ++i) panel->rows[i] = buildRow(ui, list, i);
  auto& empty = ui.element("LeadersEmpty", &phone, {.offset = {0, 60}, .size = {860, 500}});
  ui.icon("LeadersEmptyIcon", &empty, {.anchor = {0.5f, 1}, .offset = {0, -90}, .size = {180, 180}},
          ui.picture(names::icon::Podium))
      .setColor(colour::Gold);
  ui.shadowLabel("LeadersEmptyTitle", &empty, {.offset = {0, -40}, .size = {860, 90}},
                 "NO RUNS YET", {.size = 70, .color = colour::Gold});
  ui.label("LeadersEmptyHint", &empty, {.offset = {0, -130}, .size = {860, 60}},
           "Your ten best runs show here.", {.size = 44});
  panel->empty = empty;

  // --- The world's hundred best
  auto& world = ui.element(
      "LeadersWorldPage", m.body,
      {.anchor = {0.5f, 1}, .offset = {0, kPagesTop}, .size = {880, 1080}, .pivot = {0.5f, 1}});
  panel->worldPage = world;
  auto& you = ui.rounded("LeadersYou", &world,
                         {.anchor = {0.5f, 1}, .size = {kRowSize.x, 84}, .pivot = {0.5f, 1}},
                         shaded(colour::Window, 0.7f), 42);
  panel->you = ui.shadowLabel("LeadersYouText", &you, {.size = {kRowSize.x - 40, 84}}, "",
                              {.size = 42, .color = colour::Gold});
  // The offset clears the 84 high strip with the player's place and leaves 20 below it. The list
  // then ends at 104 + 960 = 1064, inside the page's 1080.
  const Scroll scroll = ui.scrollList("WorldList", &world,
                                      {.anchor = {0.5f, 1},
                                       .offset = {0, -104},
                                       .size = {880, kWorldListHeight},
                                       .pivot = {0.5f, 1}},
                                      kRowPitch);
  panel->worldList = *scroll.list;
  // Rows are made as the board first needs them: a hundred at the menu's start would slow it.
  panel->makeWorldRow = [kit = ui, content = scroll.content, panel](std::size_t i) {
    // Runs long after the builder has returned, so the closure holds its own copy of the kit and
    // not a reference to the caller's. The content and the panel are plain pointers and must
    // outlive the function.
    return buildWorldRow(kit, *content, panel, i);
  };
  panel->status = ui.shadowLabel("WorldStatus", &world,
                                 {.anchor = {0.5f, 1}, .offset = {0, -420}, .size = {860, 90}}, "",
                                 {.size = 50, .color = colour::Gold});
  auto& retry = ui.bigButton("WorldRetryButton", &world,
                             {.anchor = {0.5f, 1}, .offset = {0, -560}, .size = {360, 130}},
                             {.color = colour::Green,
                              .caption = "RETRY",
                              .icon = ui.picture(names::icon::Restart),
                              .fontSize = 54},
                             [panel] { panel->Retry(); });
  panel->retry = retry;
  // Stays hidden until fillWorld() meets a failed fetch.
  retry.setActive(false);
  // Matches the panel's starting tab, Phone, as do the colours given to the two tab buttons.
  world.setActive(false);

  gps.leadersPanel = *m.root;
  m.root->setActive(false);
  return *panel;
}

}  // namespace scenes
