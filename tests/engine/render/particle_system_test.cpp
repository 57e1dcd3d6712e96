/*
 * Checks when an emitter counts as playing and when it still has particles to show, by running the
 * engine a sixtieth of a second at a time. At normal speed emission lasts 30 frames and a particle
 * 15, so the tests can look at the frames on either side of a change. Playing ends with the
 * emission, while being alive ends once the last particles have faded.
 */
#include "engine/render/particle_system.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

class ParticleSystemTest : public ::testing::Test {
 protected:
  // An effect as the pools keep it: made inactive, shown by activating it.
  ParticleSystemTest() {
    object.SetActive(false);
    particles.duration = 0.5f;
    particles.startLifetime = 0.25f;
  }
  void Frames(int frames) {
    for (int i = 0; i < frames; ++i) engine.Frame(1.0 / 60);
  }

  // The object and the emitter are created through the engine, so it must stay declared before
  // them.
  Engine engine;
  GameObject& object = engine.world().CreateObject("boom");
  ParticleSystem& particles = object.AddComponent<ParticleSystem>();
};

TEST_F(ParticleSystemTest, ActivationPlaysOneCycleOnScaledTimeThenParticlesFade) {
  for (double scale : {1.0, 2.0}) {
    engine.clock().SetTimeScale(scale);
    EXPECT_FALSE(particles.isPlaying());
    object.SetActive(true);
    particles.Play();  // as the effect pools do after activating: no restart
    const int cycle = static_cast<int>(30 / scale);
    Frames(cycle - 1);
    EXPECT_TRUE(particles.isPlaying()) << scale;
    EXPECT_NEAR(particles.time(), (cycle - 1) / 60.0 * scale, 1e-5) << scale;
    Frames(1);
    EXPECT_FALSE(particles.isPlaying()) << scale;
    EXPECT_EQ(particles.time(), 0);
    EXPECT_TRUE(particles.IsAlive()) << "the last particles still show, " << scale;
    // At scale 2 the lifetime takes 7.5 frames, rounded up to 8: after seven frames 0.233 s have
    // passed since emission ended, after eight 0.267 s.
    const int lifetime = static_cast<int>(std::ceil(15 / scale));
    Frames(lifetime - 1);
    EXPECT_TRUE(particles.IsAlive()) << scale;
    Frames(1);
    EXPECT_FALSE(particles.IsAlive()) << scale;
    // Activation is what starts a cycle, so the object must go inactive before the next scale can
    // trigger one.
    object.SetActive(false);
  }
}

TEST_F(ParticleSystemTest, PlayRestartsOnlyAFinishedCycle) {
  particles.playOnAwake = false;
  object.SetActive(true);
  EXPECT_FALSE(particles.isPlaying()) << "no play on activation when switched off";
  particles.Play();
  Frames(20);
  particles.Play();
  Frames(10);
  // The 20 and 10 frames make up the 30 of one cycle; a restart at frame 20 would have kept it
  // playing until frame 50.
  EXPECT_FALSE(particles.isPlaying()) << "the second Play did not extend the cycle";
  particles.Play();
  Frames(29);
  EXPECT_TRUE(particles.isPlaying());
}

TEST_F(ParticleSystemTest, LoopRunsUntilStopAndClearRemovesTheShownParticles) {
  particles.loop = true;
  object.SetActive(true);
  Frames(75);  // 1.25 s: two and a half cycles
  EXPECT_TRUE(particles.isPlaying());
  EXPECT_NEAR(particles.time(), 0.25, 1e-5);
  particles.Clear();
  EXPECT_TRUE(particles.isPlaying()) << "clearing does not stop emission";
  Frames(6);
  particles.Stop();
  EXPECT_FALSE(particles.isPlaying());
  EXPECT_TRUE(particles.IsAlive()) << "particles emitted after the clear remain";
  // Particles from just before the stop last 15 more frames, so they still show after 14.
  Frames(14);
  EXPECT_TRUE(particles.IsAlive());
  Frames(1);
  EXPECT_FALSE(particles.IsAlive());

  particles.Play();
  Frames(10);
  particles.Stop();
  particles.Clear();
  EXPECT_FALSE(particles.IsAlive()) << "nothing is left after stop and clear";
}

TEST_F(ParticleSystemTest, DeactivationEndsEverythingAndFrozenTimeHoldsIt) {
  object.SetActive(true);
  engine.clock().SetTimeScale(0);
  // At scale 1 these frames would take 5 s, enough for ten cycles.
  Frames(300);
  EXPECT_TRUE(particles.isPlaying());
  EXPECT_EQ(particles.time(), 0);
  engine.clock().SetTimeScale(1);
  Frames(10);
  object.SetActive(false);
  EXPECT_FALSE(particles.isPlaying());
  EXPECT_FALSE(particles.IsAlive());
  object.SetActive(true);
  EXPECT_NEAR(particles.time(), 0, 1e-9) << "a fresh cycle on reactivation";
  // Had the ten frames before deactivation counted, the cycle would have ended after 20 of these.
  Frames(29);
  EXPECT_TRUE(particles.isPlaying());
}

}  // namespace
}  // namespace engine
