#include "engine/tween/tween_manager.h"

namespace engine {

void TweenManager::Advance(double scaledSeconds, double realSeconds) {
  (void)scaledSeconds;
  (void)realSeconds;
}

}  // namespace engine
