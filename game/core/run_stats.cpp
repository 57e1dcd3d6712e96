/*
 * Bumps whichever counter the member pointer names, and in LateUpdate raises the object peak,
 * which it never lowers.
 */
#include "game/core/run_stats.h"

#include <algorithm>

#include "engine/scene/world.h"

namespace game {

void RunStats::Count(int64_t RunStats::*counter) {
  if (RunStats* stats = InstanceOrNull()) ++(stats->*counter);
}

void RunStats::LateUpdate() {
  peak_objects = std::max(peak_objects, static_cast<int64_t>(engine().world().ObjectCount()));
}

}  // namespace game
