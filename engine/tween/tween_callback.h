#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

// What an animation or a sequence calls back: any void() callable, moved in. Unlike
// std::function, which keeps only the smallest captures in place, it holds captures of up to
// kInlineBytes inside itself, so the game's timers and completion callbacks start without an
// allocation; a larger one is kept on the heap.
class TweenCallback {
 public:
  static constexpr std::size_t kInlineBytes = 64;

  TweenCallback() = default;
  TweenCallback(std::nullptr_t) {}
  template <class F>
  requires(!std::same_as<std::decay_t<F>, TweenCallback> && std::invocable<std::decay_t<F>&>)
      TweenCallback(F&& callable) {
    using Stored = std::decay_t<F>;
    // An empty std::function or a null function pointer is no callback at all.
    if constexpr (std::is_constructible_v<bool, const Stored&>) {
      if (!static_cast<bool>(callable)) return;
    }
    if constexpr (sizeof(Stored) <= kInlineBytes && alignof(Stored) <= alignof(std::max_align_t) &&
                  std::is_nothrow_move_constructible_v<Stored>) {
      ::new (storage_) Stored(std::forward<F>(callable));
      ops_ = &kOps<Stored, false>;
    } else {
      ::new (storage_) std::unique_ptr<Stored>(new Stored(std::forward<F>(callable)));
      ops_ = &kOps<std::unique_ptr<Stored>, true>;
    }
  }

  TweenCallback(TweenCallback&& other) noexcept { TakeFrom(other); }
  TweenCallback& operator=(TweenCallback&& other) noexcept {
    if (this != &other) {
      Clear();
      TakeFrom(other);
    }
    return *this;
  }
  TweenCallback& operator=(std::nullptr_t) noexcept {
    Clear();
    return *this;
  }
  ~TweenCallback() { Clear(); }

  explicit operator bool() const { return ops_ != nullptr; }
  void operator()() { ops_->call(storage_); }

 private:
  struct Ops {
    void (*call)(void* stored);
    void (*move)(void* from, void* to) noexcept;
    void (*destroy)(void* stored) noexcept;
  };

  template <class Stored, bool OnHeap>
  static constexpr Ops kOps{[](void* stored) {
                              if constexpr (OnHeap) {
                                (**static_cast<Stored*>(stored))();
                              } else {
                                (*static_cast<Stored*>(stored))();
                              }
                            },
                            [](void* from, void* to) noexcept {
                              ::new (to) Stored(std::move(*static_cast<Stored*>(from)));
                              static_cast<Stored*>(from)->~Stored();
                            },
                            [](void* stored) noexcept { static_cast<Stored*>(stored)->~Stored(); }};

  void TakeFrom(TweenCallback& other) noexcept {
    if (!other.ops_) return;
    other.ops_->move(other.storage_, storage_);
    ops_ = std::exchange(other.ops_, nullptr);
  }
  void Clear() noexcept {
    if (ops_) std::exchange(ops_, nullptr)->destroy(storage_);
  }

  alignas(std::max_align_t) unsigned char storage_[kInlineBytes];
  const Ops* ops_ = nullptr;
};

}  // namespace engine
