#pragma once

#include <functional>

#include <glm/vec3.hpp>

#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"

namespace engine {

class CanvasGroup;
class Component;
class GameObject;
class Graphic;
class Image;
class RectTransform;
class Transform;

// Shortcuts for the animations the game uses. Each belongs to the object it animates and starts
// from the value it finds when it begins (after its delay). Durations are in seconds; a
// negative or non-finite one is logged and gives an empty handle.
namespace tween {

// Positions, world or local, whole or one axis (the other axes stay free for other animations).
Tween Move(Transform& transform, const glm::vec3& to, float duration);
Tween LocalMove(Transform& transform, const glm::vec3& to, float duration);
Tween MoveX(Transform& transform, float to, float duration);
Tween MoveY(Transform& transform, float to, float duration);
Tween MoveZ(Transform& transform, float to, float duration);
Tween LocalMoveX(Transform& transform, float to, float duration);
Tween LocalMoveY(Transform& transform, float to, float duration);
Tween LocalMoveZ(Transform& transform, float to, float duration);

// To Euler angles in degrees, each axis the short way round; ends on exactly the given angles.
Tween Rotate(Transform& transform, const glm::vec3& eulerDegrees, float duration);
Tween LocalRotate(Transform& transform, const glm::vec3& eulerDegrees, float duration);
// Turns about the vertical axis only, the short way, until forward faces `point` (as seen from
// where the object stands when the turn begins).
Tween TurnToFace(Transform& transform, const glm::vec3& point, float duration);

Tween Scale(Transform& transform, float to, float duration);
Tween Scale(Transform& transform, const glm::vec3& to, float duration);

// The alpha of an Image's or a Text's colour, or of a CanvasGroup.
Tween Fade(Graphic& graphic, float alpha, float duration);
Tween Fade(CanvasGroup& group, float alpha, float duration);
Tween Fill(Image& image, float amount, float duration);
// One axis of a widget's anchoredPosition (0 x, 1 y); the other stays free.
Tween AnchoredMove(RectTransform& rect, int axis, float to, float duration);

// Shakes run linearly through a random path (see ShakePath) drawn from the engine's random
// source, and end exactly on the rotation or scale they began with. Strength is in degrees for
// rotations; vibrato is swings per second, randomness in degrees from 0 to 180.
Tween ShakeRotation(Transform& transform, float duration, const glm::vec3& strength,
                    int vibrato = 10, float randomness = 90, bool fadeOut = true);
Tween ShakeScale(Transform& transform, float duration, const glm::vec3& strength, int vibrato = 10,
                 float randomness = 90, bool fadeOut = true);
Tween ShakeScale(Transform& transform, float duration, float strength, int vibrato = 10,
                 float randomness = 90, bool fadeOut = true);

// A float field that lives in `owner` (it must, since the animation writes it until the owner
// is destroyed).
Tween To(Component& owner, float& value, float to, float duration);
// Any float, through a getter and a setter that are safe to call while `owner` lives.
Tween To(GameObject& owner, std::function<float()> get, std::function<void(float)> set, float to,
         float duration);

Sequence NewSequence(GameObject& owner);
// Belongs to the component's object and also ends if the component is removed.
Sequence NewSequence(Component& owner);

// The game's timer: `callback` runs once after `seconds` of game time (SetRealTime for real
// time). It goes on while the owner is inactive and never runs once the owner is destroyed.
Sequence DelayedCall(Component& owner, float seconds, TweenCallback callback);
Sequence DelayedCall(GameObject& owner, float seconds, TweenCallback callback);

}  // namespace tween
}  // namespace engine
