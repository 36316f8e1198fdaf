#include "scenes/menu/leaders_panel.h"

#include <cctype>

#include "flow/score_text.h"
#include "names/icons.h"
#include "names/scene_names.h"
#include "scenes/ui/kit.h"
#include "social/gps_manager.h"

namespace scenes {

using platform::TextAlign;
using platform::Vec2;

namespace {

constexpr float kRowPitch = 118;
constexpr Vec2 kRowSize{860, 104};

// Gold, silver and bronze for the first three places.
platform::Color placeColour(std::size_t place) {
  switch (place) {
    case 0:
      return colour::Gold;
    case 1:
      return {0.78f, 0.8f, 0.86f, 1};
    case 2:
      return {0.85f, 0.52f, 0.26f, 1};
    default:
      return colour::Purple;
  }
}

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
      ui.rounded(n + "Place", &strip, {.anchor = {0, 0.5f}, .offset = {62, 0}, .size = {84, 84}},
                 placeColour(place), 42);
  ui.shadowLabel(n + "PlaceText", &badge, {.size = {84, 84}}, std::to_string(place + 1),
                 {.size = 50});
  row.score = ui.shadowLabel(n + "Score", &strip,
                             {.anchor = {0, 0.5f}, .offset = {250, 0}, .size = {230, 90}}, "",
                             {.size = 58, .align = TextAlign::MiddleLeft});
  ui.icon(n + "CoinIcon", &strip, {.anchor = {0, 0.5f}, .offset = {400, 0}, .size = {56, 56}},
          ui.picture(names::icon::Coin));
  row.coins =
      ui.label(n + "Coins", &strip, {.anchor = {0, 0.5f}, .offset = {510, 0}, .size = {160, 80}},
               "", {.size = 46, .align = TextAlign::MiddleLeft, .color = colour::Gold});
  row.world =
      ui.label(n + "World", &strip, {.anchor = {1, 0.5f}, .offset = {-110, 18}, .size = {200, 50}},
               "", {.size = 36, .align = TextAlign::MiddleRight});
  row.date = ui.label(n + "Date", &strip,
                      {.anchor = {1, 0.5f}, .offset = {-110, -22}, .size = {200, 40}}, "",
                      {.size = 28,
                       .align = TextAlign::MiddleRight,
                       .color = platform::Color{0.75f, 0.72f, 0.9f, 1}});
  return row;
}

}  // namespace

// --- Filling

void LeadersPanel::refresh() {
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

void LeadersPanel::onTick() {
  if (engine().input().keyDownInFrame(platform::Key::Escape)) Close();
}

void LeadersPanel::Close() { gameObject().setActive(false); }

std::string worldTitle(const std::string& sceneName) {
  // Both night names are the night world.
  if (sceneName == names::scene::NigthWorld) return "NIGHT";
  constexpr std::string_view kSuffix = "World";
  std::string title = sceneName;
  if (title.size() > kSuffix.size() && title.ends_with(kSuffix))
    title.resize(title.size() - kSuffix.size());
  for (char& c : title) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return title;
}

// --- Building

LeadersPanel& buildLeadersPanel(const UiKit& ui, platform::GameObject& parent,
                                social::GPSManager& gps) {
  const Modal m = ui.modal(
      "LeadersPanel", &parent,
      {.size = {960, 1480}, .title = "BEST RUNS", .closeName = "LeadersCloseButton", .onClose = [] {
       }});
  auto* panel = &m.root->addComponent<LeadersPanel>();
  m.close->getComponent<platform::Button>()->setOnClick([panel] { panel->Close(); });
  auto& list = ui.element("LeadersList", m.body,
                          {.anchor = {0.5f, 1},
                           .offset = {0, -10},
                           .size = {kRowSize.x, kRowPitch * social::kLeaderboardSize},
                           .pivot = {0.5f, 1}});
  for (std::size_t i = 0; i < panel->rows.size(); ++i) panel->rows[i] = buildRow(ui, list, i);

  auto& empty = ui.element("LeadersEmpty", m.body, {.offset = {0, 80}, .size = {860, 500}});
  ui.icon("LeadersEmptyIcon", &empty, {.anchor = {0.5f, 1}, .offset = {0, -90}, .size = {180, 180}},
          ui.picture(names::icon::Podium))
      .setColor(colour::Gold);
  ui.shadowLabel("LeadersEmptyTitle", &empty, {.offset = {0, -40}, .size = {860, 90}},
                 "NO RUNS YET", {.size = 70, .color = colour::Gold});
  ui.label("LeadersEmptyHint", &empty, {.offset = {0, -130}, .size = {860, 60}},
           "Your ten best runs show here.", {.size = 44});
  panel->empty = empty;

  gps.leadersPanel = *m.root;
  m.root->setActive(false);
  return *panel;
}

}  // namespace scenes
