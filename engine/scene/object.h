#pragma once

#include <cstddef>
#include <memory>

#include "engine/time/pool_allocated.h"
#include "engine/time/pool_allocator.h"
#include "engine/time/routine_frame_pool.h"

namespace engine {

// Base of everything a Ref<T> can point at: the life token expires with the object.
//
// The world makes its objects and components in its own block pool (`new (pool) T`), so that
// making and destroying them in play reuses memory; a plain `new` takes the heap. Either way
// `delete` gives the block back where it came from. A Ref never reads the object's memory to
// tell whether it lives: the token does, so memory reused by a newer object fools no Ref.
class Object : public PoolAllocated {
 public:
  Object() = default;
  virtual ~Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  std::weak_ptr<const void> LifeToken() const {
    if (!token_) token_ = std::make_shared<const char>(0);
    return token_;
  }

 protected:
  // Gives the object its token from `pool` unless it has one already (a Ref made while it was
  // being built holds that one).
  void TakeLifeFrom(RoutineFramePool* pool) const {
    if (!token_) token_ = std::allocate_shared<const char>(PoolAllocator<const char>(pool), 0);
  }

 private:
  // Made when first asked for, or by the world as it takes the object in.
  mutable std::shared_ptr<const char> token_;
};

}  // namespace engine
