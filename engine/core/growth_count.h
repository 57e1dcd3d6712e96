#pragma once

#include <cstdint>
#include <type_traits>
#include <utility>

namespace engine {

// Counts the times lists kept across frames took more room. They grow only at a new peak of the
// field (more routines waiting, animations running or shapes overlapping than ever before), so
// the count is what tells such a frame from one that allocates in every step.
class GrowthCount {
 public:
  // Appends as emplace_back does, counting the growth when the list is full.
  template <class List, class... Args>
  decltype(auto) Append(List& list, Args&&... args) {
    if (list.size() == list.capacity()) ++count_;
    // The browser build's C++ library cannot make an aggregate from parenthesised arguments.
    using Item = typename List::value_type;
    if constexpr (std::is_constructible_v<Item, Args&&...>) {
      return list.emplace_back(std::forward<Args>(args)...);
    } else {
      return list.emplace_back(Item{std::forward<Args>(args)...});
    }
  }
  // Room taken some other way.
  void Note() { ++count_; }
  uint64_t count() const { return count_; }

 private:
  uint64_t count_ = 0;
};

}  // namespace engine
