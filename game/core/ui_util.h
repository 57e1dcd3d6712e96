#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "game/core/all_enum.h"

namespace game {

// Small helpers shared by the pages and the battle.
class UIUtil {
 public:
  UIUtil() = delete;

  // Shows or hides a widget's object; a missing widget is skipped.
  template <class T>
  static void SetShown(const engine::Ref<T>& widget, bool shown) {
    SetShown(widget.Get(), shown);
  }
  template <class T>
  static void SetShown(T* widget, bool shown) {
    if (widget) widget->gameObject().SetActive(shown);
  }
  // The component on the descendant at `path` ("a/b"), or null when either is missing.
  template <class T>
  static T* FindChild(const engine::Transform& parent, std::string_view path) {
    engine::Transform* child = parent.Find(path);
    return child ? child->gameObject().template GetComponent<T>() : nullptr;
  }

  // Replaces every click listener: the action first, then the click sound at full volume
  // (silently skipped when the scene has no SoundManager or the sound cannot play).
  // An action that captures its caller belongs on the caller's ButtonWiring instead, which
  // releases it with its owner.
  static void BtnRegister(engine::Button& button, std::function<void()> action,
                          AllEnum::音效类型 sound);
  // The listener that plays a button's click sound.
  static std::function<void()> ClickSound(AllEnum::音效类型 sound);
  // Destroys every child of the node (at the end of the frame, as every destroy).
  static void DestroyChid(engine::Transform& parent);
  // The quadratic Bezier point; t is capped at 1 but not below 0, so t < 0 extrapolates.
  static glm::vec3 BezierCurve(float t, const glm::vec3& p0, const glm::vec3& p1,
                               const glm::vec3& p2);
  // Brings the game to a stop through the shared slow motion.
  static void PauseGame();
  // Sets the time scale back to 1 at once.
  static void ReStartGame();
  static void SetImgFade(engine::Image& image, float alpha);
  // A draw from 0..99 below the percentage: 0 never, 100 always.
  static bool RandomPercent(int percentage);
  // "3, 3,5" -> {3, 3, 5}. An empty piece or any character other than digits, a leading sign
  // and surrounding spaces makes the whole text bad: nothing is returned and *error says which
  // piece.
  static std::optional<std::vector<int>> JsonToIntList(std::string_view text,
                                                       std::string* error = nullptr);
  // Shows the tips canvas, then a text tip; the callback runs when it hides.
  static void ShowNormalTips(const std::string& text, float duration,
                             std::function<void()> callback = {});
  // A 1-based weighted choice among percent weights; 1 without drawing unless they sum to 100.
  static int 互斥事件发生概率分配机制(const std::vector<int>& weights);
  // Channels on the 0..255 scale.
  static engine::Color CreatColor(float r, float g, float b, float a);
  // Wraps the text in the colour markup of the text widgets; hex is "RRGGBB".
  static std::string SetStringColor(std::string_view text, std::string_view hex);
  // True for the start level and every interval-th level after it. A non-positive interval
  // matches the start level only.
  static bool 起始关卡间隔关卡工具(int start, int interval, int current);
  // One-time flags in the progress store: a flag is set by writing "has" under its key.
  static bool 判断是否存在这个持久化数据(std::string_view key);
  static void 写入一个持久化数据(std::string_view key);
};

}  // namespace game
