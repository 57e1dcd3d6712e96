#include "game/field/boss_1.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas.h"
#include "game/core/enemy_manager.h"
#include "game/core/game_data.h"
#include "game/core/game_manager.h"
#include "game/core/game_value.h"
#include "game/core/sound_manager.h"
#include "game/core/ui_util.h"
#include "game/ui/game_ui_logic.h"
#include "game/ui/tips_ui_logic.h"

namespace game {
namespace {

constexpr int kBombKind = 1;
constexpr float kBombHpRate = 0.25f;

engine::Random& Rng() {
  return engine::Engine::Current().random();
}

}  // namespace

// The boss's health lives on the HUD; it never shows the overhead bar.
void Boss_1::HpSliderTurnOn(bool on) {
  (void)on;
}

void Boss_1::Init() {
  ix = 9;
  Enemy::Init();
  if (engine::Transform* canvas = transform().Find("UICanvas")) {
    canvas->gameObject().SetActive(false);
  }
  hpMax = static_cast<int>(static_cast<float>(hpMax) * 13.0f);
  effectPositionOffSet = {0.0f, 3.0f, -1.2f};
  hp = hpMax;
  GameData& data = GameData::Instance();
  data.当前BOSS最大血量 = hpMax;
  // Left over from the previous boss otherwise, until the first hit.
  data.当前BOSS血量 = hp;
  GameUILogic::Instance().InitBossHp();
  GameUILogic::Instance().ShowBossHead(type);
  if (const auto& tips = GameManager::Instance().tipsCanvas) tips->gameObject().SetActive(true);
  SoundManager& sound = SoundManager::Instance();
  sound.PlayBGM(AllEnum::BGM类型::BOSS战斗, 0.6f);
  sound.PlaySound(AllEnum::音效类型::BOSS预警, 1.0f);
  TipsUILogic::Instance().StartShowGameProgressTips(
      static_cast<int>(AllEnum::游戏流程提示组::首领出现));
  StartCreatBomb();
}

void Boss_1::OnTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().CompareTag("dart")) return;
  if (!alive()) return;
  Enemy::OnTriggerEnter(other);
  if (audioSource && audioSource->isPlaying()) {
    SoundManager::Instance().PlaySound(AllEnum::音效类型::怪物被击, 0.6f, SoundPitch());
  }
  // One slice per tenth of health lost, nine at most: once ix reaches 0 a killing hit that
  // leaves the health below zero would otherwise pay a tenth.
  if (ix > 0 && static_cast<double>(hpMax) * ix * 0.1 > static_cast<double>(hp)) {
    CreatSlice(type, Rng().Range(0, 3));
    ix -= 1;
  }
  if (UIUtil::RandomPercent(GameValue::BOSS被击掉金币概率)) CreatMoney();
  GameData::Instance().当前BOSS血量 = hp;
  GameUILogic::Instance().FlushBossHp();
}

float Boss_1::SoundPitch() const {
  // Five semitones under the smallest monster: the boss's hits thud, its burst booms.
  return 0.75f;
}

void Boss_1::Dead() {
  // Tested before Enemy::Dead clears the flag; a repeated call would otherwise drop the coins
  // again.
  if (!alive()) return;
  Enemy::Dead();
  GameUILogic::Instance().CloseBossHpPage();
  for (int i = 0; i < GameValue::BOSS死亡掉金币个数; ++i) CreatMoney();
  SoundManager::Instance().PlayBGM(AllEnum::BGM类型::普通战斗, 0.6f);
}

void Boss_1::StartCreatBomb() {
  StopRoutine(bomb_C);
  bomb_C = StartRoutine(CreatBombLoop());
}

engine::Routine Boss_1::CreatBombLoop() {
  co_await engine::Wait(3.0);
  for (;;) {
    // Beyond z -1 a bomb comes on every turn, nearer than that only on the random roll. The loop
    // keeps waiting after game over but throws nothing.
    if (!GameData::Instance().isGameOver &&
        (transform().position().z > -1.0f || UIUtil::RandomPercent(30))) {
      CreatBomb();
    }
    co_await engine::Wait(Rng().Range(3.0f, 4.5f));
  }
}

void Boss_1::CreatBomb() {
  const float x = static_cast<float>(Rng().Range(-7, 7));
  EnemyManager::Instance().CreatSurpise(kBombKind, kBombHpRate,
                                        {x, 0.0f, transform().position().z});
}

}  // namespace game
