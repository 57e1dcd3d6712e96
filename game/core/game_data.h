#pragma once

#include <functional>
#include <map>
#include <vector>

#include "engine/scene/ref.h"
#include "game/core/mono_singleton.h"

namespace game {

class Enemy;
class Surprise;
class PlayerController;

// The state of the battle in progress, shared by every manager. Nothing here persists: the
// stored progress is DataCache's.
class GameData : public MonoSingleton<GameData> {
 public:
  // Mirrors the stored money.
  int 当前总金钱数目 = 0;
  int 当前关卡ID = 0;
  int 当前敌人数量 = 0;
  int 当前宝箱数量 = 0;
  int 当前BOSS最大血量 = 0;
  int 当前BOSS血量 = 0;
  int 当前能量 = 0;
  int 当前最大能量 = 0;
  int 当前剩余时间 = 0;
  int 当前集火数量 = 0;
  int 当前飞镖等级 = 0;
  int 当前飞镖升级进度 = 0;
  float 当前奥义总加成 = 0.0f;
  int 当前奥义免费升级进度 = 0;
  int 当前忍术重铸免费进度 = 0;
  bool isGameOver = false;
  bool isPowerFull = false;
  bool bigSkillWorking = false;
  // The scene owns the monsters and breakables; these only refer to them, in spawn order.
  std::vector<engine::Ref<Enemy>> 场上怪物列表;
  std::vector<engine::Ref<Surprise>> 场上宝箱列表;
  // The ninja standing at each position id.
  std::map<int, engine::Ref<PlayerController>> ninjaDataDic;

  // Grants coins, counts the HUD's money up and shows the coin tip; cb runs when the tip ends.
  void GetRewardMoney(int num, std::function<void()> cb = {});
  // The first boss level up to the stored checkpoint whose reward is unclaimed, or 0.
  int 判断当前该领取哪个BOSS的奖励() const;
  // Saturates at the int range for dart levels far beyond any the game reaches.
  static int CalculateDartDamage(int dartLevel);
  // 100 per the highest unlocked ultimate; 100 when none is.
  int GetMaxPowerNum() const;
  static float 计算奥义总加成() { return 1.0f; }
  // An AllEnum::忍者品质 value.
  static int 返回忍者品质(int level);
};

}  // namespace game
