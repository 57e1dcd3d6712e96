/*
 * Turns each animation shortcut into an entry of the tween manager, made of a TweenOps, an untyped
 * target, an object whose life bounds the animation and the GameObject that owns it. The TweenOps
 * is a pair of functions: the manager calls capture once, when the delay is over, to read the
 * start value, and then apply on each step to write the value for the eased progress. Shakes and
 * getter/setter animations keep their state in a TweenData that the manager takes over, with the
 * target pointing at it. Timers are sequences with nothing but an interval and a completion
 * callback.
 */
#include "engine/tween/shortcuts.h"

#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/debug_log.h"
#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/shake_path.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace engine::tween {
namespace {

TweenManager& Tweens() {
  return Engine::Current().tweens();
}

// Exactly `b` at the end, whatever the rounding of a + (b - a).
template <class T>
T Lerp(const T& a, const T& b, float t) {
  return t == 1.0f ? b : a + (b - a) * t;
}

// Brings an angle into the range from -180 to 180. std::fmod keeps the sign of its first argument,
// so a negative remainder needs another 360: 270 gives 450, then 90, then -90, while -190 gives
// -10, then 350, then 170. An exact half turn of 180 comes out as -180.
float WrapDegrees(float degrees) {
  const float wrapped = std::fmod(degrees + 180.0f, 360.0f);
  return (wrapped < 0 ? wrapped + 360.0f : wrapped) - 180.0f;
}

// Euler angles the short way round on each axis; the exact target at the end.
glm::vec3 TurnTowards(const glm::vec3& from, const glm::vec3& to, float t) {
  // Adding the turn can end whole turns away from `to`: from 350 to 10 the turn is 20, which leads
  // to 370, so the last step writes the target itself.
  if (t == 1.0f) return to;
  const glm::vec3 turn(WrapDegrees(to.x - from.x), WrapDegrees(to.y - from.y),
                       WrapDegrees(to.z - from.z));
  return from + turn * t;
}

Transform& AsTransform(void* target) {
  return *static_cast<Transform*>(target);
}

// Works on a bare float through its address and uses only the x of `from` and `to`. The address
// must stay good for as long as the life object given to Start.
constexpr TweenOps kFloatField{
    [](void* target, glm::vec3& from, glm::vec3&) { from.x = *static_cast<float*>(target); },
    [](void* target, const glm::vec3& from, const glm::vec3& to, float t) {
      *static_cast<float*>(target) = Lerp(from.x, to.x, t);
    }};

constexpr TweenOps kImageFill{
    [](void* target, glm::vec3& from, glm::vec3&) {
      from.x = static_cast<Image*>(target)->fillAmount();
    },
    [](void* target, const glm::vec3& from, const glm::vec3& to, float t) {
      static_cast<Image*>(target)->SetFillAmount(Lerp(from.x, to.x, t));
    }};

template <int Axis>
constexpr TweenOps kAnchoredMove{
    [](void* target, glm::vec3& from, glm::vec3&) {
      from.x = static_cast<RectTransform*>(target)->anchoredPosition[Axis];
    },
    [](void* target, const glm::vec3& from, const glm::vec3& to, float t) {
      static_cast<RectTransform*>(target)->anchoredPosition[Axis] = Lerp(from.x, to.x, t);
    }};

constexpr TweenOps kMove{
    [](void* target, glm::vec3& from, glm::vec3&) { from = AsTransform(target).position(); },
    [](void* target, const glm::vec3& from, const glm::vec3& to, float t) {
      AsTransform(target).SetPosition(Lerp(from, to, t));
    }};

constexpr TweenOps kLocalMove{
    [](void* target, glm::vec3& from, glm::vec3&) { from = AsTransform(target).localPosition(); },
    [](void* target, const glm::vec3& from, const glm::vec3& to, float t) {
      AsTransform(target).SetLocalPosition(Lerp(from, to, t));
    }};

template <int Axis, bool World>
constexpr TweenOps kAxisMove{[](void* target, glm::vec3& from, glm::vec3&) {
                               const Transform& transform = AsTransform(target);
                               from = World ? transform.position() : transform.localPosition();
                             },
                             [](void* target, const glm::vec3& from, const glm::vec3& to, float t) {
                               Transform& transform = AsTransform(target);
                               // Read afresh on each step: the other two components may have been
                               // moved by another animation since the last one, and writing back
                               // the captured ones would undo that.
                               glm::vec3 position =
                                   World ? transform.position() : transform.localPosition();
                               position[Axis] = Lerp(from[Axis], to[Axis], t);
                               if (World) {
                                 transform.SetPosition(position);
                               } else {
                                 transform.SetLocalPosition(position);
                               }
                             }};

constexpr TweenOps kRotate{
    [](void* target, glm::vec3& from, glm::vec3&) { from = AsTransform(target).eulerAngles(); },
    [](void* target, const glm::vec3& from, const glm::vec3& to, float t) {
      AsTransform(target).SetEulerAngles(TurnTowards(from, to, t));
    }};

constexpr TweenOps kLocalRotate{
    [](void* target, glm::vec3& from, glm::vec3&) {
      from = AsTransform(target).localEulerAngles();
    },
    [](void* target, const glm::vec3& from, const glm::vec3& to, float t) {
      AsTransform(target).SetLocalEulerAngles(TurnTowards(from, to, t));
    }};

// `to` holds the point until the turn begins, then the angles that face it.
constexpr TweenOps kTurnToFace{
    [](void* target, glm::vec3& from, glm::vec3& to) {
      const Transform& transform = AsTransform(target);
      from = transform.eulerAngles();
      const glm::vec3 towards = to - transform.position();
      // With the point straight above or below, or at the object itself, there is no direction on
      // the ground; atan2(0, 0) would give 0 and swing the object round to yaw 0, so it keeps the
      // yaw it has.
      const bool above = std::abs(towards.x) < 1e-6f && std::abs(towards.z) < 1e-6f;
      // x comes before z, so yaw is measured from +z: a point at (1, 0, 0) from the object gives
      // 90 degrees, one at (0, 0, 1) gives 0.
      const float yaw = above ? from.y : glm::degrees(std::atan2(towards.x, towards.z));
      to = {from.x, yaw, from.z};
    },
    kRotate.apply};

constexpr TweenOps kScale{
    [](void* target, glm::vec3& from, glm::vec3&) { from = AsTransform(target).localScale(); },
    [](void* target, const glm::vec3& from, const glm::vec3& to, float t) {
      AsTransform(target).SetLocalScale(Lerp(from, to, t));
    }};

// What a shake needs beyond two vectors, and itself the target of its animation. The path is
// complete when the data is made, while capture fills in the start rotation or scale when the
// shake begins. The transform is referred to, not owned, so it is also passed to Start as the life
// object.
struct ShakeData final : TweenData {
  ShakeData(Transform& transform, ShakePath path) : transform(transform), path(std::move(path)) {}
  Transform& transform;
  ShakePath path;
  glm::quat startRotation{1, 0, 0, 0};
  glm::vec3 startScale{1};
};

ShakeData& AsShake(void* target) {
  return *static_cast<ShakeData*>(target);
}

constexpr TweenOps kShakeRotation{
    [](void* target, glm::vec3&, glm::vec3&) {
      AsShake(target).startRotation = AsShake(target).transform.localRotation();
    },
    [](void* target, const glm::vec3&, const glm::vec3&, float t) {
      ShakeData& shake = AsShake(target);
      // Offsets are applied to the captured start, not to the current rotation, so they do not add
      // up from step to step. Multiplied on the right, they turn about the object's own axes as
      // they stood at the start.
      shake.transform.SetLocalRotation(
          t == 1.0f ? shake.startRotation : shake.startRotation * EulerToQuat(shake.path.At(t)));
    }};

constexpr TweenOps kShakeScale{
    [](void* target, glm::vec3&, glm::vec3&) {
      AsShake(target).startScale = AsShake(target).transform.localScale();
    },
    [](void* target, const glm::vec3&, const glm::vec3&, float t) {
      ShakeData& shake = AsShake(target);
      // The offset is added, not multiplied: 0.2 on a start scale of 1 gives 1.2, and on a start
      // scale of 5 it gives 5.2.
      shake.transform.SetLocalScale(t == 1.0f ? shake.startScale
                                              : shake.startScale + shake.path.At(t));
    }};

struct Accessors final : TweenData {
  std::function<float()> get;
  std::function<void(float)> set;
};

constexpr TweenOps kAccessors{
    [](void* target, glm::vec3& from, glm::vec3&) {
      // The getter is called this once, so later changes made elsewhere are overwritten by the
      // setter on the next step.
      from.x = static_cast<Accessors*>(target)->get();
    },
    [](void* target, const glm::vec3& from, const glm::vec3& to, float t) {
      static_cast<Accessors*>(target)->set(Lerp(from.x, to.x, t));
    }};

Tween On(Transform& transform, const TweenOps& ops, const glm::vec3& to, float duration) {
  return Tweens().Start(ops, &transform, transform, transform.gameObject(), to, duration);
}

// The zeros on the other axes are not read by kAxisMove: OnAxis(1, 5) gives (0, 5, 0).
glm::vec3 OnAxis(int axis, float value) {
  glm::vec3 to(0);
  to[axis] = value;
  return to;
}

Tween Shake(Transform& transform, const TweenOps& ops, float duration, const glm::vec3& strength,
            int vibrato, float randomness, bool fadeOut) {
  // Written as a negated range so that a NaN randomness, for which both comparisons are false, is
  // refused as well.
  if (vibrato < 1 || !(randomness >= 0 && randomness <= 180)) {
    DebugLog::Log("a shake of " + transform.gameObject().name() +
                  " needs a vibrato of 1 or more (" + std::to_string(vibrato) +
                  ") and a randomness of 0 to 180 degrees (" + std::to_string(randomness) +
                  "); it is not started");
    return {};
  }
  // Start makes the same check, but only after the path would have been built from this duration
  // and its swings drawn from the random source.
  if (!(std::isfinite(duration) && duration >= 0)) {
    DebugLog::Log("a shake of " + transform.gameObject().name() + " cannot last " +
                  std::to_string(duration) + " s; it is not started");
    return {};
  }
  auto data = Tweens().MakeData<ShakeData>(
      transform,
      ShakePath(duration, strength, vibrato, randomness, fadeOut, Engine::Current().random()));
  // Fetched in a statement of its own: argument order is unspecified, so a data.get() beside
  // std::move(data) could already find null.
  void* target = data.get();
  Tween shake =
      Tweens().Start(ops, target, transform, transform.gameObject(), {}, duration, std::move(data));
  // Progress runs evenly along the path, so the swings keep their spacing in time; another ease
  // could bunch them up at one end.
  shake.SetEase(Ease::Linear);
  return shake;
}

// Puts no items in the sequence, only an interval that moves its end, so the completion callback
// is what fires: with 0 s, on the first advance in a later frame. `life` may be a component and
// `owner` its object; the timer stops when either is gone.
Sequence Timer(const Object& life, GameObject& owner, float seconds, TweenCallback callback) {
  if (!(std::isfinite(seconds) && seconds >= 0) || !callback) {
    DebugLog::Log("a timer on " + owner.name() + " needs a callback and a time of 0 s or more (" +
                  std::to_string(seconds) + " s); it is not started");
    return {};
  }
  Sequence timer = Tweens().StartSequence(life, owner);
  timer.AppendInterval(seconds).OnComplete(std::move(callback));
  return timer;
}

}  // namespace

