#pragma once

#include <cstdint>

namespace game::art {

// White noise from a fixed seed, so every sound comes out the same on every start and never
// draws from the game's own random source.
class NoiseSource {
 public:
  explicit NoiseSource(uint32_t seed);

  // The next sample, evenly spread in [-1, 1].
  float Next();

 private:
  uint32_t state_;
};

}  // namespace game::art
