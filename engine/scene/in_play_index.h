#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// The components of one type that are in play (active, enabled, not destroyed), in creation
// order, so that lookups by type and per-step passes need not search every component of the
// world. The type keeps it current from Component::InPlayChanged and its destructor.
//
// A component that may enter it can take a seat when it is made and give it up when it goes:
// the list then keeps room for every seated one, so coming into play (a pooled object shown
// again) never grows it.
template <class T>
class InPlayIndex {
 public:
  void Seat() {
    ++seats_;
    if (inPlay_.capacity() < seats_) inPlay_.reserve(std::max(seats_, inPlay_.capacity() * 2));
  }
  void Unseat() {
    if (seats_ > 0) --seats_;
  }

  void Add(T& component) {
    // One re-entering play goes back to its place among the older ones.
    inPlay_.insert(After(component.creationOrder()), &component);
    ++changes_;
  }
  void Remove(const T& component) {
    const auto place = std::lower_bound(
        inPlay_.begin(), inPlay_.end(), component.creationOrder(),
        [](const T* other, uint64_t order) { return other->creationOrder() < order; });
    if (place == inPlay_.end() || *place != &component) return;
    inPlay_.erase(place);
    ++changes_;
  }
  // For InPlayChanged: adds or removes it as it now is.
  void Follow(T& component) {
    if (component.isActiveAndEnabled()) {
      Add(component);
    } else {
      Remove(component);
    }
  }
  const std::vector<T*>& inPlay() const { return inPlay_; }

  // Where the first one created after `order` stands, for a pass that resumes after a change.
  size_t IndexAfter(uint64_t order) const {
    return static_cast<size_t>(After(order) - inPlay_.begin());
  }
  // Counts every Add and Remove, so a pass can tell that the list moved under it.
  uint64_t changes() const { return changes_; }

 private:
  typename std::vector<T*>::const_iterator After(uint64_t order) const {
    return std::upper_bound(
        inPlay_.begin(), inPlay_.end(), order,
        [](uint64_t wanted, const T* other) { return wanted < other->creationOrder(); });
  }

  std::vector<T*> inPlay_;
  uint64_t changes_ = 0;
  size_t seats_ = 0;
};

}  // namespace engine
