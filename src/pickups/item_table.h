// The collectable item kinds: tag, stored collection count, mission target and flag, the
// achievement number that picks the message, the picture field of itemAbsorb and the message.
#pragma once

#include <array>
#include <string_view>

#include "platform/systems/ui.h"

namespace pickups {

class itemAbsorb;

struct ItemKind {
  std::string_view tag;
  std::string_view countKey;
  int target;
  std::string_view flagKey;
  int achievement;
  platform::Picture itemAbsorb::*picture;
  std::string_view message;
};

// In the order the pickup tests the tags.
extern const std::array<ItemKind, 23> kItemKinds;

// The kind carrying this tag, or null.
const ItemKind* findItemKind(std::string_view tag);
// The kind whose mission message has this achievement number, or null.
const ItemKind* findAchievement(int number);

// The gold bag (tag names::tag::GoldPack): no stored count, its own message under number 20.
// The potato (names::tag::Potato) is no item kind: it counts extra lives, with no mission.
inline constexpr int kGoldPackAchievement = 20;
inline constexpr std::string_view kGoldPackMessage = "YAHOO-H!\n BAG +150 GOLD.";

}  // namespace pickups
