#pragma once

#include <cstdint>

namespace game {

// The game's enumerations. Their values are fixed: some are stored, compared with table numbers
// or used as list indexes, so convert with static_cast<int>(...) where a number is needed.
struct AllEnum {
  // No value 0: a kind outside 1..25 has no clip.
  enum class 音效类型 : int32_t {
    怪物炸裂 = 1,
    怪物被击 = 2,
    切片落地 = 3,
    吃到东西 = 4,
    飞镖出手 = 5,
    讨伐成功 = 6,
    讨伐失败 = 7,
    忍者脚步 = 8,
    怪物脚步 = 9,
    释放奥义 = 10,
    按钮点击 = 11,
    罐子被打 = 12,
    罐子爆了 = 13,
    时间紧张 = 14,
    BOSS预警 = 15,
    讨伐开始 = 16,
    金币落地 = 17,
    金币入账 = 18,
    小升级 = 19,
    大升级 = 20,
    风系奥义 = 21,
    主页面专用按钮点击 = 22,
    增加时间 = 23,
    抽奖开始 = 24,
    炸弹爆炸 = 25,
  };

  enum class BGM类型 : int32_t {
    主页面 = 1,
    普通战斗 = 2,
    BOSS战斗 = 3,
  };

  // 6..9 equal the ids of the matching shot skills; the skill table's effect kinds 6 and 7 are
  // used as these values directly.
  enum class 飞镖功能A组 : int32_t {
    普通 = 0,
    弹射 = 6,
    穿透 = 7,
    分裂 = 8,
    粘滞 = 9,
  };

  enum class 游戏流程提示组 : int32_t {
    讨伐开始 = 1,
    讨伐成功 = 2,
    讨伐失败 = 3,
    首领出现 = 4,
  };

  // The number is the skill id of SkillConfig and of a ninja's stored skill.
  enum class 忍术书本 : int32_t {
    强力投掷_ID_01 = 1,
    急速投掷_ID_02 = 2,
    奥义掌握_ID_03 = 3,
    连续射击_ID_04 = 4,
    散弹射击_ID_05 = 5,
    弹弹射击_ID_06 = 6,
    穿透射击_ID_07 = 7,
    分裂射击_ID_08 = 8,
    粘滞射击_ID_09 = 9,
  };

  // Indexes the head icon and body material of a ninja.
  enum class 忍者品质 : int32_t {
    下忍 = 0,
    中忍 = 1,
    上忍 = 2,
    头目 = 3,
  };
};

}  // namespace game