Tween Move(Transform& transform, const glm::vec3& to, float duration) {
  return On(transform, kMove, to, duration);
}
Tween LocalMove(Transform& transform, const glm::vec3& to, float duration) {
  return On(transform, kLocalMove, to, duration);
}
// The axis appears twice, and both must agree: the template argument picks the component written,
// OnAxis the component of `to` that holds the value.
Tween MoveX(Transform& transform, float to, float duration) {
  return On(transform, kAxisMove<0, true>, OnAxis(0, to), duration);
}
Tween MoveY(Transform& transform, float to, float duration) {
  return On(transform, kAxisMove<1, true>, OnAxis(1, to), duration);
}
Tween MoveZ(Transform& transform, float to, float duration) {
  return On(transform, kAxisMove<2, true>, OnAxis(2, to), duration);
}
Tween LocalMoveX(Transform& transform, float to, float duration) {
  return On(transform, kAxisMove<0, false>, OnAxis(0, to), duration);
}
Tween LocalMoveY(Transform& transform, float to, float duration) {
  return On(transform, kAxisMove<1, false>, OnAxis(1, to), duration);
}
Tween LocalMoveZ(Transform& transform, float to, float duration) {
  return On(transform, kAxisMove<2, false>, OnAxis(2, to), duration);
}

