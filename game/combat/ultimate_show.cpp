#include "game/combat/ultimate_show.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "game/combat/big_skill_fire.h"
#include "game/core/game_data.h"

namespace game {
namespace {

// World units of drawn offset: a rumble while the blade waits, a jolt as it leaves, a smaller
// one at each strike, each dying away.
constexpr float kRumble = 0.06f;
constexpr float kDepartureJolt = 0.45f;
constexpr float kDepartureFade = 0.7f;
constexpr float kStrikeJolt = 0.22f;
constexpr float kStrikeFade = 0.25f;
// Two unrelated frequencies, so the shake never settles into a visible pattern.
constexpr float kShakeX = 53.0f;
constexpr float kShakeY = 71.0f;

float Fading(double since, float strength, float fade) {
  if (since < 0 || since >= fade) return 0;
  return strength * (1 - static_cast<float>(since) / fade);
}

}  // namespace

void UltimateShow::Kick() {
  kickedAt_ = engine::Engine::Current().clock().time();
}

void UltimateShow::LateUpdate() {
  const GameData* battle = GameData::InstanceOrNull();
  const bool working = battle && battle->bigSkillWorking;
  const double now = engine::Engine::Current().clock().time();
  if (working && !flying_) Begin(now);
  if (!working && flying_) End();
  if (bladeShown_ != flying_) ShowBlade(flying_);
  if (!flying_) return;
  if (engine::Camera* camera = engine::Camera::main()) {
    const float amount = Shake(now);
    const float t = static_cast<float>(now - launchedAt_);
    camera->drawnOffset = {amount * std::sin(t * kShakeX),
                           0.6f * amount * std::sin(t * kShakeY + 1.3f), 0};
  }
}

void UltimateShow::OnDisable() {
  if (flying_) End();
}

void UltimateShow::Begin(double now) {
  flying_ = true;
  launchedAt_ = now;
  // The blade jumps from its rest to the launch point: no streak across the jump.
  if (streak) {
    streak->Clear();
    streak->emitting = true;
  }
  for (const auto& flash : launchFlashes) {
    if (!flash) continue;
    flash->Stop();
    flash->Clear();
    flash->Play();
  }
}

void UltimateShow::End() {
  flying_ = false;
  if (streak) streak->emitting = false;
  if (engine::Camera* camera = engine::Camera::main()) camera->drawnOffset = glm::vec3(0);
}

void UltimateShow::ShowBlade(bool shown) {
  bladeShown_ = shown;
  for (const auto& model : bladeModels) {
    if (model) model->SetEnabled(shown);
  }
  if (bladePicture) bladePicture->SetEnabled(shown);
}

float UltimateShow::Shake(double now) const {
  const double sinceLaunch = now - launchedAt_;
  const float waiting = sinceLaunch < BigSkillFire::kFlightDelay ? kRumble : 0;
  const float departure =
      Fading(sinceLaunch - BigSkillFire::kFlightDelay, kDepartureJolt, kDepartureFade);
  const float strike = Fading(now - kickedAt_, kStrikeJolt, kStrikeFade);
  return std::max({waiting, departure, strike});
}

}  // namespace game
