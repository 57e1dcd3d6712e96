#pragma once

#include <glm/glm.hpp>

namespace engine {

class Animator;
class GameObject;
struct AnimatorStateInfo;

// A small offset in the animated object's own space: a move, a turn (Euler degrees, x then y
// then z) and a scale, applied on top of its Transform only when drawing.
struct PoseOffset {
  glm::vec3 translation{0};
  glm::vec3 rotationDegrees{0};
  glm::vec3 scale{1};

  bool IsIdentity() const;
  glm::mat4 Matrix() const;
};

// Motion the meshes show without any keyframes, from the animator's state and its normalized
// time: "Run" bobs and sways, "Hit" flinches back and squashes, "Boom" bursts outwards; any
// other state stands still. It reads the scene and writes nothing into it.
class ProceduralPose {
 public:
  static PoseOffset ForState(const AnimatorStateInfo& state);

  // The animator on the object or on its nearest ancestor that has one; null when none does.
  static const Animator* AnimatorOf(const GameObject& object);

  // The matrix to draw the object with: its localToWorld with the pose of its animator applied
  // about the animator's object, so a body and its head move as one.
  static glm::mat4 DrawMatrix(const GameObject& object);
};

}  // namespace engine
