// The games-services identifiers: the top-score leaderboard and the eight achievements. They are
// the games-services account's settings; nothing reads them while the game has no account.
#pragma once

#include <string_view>

namespace social {

struct GPS {
  static constexpr std::string_view leaderboard_top_score = "spudrun.leaderboard.top_score";
  static constexpr std::string_view achievement_treasure_chest =
      "spudrun.achievement.treasure_chest";
  static constexpr std::string_view achievement_big_bang = "spudrun.achievement.big_bang";
  static constexpr std::string_view achievement_diamond_pickaxe =
      "spudrun.achievement.diamond_pickaxe";
  static constexpr std::string_view achievement_watermelons_harvest =
      "spudrun.achievement.watermelons_harvest";
  static constexpr std::string_view achievement_birthday = "spudrun.achievement.birthday";
  static constexpr std::string_view achievement_savior = "spudrun.achievement.savior";
  static constexpr std::string_view achievement_chickens_paty = "spudrun.achievement.chickens_paty";
  static constexpr std::string_view achievement_crafting_warrior =
      "spudrun.achievement.crafting_warrior";
};

}  // namespace social
