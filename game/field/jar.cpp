/*
 * Makes a breakable jar that shakes and sounds when hit, and on breaking throws ten coins, swaps
 * its whole model for the second one and goes back to the pool.
 */
#include "game/field/jar.h"

#include "engine/render/animator.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/shortcuts.h"
#include "game/core/sound_manager.h"
#include "game/field/enemy.h"

namespace game {
namespace {

constexpr int kJarCoins = 10;
// Jar coins fly higher than a monster's.
constexpr float kJarArcHeight = 25.0f;

}  // namespace

void Jar::HitAni(engine::Collider& other) {
  Surprise::HitAni(other);
  Shake();
  SoundManager::Instance().PlaySound(AllEnum::音效类型::罐子被打, 1.0f);
}

void Jar::OnDead() {
  // Stops a second call from paying the coins and playing the break sound again.
  if (dead_) return;
  Surprise::OnDead();
  for (int i = 0; i < kJarCoins; ++i) CreatMoney();
  if (!modelList.empty()) {
    if (modelList[0]) modelList[0]->SetActive(false);
    if (modelList.size() > 1 && modelList[1]) modelList[1]->SetActive(true);
  }
  SoundManager::Instance().PlaySound(AllEnum::音效类型::罐子爆了, 1.0f);
  remove_T.Kill();
  // Leaves the broken model in view for 1.5 seconds before pooling.
  remove_T = engine::tween::DelayedCall(*this, 1.5f, [this] { AddIntoPool(); });
  if (ani) ani->SetTrigger("Boom");
}

void Jar::CreatMoney() {
  Enemy::DropCoin(transform().position(), kJarArcHeight);
}

}  // namespace game
