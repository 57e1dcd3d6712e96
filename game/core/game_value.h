#pragma once

namespace game {

// Tuning constants: distances in world units, times in seconds, chances in percent.
struct GameValue {
  static constexpr float 地板移动速度 = 2.0f;
  static constexpr float 地板加速移动速度 = 4.0f;
  static constexpr float 忍者位置Z坐标 = -9.0f;
  static constexpr float 忍者场外Z坐标 = -30.0f;
  static constexpr float 怪物受击时间间隔 = 0.15f;
  static constexpr float 集火时间间隔 = 0.5f;
  static constexpr int BOSS被击掉金币概率 = 20;
  static constexpr int 怪物受击掉金币概率 = 5;
  static constexpr int BOSS死亡掉金币个数 = 10;
  static constexpr int 忍者升级最大进度 = 1;
  static constexpr int 飞镖升级最大进度 = 1;
  static constexpr int 初始时间 = 30;
  static constexpr int 过一波加的时间 = 20;
  static constexpr int 吃切片增加能量 = 5;
  static constexpr int 集火最大层数 = 20;
  static constexpr int 奥义解锁等级 = 10;
  static constexpr int 奥义升级免费视频冷却 = 1;
  static constexpr int 忍术重铸视频冷却 = 1;

  // A fresh draw in [5.8, 6.0] on every call.
  static float 基础攻击间隔时间();
};

}  // namespace game
