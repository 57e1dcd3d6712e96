#include "game/art/sound/noise_source.h"

namespace game::art {

// A zero state would stay zero forever.
NoiseSource::NoiseSource(uint32_t seed) : state_(seed == 0 ? 0x9E3779B9U : seed) {}

float NoiseSource::Next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<float>(state_ >> 8) * (2.0F / 16777215.0F) - 1.0F;
}

}  // namespace game::art
