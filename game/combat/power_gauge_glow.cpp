/*
 * Watches the ninja's power each frame and switches its gauge between a plain and a glowing look.
 * Start has to run first, since it stores the plain sprites, size and scale that Show puts back.
 * LateUpdate swaps the look only when fullness changes, then drives the beat while the gauge stays
 * full.
 */
#include "game/combat/power_gauge_glow.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/combat/player_controller.h"
#include "game/core/game_manager.h"

namespace game {
namespace {

constexpr float kBeatsPerSecond = 2.5f;
constexpr float kBeatStrength = 0.18f;
constexpr float kTwoPi = 6.2831853f;

}  // namespace

void PowerGaugeGlow::Start() {
  restScale_ = transform().localScale().x;
  if (fill) plainFill_ = fill->sprite;
  if (back) {
    plainBack_ = back->sprite;
    plainBackSize_ = back->rectTransform()->sizeDelta;
  }
}

void PowerGaugeGlow::LateUpdate() {
  FollowTheHud();
  const bool full = ninja && ninja->power >= PlayerController::kMaxPower;
  if (full != shown_) Show(full);
  if (!full) return;
  // The beat follows real time, so it goes on while the game stands still.
  const double now = engine::Engine::Current().clock().unscaledTime();
  // The beat swings between 0 and 1 two and a half times a second, which takes the scale from 1 to
  // 1.18 times its rest value and the back's alpha from 0.6 to 1.
  const float beat = 0.5f + 0.5f * std::sin(static_cast<float>(now) * kBeatsPerSecond * kTwoPi);
  transform().SetLocalScale(glm::vec3(restScale_ * (1 + kBeatStrength * beat)));
  if (back) back->color.w = 0.6f + 0.4f * beat;
}

void PowerGaugeGlow::FollowTheHud() {
  const GameManager* manager = GameManager::InstanceOrNull();
  // A missing manager or canvas counts as a shown HUD, so the gauge stays visible.
  const bool hudShown =
      !manager || !manager->gameUICanvas || manager->gameUICanvas->gameObject().activeInHierarchy();
  engine::Canvas* gauge = gameObject().GetComponent<engine::Canvas>();
  if (gauge && gauge->enabled() != hudShown) gauge->SetEnabled(hudShown);
}

void PowerGaugeGlow::Show(bool full) {
  shown_ = full;
  if (fill) fill->sprite = full ? fullFill : plainFill_;
  if (back) {
    back->sprite = full ? glowBack : plainBack_;
    back->rectTransform()->sizeDelta = full ? glowSize : plainBackSize_;
    back->color.w = 1;
  }
  transform().SetLocalScale(glm::vec3(restScale_));
}

}  // namespace game
