/*
 * Remembers at most as many positions as the group has children, dropping the oldest: with 3
 * children, the fourth push puts child 0 on the second position.
 */
#include "game/combat/ghost_trail.h"

namespace game {

void GhostTrail::Push(const glm::vec3& position, engine::Transform& group) {
  const size_t length = group.childCount();
  if (length == 0) return;
  while (positions_.size() >= length) positions_.erase(positions_.begin());
  positions_.push_back(position);
  for (size_t k = 0; k < positions_.size(); ++k) group.GetChild(k).SetPosition(positions_[k]);
}

}  // namespace game
