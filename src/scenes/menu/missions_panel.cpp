/*
 * Builds the scrolling list of missions, one row for each entry of pickups::kMissionRows. The list
 * component is made first, because each row stores its progress label, reward mark and paid mark
 * in it. Those marks are kept by row index, so they follow the order of the table.
 */
#include "scenes/menu/missions_panel.h"

#include <cctype>
#include <string>

#include "names/icons.h"
#include "pickups/item_table.h"

namespace scenes {

using platform::GameObject;
using platform::TextAlign;
using platform::Vec2;

namespace {

// With rows 152 high this leaves 18 between them.
constexpr float kRowPitch = 170;
constexpr float kRowHeight = 152;

std::string upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// "20K gold" for the coins, "SWORD" for the sword.
std::string rewardText(const pickups::MissionRow& row) {
  // A reward of 0 marks the mission that pays the sword. Otherwise 20000 gives "20K"; the division
  // drops any remainder, so 1500 would read "1K".
  if (row.reward == 0) return "SWORD";
  return std::to_string(row.reward / 1000) + "K";
}

void row(const UiKit& kit, GameObject& content, float width, std::size_t i,
         pickups::MissionsList& list) {
  const pickups::MissionRow& mission = pickups::kMissionRows[i];
  const std::string name = "Mission" + std::to_string(i + 1);
  const Vec2 size{width, kRowHeight};
  auto& r = kit.rounded(name, &content, {.anchor = {0.5f, 1}, .size = size, .pivot = {0.5f, 1}},
                        colour::Row, 40);
  kit.icon(name + "Icon", &r, {.anchor = {0, 0.5f}, .offset = {85, 0}, .size = {120, 120}},
           kit.picture(mission.kind().tag));
  kit.shadowLabel(name + "Name", &r, {.anchor = {0, 0.5f}, .offset = {400, 28}, .size = {420, 64}},
                  upper(mission.title), {.size = 44, .align = TextAlign::MiddleLeft});
  // The table entry holds a pointer to a member of the list, so each row fills the field that
  // belongs to its own mission. The text starts empty.
  list.*(mission.label) = kit.label(
      name + "Progress", &r, {.anchor = {0, 0.5f}, .offset = {400, -34}, .size = {420, 56}}, "",
      {.size = 44, .align = TextAlign::MiddleLeft, .color = colour::Gold});
  const auto pic =
      mission.reward == 0 ? kit.picture(names::icon::Sword) : kit.picture(names::icon::Coin);
  // The reward while the mission is open; once reached, the label says it.
  list.rewardMarks[i] =
      *kit.pill(name + "Reward", &r, {.anchor = {1, 0.5f}, .offset = {-155, 0}, .size = {280, 72}},
                pic, rewardText(mission))
           .root;
  auto& tick =
      kit.icon(name + "Paid", &r, {.anchor = {1, 0.5f}, .offset = {-50, 0}, .size = {72, 72}},
               kit.picture(names::icon::Tick));
  // Hidden at first, so a new row shows its reward and no tick.
  tick.gameObject().setActive(false);
  list.paidMarks[i] = tick.gameObject();
}

}  // namespace

pickups::MissionsList& buildMissionsPanel(const UiKit& kit, GameObject& host, GameObject& body,
                                          Vec2 size) {
  // The component goes on the host while the rows go under the body, so the two may be different
  // objects.
  auto& list = host.addComponent<pickups::MissionsList>();
  const Scroll scroll = kit.scrollList("MissionsScroll", &body, {.size = size}, kRowPitch);
  for (std::size_t i = 0; i < pickups::kMissionRows.size(); ++i)
    row(kit, *scroll.content, size.x - 20, i, list);
  return list;
}

}  // namespace scenes
