/*
 * Starts one flight of the ultimate: it raises the working flag, shows the tips and sounds, picks
 * the tier from the stored power, pays for it, arms the dart and tweens it across the field. The
 * flag in GameData is what BigSkill_1 checks before it strikes, and the tween's completion lowers
 * it again.
 */
#include "game/combat/big_skill_fire.h"

#include "engine/core/debug_log.h"
#include "engine/scene/transform.h"
#include "engine/tween/shortcuts.h"
#include "engine/ui/canvas.h"
#include "game/combat/big_skill_1.h"
#include "game/core/game_data.h"
#include "game/core/game_manager.h"
#include "game/core/run_stats.h"
#include "game/core/sound_manager.h"
#include "game/ui/game_ui_logic.h"
#include "game/ui/tips_ui_logic.h"

namespace game {
namespace {

const glm::vec3 kLaunchPlace{0, 0, 0};
const glm::vec3 kRestPlace{0, 0, -10};

}  // namespace

void BigSkillFire::发射大飞镖() {
  GameData& data = GameData::Instance();
  if (data.bigSkillWorking) return;
  BigSkill_1* bigDart = bigSkill_1_obj ? bigSkill_1_obj->GetComponent<BigSkill_1>() : nullptr;
  if (!bigDart) {
    engine::DebugLog::Log("BigSkillFire: no big dart in the scene");
    return;
  }
  // Raised only once the dart is found, since the tween below is what lowers it; a second call is
  // refused for the 0.5 s delay plus 3 s of flight.
  data.bigSkillWorking = true;
  if (RunStats* stats = RunStats::InstanceOrNull()) ++stats->ultimates_fired;
  GameManager& manager = GameManager::Instance();
  if (manager.tipsCanvas) {
    manager.tipsCanvas->gameObject().SetActive(true);
    if (TipsUILogic* tips = TipsUILogic::InstanceOrNull()) tips->StartShowBigSkillTips();
  }
  if (SoundManager* sound = SoundManager::InstanceOrNull()) {
    sound->PlaySound(AllEnum::音效类型::释放奥义, 1);
    sound->PlaySound(AllEnum::音效类型::风系奥义, 1);
  }
  data.isPowerFull = false;
  if (GameUILogic* hud = GameUILogic::InstanceOrNull()) hud->StopBigDartBtnAni(0.5f);
  // Chosen before the power is spent, because the choice reads the stored power: 250 gives tier 2,
  // costs 200 and leaves 50.
  const int id = 判断使用哪个技能();
  manager.AddPower(-100 * id);
  bigDart->Init(id);
  bigDartTween.Kill();
  engine::Transform& flying = bigDart->transform();
  flying.SetLocalPosition(kLaunchPlace);
  // The callback holds a Ref and tests it, as the dart may be gone when the flight ends.
  engine::Ref<engine::Transform> flown(flying);
  bigDartTween = engine::tween::MoveZ(flying, kFlightEndZ, kFlightTime);
  bigDartTween.SetDelay(kFlightDelay).SetEase(engine::Ease::Linear).OnComplete([flown] {
    if (GameData* state = GameData::InstanceOrNull()) state->bigSkillWorking = false;
    if (flown) flown->SetLocalPosition(kRestPlace);
  });
}

int BigSkillFire::判断使用哪个技能() const {
  const int power = GameData::Instance().当前能量;
  if (power >= 300) return 3;
  if (power >= 200) return 2;
  return 1;
}

}  // namespace game