Tween Rotate(Transform& transform, const glm::vec3& eulerDegrees, float duration) {
  return On(transform, kRotate, eulerDegrees, duration);
}
Tween LocalRotate(Transform& transform, const glm::vec3& eulerDegrees, float duration) {
  return On(transform, kLocalRotate, eulerDegrees, duration);
}
Tween TurnToFace(Transform& transform, const glm::vec3& point, float duration) {
  return On(transform, kTurnToFace, point, duration);
}

Tween Scale(Transform& transform, float to, float duration) {
  return On(transform, kScale, glm::vec3(to), duration);
}
Tween Scale(Transform& transform, const glm::vec3& to, float duration) {
  return On(transform, kScale, to, duration);
}

Tween Fade(Graphic& graphic, float alpha, float duration) {
  return Tweens().Start(kFloatField, &graphic.color.w, graphic, graphic.gameObject(),
                        glm::vec3(alpha, 0, 0), duration);
}
Tween Fade(CanvasGroup& group, float alpha, float duration) {
  return Tweens().Start(kFloatField, &group.alpha, group, group.gameObject(),
                        glm::vec3(alpha, 0, 0), duration);
}
Tween Fill(Image& image, float amount, float duration) {
  return Tweens().Start(kImageFill, &image, image, image.gameObject(), glm::vec3(amount, 0, 0),
                        duration);
}

