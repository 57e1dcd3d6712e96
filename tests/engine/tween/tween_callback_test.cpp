/*
 * Checks that a TweenCallback owns its capture alone, whatever its size: a move hands it over, and
 * overwriting or leaving scope releases it. Callables that hold nothing convert to a callback that
 * tests false.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>

#include "engine/tween/tween_callback.h"

namespace engine {
namespace {

TEST(TweenCallbackTest, SmallAndLargeCapturesAlikeRunAndAreDestroyedOnce) {
  auto alive = std::make_shared<int>(0);
  {
    std::array<char, TweenCallback::kInlineBytes> large{};
    TweenCallback small([alive] { ++*alive; });
    // The array alone fills kInlineBytes, so with the pointer added this capture is too big for
    // it.
    TweenCallback onHeap([alive, large] { *alive += 10 + large[0]; });
    EXPECT_EQ(alive.use_count(), 3);
    TweenCallback moved = std::move(onHeap);
    EXPECT_FALSE(onHeap);
    small();
    moved();
    EXPECT_EQ(*alive, 11);
    small = std::move(moved);  // the small one's capture goes now
    // Left are the local and the big capture.
    EXPECT_EQ(alive.use_count(), 2);
  }
  EXPECT_EQ(alive.use_count(), 1);
}

TEST(TweenCallbackTest, AnEmptyFunctionOrPointerIsNoCallback) {
  void (*none)() = nullptr;
  EXPECT_FALSE(TweenCallback(std::function<void()>()));
  EXPECT_FALSE(TweenCallback(none));
  EXPECT_FALSE(TweenCallback(nullptr));
  EXPECT_TRUE(TweenCallback(std::function<void()>([] {})));
  TweenCallback cleared([] {});
  cleared = nullptr;
  EXPECT_FALSE(cleared);
}

}  // namespace
}  // namespace engine
