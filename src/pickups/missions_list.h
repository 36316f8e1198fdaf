// The missions list: each collection mission's progress or, once reached, its reward; pays every
// reached, unpaid mission once. The first list on a device also creates the collection keys.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/systems/ui.h"

namespace persistence {
class ProgressStore;
}

namespace pickups {

struct ItemKind;

class MissionsList : public platform::Behaviour {
 public:
  using Label = platform::Handle<platform::Text>;

  Label sword, pig, book, emerald, korz, arbuz, bomb, bow, butl, cake, cleaver, duck, egg, wood,
      key, kirpa, mallet, meat, motyka, r1, r2, r3, shovel;
  // One mark per row in table order, shown once that mission is paid.
  std::array<platform::Handle<platform::GameObject>, 23> paidMarks;
  // One per row, shown while that mission is open: the reward it will pay (once reached, the
  // row's label names it).
  std::array<platform::Handle<platform::GameObject>, 23> rewardMarks;
  // The rows this list paid at its start, in table order, for the screen to tell of them.
  std::vector<std::size_t> paidNow;

  void onCreate() override;
  void onStart() override;

 private:
  persistence::ProgressStore& store();
};

// One row of the list, in the order the list processes the missions.
struct MissionRow {
  std::size_t item;  // index of the kind in the item table
  std::string_view name;
  MissionsList::Label MissionsList::*label;
  std::string_view doneText;
  int reward;              // coins; the sword pays none
  std::string_view title;  // what a player calls the kind
  const ItemKind& kind() const;
};

extern const std::array<MissionRow, 23> kMissionRows;

}  // namespace pickups