Tween AnchoredMove(RectTransform& rect, int axis, float to, float duration) {
  // Checked before the choice below, where any value but 0 would otherwise mean axis 1.
  if (axis != 0 && axis != 1) {
    DebugLog::Log("a widget of " + rect.gameObject().name() + " has no axis " +
                  std::to_string(axis) + " to move along; it is not started");
    return {};
  }
  return Tweens().Start(axis == 0 ? kAnchoredMove<0> : kAnchoredMove<1>, &rect, rect,
                        rect.gameObject(), glm::vec3(to, 0, 0), duration);
}

Tween ShakeRotation(Transform& transform, float duration, const glm::vec3& strength, int vibrato,
                    float randomness, bool fadeOut) {
  return Shake(transform, kShakeRotation, duration, strength, vibrato, randomness, fadeOut);
}
Tween ShakeScale(Transform& transform, float duration, const glm::vec3& strength, int vibrato,
                 float randomness, bool fadeOut) {
  return Shake(transform, kShakeScale, duration, strength, vibrato, randomness, fadeOut);
}
Tween ShakeScale(Transform& transform, float duration, float strength, int vibrato,
                 float randomness, bool fadeOut) {
  return Shake(transform, kShakeScale, duration, glm::vec3(strength), vibrato, randomness, fadeOut);
}

Tween To(Component& owner, float& value, float to, float duration) {
  return Tweens().Start(kFloatField, &value, owner, owner.gameObject(), glm::vec3(to, 0, 0),
                        duration);
}

Tween To(GameObject& owner, std::function<float()> get, std::function<void(float)> set, float to,
         float duration) {
  // Refused here, since calling an empty std::function throws std::bad_function_call, and the
  // first call would come only on a later frame.
  if (!get || !set) {
    DebugLog::Log("an animation on " + owner.name() +
                  " needs both a getter and a setter; it is not started");
    return {};
  }
  auto data = Tweens().MakeData<Accessors>();
  data->get = std::move(get);
  data->set = std::move(set);
  void* target = data.get();
  return Tweens().Start(kAccessors, target, owner, owner, glm::vec3(to, 0, 0), duration,
                        std::move(data));
}

Sequence NewSequence(GameObject& owner) {
  return Tweens().StartSequence(owner, owner);
}
Sequence NewSequence(Component& owner) {
  return Tweens().StartSequence(owner, owner.gameObject());
}

Sequence DelayedCall(Component& owner, float seconds, TweenCallback callback) {
  return Timer(owner, owner.gameObject(), seconds, std::move(callback));
}
// With no component to watch, the object stands for both, and the timer ends with it alone.
Sequence DelayedCall(GameObject& owner, float seconds, TweenCallback callback) {
  return Timer(owner, owner, seconds, std::move(callback));
}

}  // namespace engine::tween
