#pragma once

#include <cstdint>

namespace engine {

// The one random source of a run (xoshiro128**), so a seed and the same input replay exactly
// on every platform; the standard distributions are not portable, so none is used.
class Random {
 public:
  explicit Random(uint64_t seed = 1) { Seed(seed); }

  void Seed(uint64_t seed);
  // An integer from min to max - 1; min when the range is empty.
  int Range(int min, int max);
  // A float in [min, max], both ends included.
  float Range(float min, float max);
  // A float in [0, 1].
  float Value();
  uint32_t NextU32();

 private:
  uint32_t state_[4] = {};
};

}  // namespace engine
