#include "engine/render/particle_system.h"

#include <cmath>
#include <limits>

#include "engine/core/engine.h"

namespace engine {
namespace {
// Frames that add up to the duration end the cycle, despite rounding in the sum.
constexpr double kTimeSlack = 1e-6;
}  // namespace

ParticleSystem::~ParticleSystem() {
  // The world's own teardown drops objects without taking them out of play first.
  if (isActiveAndEnabled()) engine().particleSystems().Remove(*this);
}

void ParticleSystem::InPlayChanged() {
  engine().particleSystems().Follow(*this);
}

double ParticleSystem::Now() const {
  return engine().clock().time();
}

double ParticleSystem::EmissionEnd() const {
  if (stopped_) return stoppedAt_;
  if (loop) return std::numeric_limits<double>::infinity();
  return startedAt_ + duration;
}

double ParticleSystem::clearedBeforeTime() const {
  return cleared_ ? clearedAt_ : -std::numeric_limits<double>::infinity();
}

void ParticleSystem::Play() {
  if (isPlaying()) return;
  started_ = true;
  startedAt_ = Now();
  stopped_ = false;
}

void ParticleSystem::Stop() {
  if (!isPlaying()) return;
  stopped_ = true;
  stoppedAt_ = Now();
}

void ParticleSystem::Clear() {
  cleared_ = true;
  clearedAt_ = Now();
}

bool ParticleSystem::isPlaying() const {
  return started_ && Now() + kTimeSlack < EmissionEnd();
}

bool ParticleSystem::IsAlive() const {
  if (isPlaying()) return true;
  if (!started_) return false;
  const double end = EmissionEnd();
  // Clearing after the last particle was emitted leaves nothing to show.
  if (cleared_ && clearedAt_ + kTimeSlack >= end) return false;
  return Now() + kTimeSlack < end + startLifetime;
}

float ParticleSystem::time() const {
  if (!isPlaying()) return 0;
  const double elapsed = Now() - startedAt_;
  return static_cast<float>(loop && duration > 0 ? std::fmod(elapsed, duration) : elapsed);
}

void ParticleSystem::OnEnable() {
  if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
  started_ = false;
  stopped_ = false;
  cleared_ = false;
}

}  // namespace engine
