#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {

// The components of one type that are in play (active, enabled, not destroyed), in creation
// order, so that lookups by type need not search every component of the world. The type keeps
// it current from Component::InPlayChanged and its destructor.
template <class T>
class InPlayIndex {
 public:
  void Add(T& component) {
    // One re-entering play goes back to its place among the older ones.
    const auto place = std::upper_bound(
        inPlay_.begin(), inPlay_.end(), component.creationOrder(),
        [](uint64_t order, const T* other) { return order < other->creationOrder(); });
    inPlay_.insert(place, &component);
  }
  void Remove(const T& component) { std::erase(inPlay_, &component); }
  // For InPlayChanged: adds or removes it as it now is.
  void Follow(T& component) {
    if (component.isActiveAndEnabled()) {
      Add(component);
    } else {
      Remove(component);
    }
  }
  const std::vector<T*>& inPlay() const { return inPlay_; }

 private:
  std::vector<T*> inPlay_;
};

}  // namespace engine
