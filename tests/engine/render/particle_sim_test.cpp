/*
 * Checks the particles that ParticleSim::Simulate yields for an emitter at a given time. The time
 * is an argument, so most tests ask for any moment directly; frames run only where Clear or Stop
 * must happen at a certain clock time. The fixture starts one burst at time 0, and tests then
 * change the emitter's look or state and ask again.
 */
#include "engine/render/particle_sim.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/render/particle_system.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

// A burst of 10 particles over 0.5 s, each living 1 s, seen from the clock's time.
class ParticleSimTest : public ::testing::Test {
 protected:
  ParticleSimTest() {
    // The member initialisers have already added the emitter, so its object is switched off while
    // the fields are set; switching it on starts the burst with them.
    object.SetActive(false);
    emitter.duration = 0.5f;
    emitter.startLifetime = 1;
    emitter.emissionCount = 10;
    emitter.seed = 7;
    object.SetActive(true);  // plays on awake, at time 0
  }
  std::vector<SimulatedParticle> At(double now, const ParticleSystem& system) const {
    std::vector<SimulatedParticle> out;
    ParticleSim::Simulate(system, now, out);
    return out;
  }
  std::vector<SimulatedParticle> At(double now) const { return At(now, emitter); }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.Frame(1.0 / 60);
  }

  // The engine must stay declared first: the two members below are initialised from its world.
  Engine engine;
  GameObject& object = engine.world().CreateObject("sparks");
  ParticleSystem& emitter = object.AddComponent<ParticleSystem>();
};

// Compares exactly, without a tolerance, since equal seeds and times must repeat to the bit.
bool Same(const std::vector<SimulatedParticle>& a, const std::vector<SimulatedParticle>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].position != b[i].position || a[i].size != b[i].size || a[i].color != b[i].color ||
        a[i].rotation != b[i].rotation) {
      return false;
    }
  }
  return true;
}

TEST_F(ParticleSimTest, ParticlesAreBornOverTheDurationAndDieAfterTheirLifetime) {
  // At 1.32 the particles born up to 0.30 are gone, leaving those of 0.35, 0.40 and 0.45.
  struct Case {
    double now;
    size_t alive;
  };
  // Born at 0, 0.05, ..., 0.45; each shows for [born, born + 1).
  for (const Case& c : {Case{0, 1}, Case{0.12, 3}, Case{0.7, 10}, Case{1.01, 9}, Case{1.32, 3},
                        Case{1.46, 0}, Case{5, 0}}) {
    EXPECT_EQ(At(c.now).size(), c.alive) << "at " << c.now;
  }
  EXPECT_TRUE(At(-1).empty()) << "nothing before the start";
}

TEST_F(ParticleSimTest, TheSameSeedAndTimeGiveTheSameParticlesAndOtherSeedsOthers) {
  const auto first = At(0.6);
  ASSERT_EQ(first.size(), 10u);
  EXPECT_TRUE(Same(first, At(0.6)));

  GameObject& other = engine.world().CreateObject("other sparks");
  other.SetActive(false);
  ParticleSystem& twin = other.AddComponent<ParticleSystem>();
  twin.duration = emitter.duration;
  twin.startLifetime = emitter.startLifetime;
  twin.emissionCount = emitter.emissionCount;
  twin.seed = emitter.seed;
  other.SetActive(true);
  EXPECT_TRUE(Same(first, At(0.6, twin))) << "a twin emitter shows the same burst";
  twin.seed = 8;
  EXPECT_FALSE(Same(first, At(0.6, twin)));

  // The game's random source is never drawn from.
  Random untouched = engine.random();
  // The copy was taken before this call, so a draw made here would put the engine's source one
  // step ahead of it.
  At(0.6);
  EXPECT_EQ(engine.random().NextU32(), untouched.NextU32());
}

TEST_F(ParticleSimTest, ParticlesMoveOutFallAndFade) {
  emitter.look.gravity = {0, -10, 0};
  emitter.look.drag = 0;
  emitter.look.spread = 0;  // straight up the object's y axis
  emitter.look.speedJitter = 0;
  emitter.look.speed = 4;
  const auto particles = At(0.5);
  const SimulatedParticle& first = particles.front();  // 0.5 s old
  EXPECT_NEAR(first.position.y, 4 * 0.5 - 5 * 0.25, 1e-4);
  EXPECT_NEAR(first.position.x, 0, 1e-4);
  EXPECT_NEAR(first.size, (emitter.look.startSize + emitter.look.endSize) / 2, 1e-5);
  EXPECT_NEAR(first.color.w, 0.5f, 1e-5) << "alpha halfway from 1 to 0";

  object.transform().SetPosition({3, 0, 0});
  object.transform().SetEulerAngles({0, 0, -90});  // up turned to +x
  // The launch alone gives x = 3 + 4 * 0.5 = 5. Turning gravity with the object would give only
  // 3.75 and fail.
  EXPECT_GT(At(0.5).front().position.x, 3 + 1) << "the cone follows the object";
}

TEST_F(ParticleSimTest, AScaledEmitterDrawsItsLookLargerAndFurtherOut) {
  object.transform().SetPosition({1, 2, 3});
  const auto plain = At(0.5);
  emitter.scale = 2.5f;
  const auto scaled = At(0.5);
  ASSERT_EQ(scaled.size(), plain.size());
  const glm::vec3 origin(1, 2, 3);
  for (size_t i = 0; i < plain.size(); ++i) {
    EXPECT_NEAR(scaled[i].size, plain[i].size * 2.5f, 1e-5f);
    EXPECT_NEAR(glm::distance(scaled[i].position, origin),
                glm::distance(plain[i].position, origin) * 2.5f, 1e-4f);
    EXPECT_EQ(scaled[i].color, plain[i].color);
  }
}

TEST_F(ParticleSimTest, ClearRemovesShownParticlesAndStopEndsEmission) {
  Frames(11);  // 0.183 s: four born
  emitter.Clear();
  EXPECT_TRUE(At(engine.clock().time()).empty());
  EXPECT_EQ(At(0.7).size(), 6u) << "emission goes on after a clear";

  // Seventeen frames in all: the particles of 0.20 and 0.25 are born after the clear and before
  // the stop. At 1.22 the first has passed its end at 1.20, while the second lasts until 1.25.
  Frames(6);  // 0.283 s
  emitter.Stop();
  EXPECT_EQ(At(0.9).size(), 2u) << "nothing born after the stop";
  EXPECT_EQ(At(1.22).size(), 1u) << "particles shown fade out over their lifetime";
}

TEST_F(ParticleSimTest, LoopingCyclesRepeatWithFreshParticles) {
  object.SetActive(false);
  emitter.loop = true;
  object.SetActive(true);
  // Cycles last 0.5 s, so those alive were born after 2.225: five from cycle 4, ten from cycle 5
  // and five from cycle 6. Oldest first, index 15 is the one born at 3.0, aged 0.225.
  const auto later = At(3.225);
  ASSERT_EQ(later.size(), 20u) << "a second's worth of particles from three cycles";
  // Particle 0 of cycle 6, as old as particle 0 of cycle 0 was, went its own way.
  EXPECT_NE(At(0.225).front().position, later[15].position);
}

TEST_F(ParticleSimTest, AnInactiveOrNeverPlayedEmitterShowsNothing) {
  object.SetActive(false);
  EXPECT_TRUE(At(0.2).empty());
  // Without play on awake, switching the object on starts nothing, and the burst begun in the
  // constructor does not come back either.
  emitter.playOnAwake = false;
  object.SetActive(true);
  EXPECT_TRUE(At(0.2).empty());
}

}  // namespace
}  // namespace engine
