#pragma once

#include <cstddef>

#include <glm/vec3.hpp>

#include "engine/time/pool_allocated.h"
#include "engine/time/routine_frame_pool.h"

namespace engine {

// How an animation reads and writes its value: plain functions over an untyped target, so that
// advancing one needs neither an allocation nor a std::function call. Values of up to three
// floats travel in `from` and `to`.
struct TweenOps {
  // Reads the start value into `from` when the animation begins; may settle `to` as well (a
  // turn towards a point only knows its angle then).
  void (*capture)(void* target, glm::vec3& from, glm::vec3& to);
  // Writes the value at eased progress `t`; at t == 1 it writes the end value exactly.
  void (*apply)(void* target, const glm::vec3& from, const glm::vec3& to, float t);
};

// What an animation owns besides its numbers (a shake's path, a getter and setter pair); the
// target pointer usually points into it.
//
// Its memory comes from a pool's free lists when made with `new (pool)` (TweenManager::MakeData),
// else from the heap, and a delete gives it back wherever it came from: shakes started in a
// steady game take the memory of the ones that ended.
class TweenData : public PoolAllocated {
 public:
  virtual ~TweenData() = default;
};

}  // namespace engine
