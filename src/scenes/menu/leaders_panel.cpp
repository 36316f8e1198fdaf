#include "scenes/menu/leaders_panel.h"

#include <cctype>

#include "flow/score_text.h"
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
  auto& strip = ui.rounded(n, &list, {0.5f, 1}, {0, -kRowPitch * static_cast<float>(place)},
                           kRowSize, colour::Row, 30, {0.5f, 1});
  row.root = strip;
  auto& badge =
      ui.rounded(n + "Place", &strip, {0, 0.5f}, {62, 0}, {84, 84}, placeColour(place), 42);
  ui.shadowLabel(n + "PlaceText", &badge, {0.5f, 0.5f}, Vec2(0), {84, 84},
                 std::to_string(place + 1), 50);
  row.score = ui.shadowLabel(n + "Score", &strip, {0, 0.5f}, {250, 0}, {230, 90}, "", 58,
                             TextAlign::MiddleLeft, colour::White);
  ui.icon(n + "CoinIcon", &strip, {0, 0.5f}, {400, 0}, 56, ui.picture("Coin"));
  row.coins = ui.label(n + "Coins", &strip, {0, 0.5f}, {510, 0}, {160, 80}, "", 46,
                       TextAlign::MiddleLeft, colour::Gold);
  row.world = ui.label(n + "World", &strip, {1, 0.5f}, {-110, 18}, {200, 50}, "", 36,
                       TextAlign::MiddleRight, colour::White);
  row.date = ui.label(n + "Date", &strip, {1, 0.5f}, {-110, -22}, {200, 40}, "", 28,
                      TextAlign::MiddleRight, platform::Color{0.75f, 0.72f, 0.9f, 1});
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
  const Modal m =
      ui.modal("LeadersPanel", &parent, {960, 1480}, "BEST RUNS", "LeadersCloseButton", [] {});
  auto* panel = &m.root->addComponent<LeadersPanel>();
  m.close->getComponent<platform::Button>()->setOnClick([panel] { panel->Close(); });
  auto& list = ui.element("LeadersList", m.body, {0.5f, 1}, {0, -10},
                          {kRowSize.x, kRowPitch * social::kLeaderboardSize}, {0.5f, 1});
  for (std::size_t i = 0; i < panel->rows.size(); ++i) panel->rows[i] = buildRow(ui, list, i);

  auto& empty = ui.element("LeadersEmpty", m.body, {0.5f, 0.5f}, {0, 80}, {860, 500});
  ui.icon("LeadersEmptyIcon", &empty, {0.5f, 1}, {0, -90}, 180, ui.picture("Podium"))
      .setColor(colour::Gold);
  ui.shadowLabel("LeadersEmptyTitle", &empty, {0.5f, 0.5f}, {0, -40}, {860, 90}, "NO RUNS YET", 70,
                 TextAlign::MiddleCenter, colour::Gold);
  ui.label("LeadersEmptyHint", &empty, {0.5f, 0.5f}, {0, -130}, {860, 60},
           "Your ten best runs show here.", 44);
  panel->empty = empty;

  gps.leadersPanel = *m.root;
  m.root->setActive(false);
  return *panel;
}

}  // namespace scenes
