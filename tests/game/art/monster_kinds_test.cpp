#include "game/art/monster_kinds.h"

#include <gtest/gtest.h>

namespace game::art {
namespace {

TEST(MonsterKindsTest, EachBossWearsItsOwnHeadAndEveryOtherKindThePlainOne) {
  int lastHead = 0;
  for (int kind = 0; kind < kMonsterKinds; ++kind) {
    if (!IsBossKind(kind)) {
      EXPECT_EQ(BossHeadOf(kind), 0) << "kind " << kind;
      continue;
    }
    EXPECT_EQ(BossHeadOf(kind), lastHead + 1) << "kind " << kind;
    lastHead = BossHeadOf(kind);
  }
  EXPECT_EQ(lastHead + 1, kBossHeads);
  // The shipped bosses and their heads as the level tables and the baked pictures know them;
  // unknown kinds from a damaged table wear the plain head.
  const struct {
    int kind;
    int head;
  } cases[] = {{11, 1}, {12, 2}, {13, 3}, {14, 4}, {10, 0}, {15, 0}, {-1, 0}, {kMonsterKinds, 0}};
  for (const auto& c : cases) EXPECT_EQ(BossHeadOf(c.kind), c.head) << "kind " << c.kind;
}

}  // namespace
}  // namespace game::art
