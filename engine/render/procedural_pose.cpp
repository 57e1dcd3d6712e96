/*
 * Turns an animator's state and normalized time into a small offset and folds it into the matrix
 * an object is drawn with. DrawMatrix finds the nearest animator up the parent chain, gets the
 * pose from ForState and applies it in that animator's space. Nothing is kept between calls, so
 * they can come in any order.
 */
#include "engine/render/procedural_pose.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/animator.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265359f;

// Two steps per pass of the run: a bob off the ground on each, a sway from side to side.
constexpr float kRunBob = 0.1f;
constexpr float kRunSwayDegrees = 5;
// The flinch peaks early and settles by the end of the state.
constexpr float kHitPeak = 0.25f;
constexpr float kHitBack = 0.3f;
constexpr float kHitTiltDegrees = -12;
constexpr float kHitSquash = 0.2f;
// A jar swells to this much over its size as it bursts.
constexpr float kBoomSwell = 0.6f;

PoseOffset RunPose(float normalizedTime) {
  // Dropping the whole part makes the time wrap: 2.25 becomes 0.25, a phase of pi/2, giving a bob
  // of 0.1 and a sway of 5 degrees. At 0.75 the bob is 0.1 again but the sway is -5.
  const float phase = (normalizedTime - std::floor(normalizedTime)) * 2 * kPi;
  PoseOffset pose;
  pose.translation.y = kRunBob * std::abs(std::sin(phase));
  pose.rotationDegrees.z = kRunSwayDegrees * std::sin(phase);
  return pose;
}

PoseOffset HitPose(float normalizedTime) {
  const float t = glm::clamp(normalizedTime, 0.0f, 1.0f);
  // Both pieces reach 1 at the peak, so the curve has no jump there. At t = 0.125 strength is 0.5:
  // 0.15 back, -6 degrees of tilt and a scale of (1.05, 0.9, 1.05).
  const float strength =
      t < kHitPeak ? glm::smoothstep(0.0f, kHitPeak, t) : 1 - glm::smoothstep(kHitPeak, 1.0f, t);
  PoseOffset pose;
  // Forward is where the object faces, so back is -z.
  pose.translation.z = -kHitBack * strength;
  pose.rotationDegrees.x = kHitTiltDegrees * strength;
  pose.scale = {1 + kHitSquash * 0.5f * strength, 1 - kHitSquash * strength,
                1 + kHitSquash * 0.5f * strength};
  return pose;
}

PoseOffset BoomPose(float normalizedTime) {
  const float t = glm::clamp(normalizedTime, 0.0f, 1.0f);
  // Cubic ease-out, fast at first: t = 0.5 gives 0.875, so a scale of 1.525.
  const float eased = 1 - (1 - t) * (1 - t) * (1 - t);
  PoseOffset pose;
  pose.scale = glm::vec3(1 + kBoomSwell * eased);
  return pose;
}

}  // namespace

bool PoseOffset::IsIdentity() const {
  return translation == glm::vec3(0) && rotationDegrees == glm::vec3(0) && scale == glm::vec3(1);
}

glm::mat4 PoseOffset::Matrix() const {
  // Each call multiplies on the right, so a point is scaled first, then turned about z, y and x,
  // and moved last.
  glm::mat4 matrix = glm::translate(glm::mat4(1), translation);
  matrix = glm::rotate(matrix, glm::radians(rotationDegrees.x), {1, 0, 0});
  matrix = glm::rotate(matrix, glm::radians(rotationDegrees.y), {0, 1, 0});
  matrix = glm::rotate(matrix, glm::radians(rotationDegrees.z), {0, 0, 1});
  return glm::scale(matrix, scale);
}

PoseOffset ProceduralPose::ForState(const AnimatorStateInfo& state) {
  if (state.IsName("Run")) return RunPose(state.normalizedTime);
  if (state.IsName("Hit")) return HitPose(state.normalizedTime);
  if (state.IsName("Boom")) return BoomPose(state.normalizedTime);
  return {};
}

const Animator* ProceduralPose::AnimatorOf(const GameObject& object) {
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    if (const Animator* animator = t->gameObject().GetComponent<Animator>()) return animator;
  }
  return nullptr;
}

glm::mat4 ProceduralPose::DrawMatrix(const GameObject& object) {
  const glm::mat4 world = object.transform().localToWorldMatrix();
  const Animator* animator = AnimatorOf(object);
  if (!animator || !animator->isActiveAndEnabled()) return world;
  const PoseOffset pose = ForState(animator->GetCurrentAnimatorStateInfo());
  if (pose.IsIdentity()) return world;
  const Transform& moved = animator->transform();
  if (&moved == &object.transform()) return world * pose.Matrix();
  const glm::mat4 movedWorld = moved.localToWorldMatrix();
  // Read from the right: into the world, into the animator's space, posed there, and back out.
  // This makes a child swing about the animator's origin, not its own.
  return movedWorld * pose.Matrix() * glm::inverse(movedWorld) * world;
}

}  // namespace engine
