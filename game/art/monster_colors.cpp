/*
 * Looks up a kind's body colour, checking the range before it indexes the table.
 */
#include "game/art/monster_colors.h"

#include <cstddef>

#include "game/art/monster_kinds.h"

namespace game::art {

palette::Rgb MonsterBodyColor(int kind) {
  if (!IsKnownMonsterKind(kind)) return palette::kInk;
  return kMonsterKindTable[static_cast<size_t>(kind)].body;
}

}  // namespace game::art
