// The slot list under both removal policies: every item always knows its place, removal keeps
// or gives up the order as the policy says, and a wrong slot stops a debug build.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/slot_list.h"

namespace {

struct Item {
  int id = 0;
  std::size_t slot = platform::kNoSlot;
};

template <class List>
std::vector<int> ids(const List& list) {
  std::vector<int> out;
  for (const Item* i : list) out.push_back(i ? i->id : -1);
  return out;
}

template <class List>
void expectSlotsMatch(const List& list) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i]) {
      EXPECT_EQ(list[i]->slot, i) << "item " << list[i]->id;
    }
  }
}

}  // namespace

TEST(SlotList, SwapAndPopMovesTheLastIntoTheLeaversPlace) {
  platform::SlotList<Item, &Item::slot, platform::Removal::SwapAndPop> list;
  Item items[5] = {{0}, {1}, {2}, {3}, {4}};
  for (Item& i : items) EXPECT_TRUE(list.add(i));
  EXPECT_FALSE(list.add(items[2]));
  EXPECT_TRUE(list.remove(items[1]));
  EXPECT_EQ(ids(list), (std::vector<int>{0, 4, 2, 3}));
  EXPECT_TRUE(list.remove(items[3]));  // the last: nothing moves
  EXPECT_EQ(ids(list), (std::vector<int>{0, 4, 2}));
  expectSlotsMatch(list);
  EXPECT_FALSE(list.contains(items[1]));
  EXPECT_FALSE(list.remove(items[1]));
  EXPECT_TRUE(list.add(items[1]));
  EXPECT_EQ(ids(list), (std::vector<int>{0, 4, 2, 1}));
  expectSlotsMatch(list);
}

TEST(SlotList, InPlaceLeavesHolesUntilCompactedInOrder) {
  platform::SlotList<Item, &Item::slot, platform::Removal::InPlace> list;
  Item items[4] = {{0}, {1}, {2}, {3}};
  for (Item& i : items) list.add(i);
  // A walk by index that removes as it goes still sees every item once.
  std::vector<int> seen;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (!list[i]) continue;
    seen.push_back(list[i]->id);
    if (list[i]->id == 1) list.remove(items[2]);
  }
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 3}));
  EXPECT_EQ(ids(list), (std::vector<int>{0, 1, -1, 3}));
  list.compact();
  EXPECT_EQ(ids(list), (std::vector<int>{0, 1, 3}));
  expectSlotsMatch(list);
}

TEST(SlotListDeathTest, AnItemNotWhereItsSlotSaysStopsADebugBuildAndIsLeftAloneElsewhere) {
  platform::SlotList<Item, &Item::slot, platform::Removal::SwapAndPop> list;
  Item a{1}, b{2};
  list.add(a);
  list.add(b);
  Item stranger{3, 0};  // claims slot 0, which holds `a`
#if SPUDRUN_ASSERTIONS
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(list.remove(stranger), "assertion failed: an item leaving a slot list is not where");
  stranger.slot = 7;  // past the end
  EXPECT_DEATH(list.remove(stranger), "assertion failed");
#else
  EXPECT_FALSE(list.remove(stranger));
  stranger.slot = 7;
  EXPECT_FALSE(list.remove(stranger));
  EXPECT_EQ(ids(list), (std::vector<int>{1, 2}));
  expectSlotsMatch(list);
#endif
}
