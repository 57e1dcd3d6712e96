#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/world.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tween_manager.h"
#include "tests/engine/storage/log_capture.h"
#include "tests/engine/tween/tween_fixture.h"

namespace engine::testing {
namespace {

using Log = std::vector<std::string>;

class TweenSequenceTest : public TweenFixture {
 protected:
  // Logs `what` with the frame it happened on.
  std::function<void()> Note(std::string what) {
    return [this, what] {
      host.log.push_back(what + "@" + std::to_string(engine.clock().frameCount()));
    };
  }

  float a = 0, b = 0, c = 0;
};

TEST_F(TweenSequenceTest, RunsItsPartsInOrderAndJoinedOnesTogether) {
  // a 0.2 s, callback, 0.1 s pause, then b 0.2 s with c 0.1 s joined: a ends on frame 12, b and c
  // start at 0.3 s (frame 18), c ends at 0.4 s, b and the sequence at 0.5 s.
  Sequence sequence = tween::NewSequence(host);
  sequence.Append(tween::To(host, a, 1, 0.2f).SetEase(Ease::Linear).OnComplete(Note("a")))
      .AppendCallback(Note("callback"))
      .AppendInterval(0.1f)
      .Append(tween::To(host, b, 1, 0.2f).SetEase(Ease::Linear).OnComplete(Note("b")))
      .Join(tween::To(host, c, 1, 0.1f).SetEase(Ease::Linear).OnComplete(Note("c")))
      .OnComplete(Note("sequence"));
  Frames(6);
  EXPECT_NEAR(a, 0.5f, 1e-4);
  b = 0.5f;  // b reads its start value only when its turn comes
  Frames(11);
  EXPECT_EQ(a, 1.0f);
  EXPECT_EQ(b, 0.5f);
  EXPECT_EQ(c, 0.0f);
  Frames(7);
  EXPECT_NEAR(b, 0.75f, 1e-4);
  EXPECT_EQ(c, 1.0f);
  Frames(6);
  EXPECT_EQ(b, 1.0f);
  EXPECT_EQ(host.log, (Log{"a@12", "callback@12", "c@24", "b@30", "sequence@30"}));
  EXPECT_FALSE(sequence.IsActive());
}

TEST_F(TweenSequenceTest, AFrameLongerThanTheWholeSequenceStillPlaysItInOrder) {
  // Each move starts from where the one before ended, even inside one long frame.
  Transform& transform = object.transform();
  tween::NewSequence(object)
      .Append(tween::LocalMove(transform, {1, 0, 0}, 0.1f))
      .AppendCallback(Note("between"))
      .Append(tween::LocalMoveY(transform, 2, 0.1f).OnComplete(Note("second")))
      .SetDelay(0.05f)
      .OnComplete(Note("sequence"));
  engine.Frame(0.3);
  EXPECT_EQ(transform.localPosition(), glm::vec3(1, 2, 0));
  EXPECT_EQ(host.log, (Log{"between@1", "second@1", "sequence@1"}));
}

TEST_F(TweenSequenceTest, KillingTheSequenceKillsWhatIsInIt) {
  Tween inside = tween::To(host, b, 1, 0.2f).OnComplete(Note("b"));
  Sequence sequence = tween::NewSequence(host);
  sequence.Append(tween::To(host, a, 1, 0.2f)).Append(inside).OnComplete(Note("sequence"));
  Frames(15);
  EXPECT_GT(b, 0.0f);
  sequence.Kill();
  EXPECT_FALSE(inside.IsActive());
  const float stopped = b;
  Frames(30);
  EXPECT_EQ(b, stopped);
  EXPECT_EQ(host.log, Log{});
}

TEST_F(TweenSequenceTest, APartThatIsKilledOrLosesItsTargetIsSkipped) {
  GameObject& other = engine.world().CreateObject("other");
  Host& target = other.AddComponent<Host>();
  Tween killed = tween::To(host, a, 1, 0.1f);
  tween::NewSequence(host)
      .Append(killed)
      .Append(tween::To(target, target.value, 1, 0.1f).OnComplete(Note("lost")))
      .Append(tween::To(host, b, 1, 0.1f))
      .OnComplete(Note("sequence"));
  killed.Kill();
  engine.world().Destroy(other);
  Frames(18);
  EXPECT_EQ(a, 0.0f);
  EXPECT_EQ(b, 1.0f);
  EXPECT_EQ(host.log, Log{"sequence@18"});
}

TEST_F(TweenSequenceTest, ACallbackThatDestroysTheOwnerEndsTheSequence) {
  GameObject& owner = engine.world().CreateObject("owner");
  tween::NewSequence(owner)
      .AppendCallback([&] { engine.world().Destroy(owner); })
      .AppendCallback(Note("after"))
      .Append(tween::To(host, a, 1, 0))
      .OnComplete(Note("sequence"));
  Frames(3);
  EXPECT_EQ(host.log, Log{});
  EXPECT_EQ(a, 0.0f);
  EXPECT_EQ(engine.tweens().ActiveCount(), 0u);
}

TEST_F(TweenSequenceTest, ACallbackInsideMayKillTheSequence) {
  Sequence sequence = tween::NewSequence(host);
  sequence.AppendCallback([&] { sequence.Kill(); })
      .AppendCallback(Note("after"))
      .OnComplete(Note("sequence"));
  Frames(3);
  EXPECT_EQ(host.log, Log{});
}

TEST_F(TweenSequenceTest, RefusesWhatCannotBeAdded) {
  LogCapture log;
  Tween old = tween::To(host, a, 1, 1);
  Sequence begun = tween::NewSequence(host);
  begun.AppendInterval(1);
  Frames(1);
  Sequence fresh = tween::NewSequence(host);
  Tween taken = tween::To(host, c, 1, 0.1f);
  tween::NewSequence(host).Append(taken);

  begun.Append(tween::To(host, b, 1, 0.1f));  // the sequence has begun
  fresh.Append(old);                          // the animation has begun
  fresh.Append(taken);                        // it is in another sequence
  fresh.Append(begun);                        // sequences do not nest
  fresh.AppendInterval(-1).AppendCallback(nullptr);
  fresh.Append(Tween());
  EXPECT_EQ(log.lines().size(), 7u);

  fresh.OnComplete(Note("fresh"));
  Frames(1);
  EXPECT_EQ(host.log, Log{"fresh@2"});  // still empty, so done at once
  EXPECT_TRUE(taken.IsActive());
}

TEST_F(TweenSequenceTest, RealTimeSequenceDrivesItsPartsAtTimeScaleZero) {
  tween::NewSequence(host)
      .Append(tween::To(host, a, 1, 0.2f))
      .AppendInterval(0.2f)
      .SetRealTime()
      .OnComplete(Note("sequence"));
  tween::DelayedCall(host, 0.2f, Note("scaled timer"));
  engine.clock().SetTimeScale(0);
  Frames(24);
  EXPECT_EQ(a, 1.0f);
  EXPECT_EQ(host.log, Log{"sequence@24"});
}

TEST_F(TweenSequenceTest, ASequenceStartedAfterAnotherEndedStartsAfresh) {
  // The second one reuses what the first left behind, its callbacks and timings not included.
  tween::NewSequence(host).AppendInterval(0.5f).AppendCallback(Note("first"));
  Frames(40);
  ASSERT_EQ(host.log, Log{"first@30"});
  tween::NewSequence(host).AppendInterval(0.1f).AppendCallback(Note("second"));
  Frames(40);
  EXPECT_EQ(host.log, (Log{"first@30", "second@46"}));
}

}  // namespace
}  // namespace engine::testing
