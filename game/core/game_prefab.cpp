/*
 * Turns the numbers game code works with into list entries through Pick, which clamps them.
 * Numbers that count from 1 are reduced by 1 first; those that count from 0 pass straight through.
 */
#include "game/core/game_prefab.h"

namespace game {

// With 10 pictures, level 1 shows entry 0 and level 11 stays on entry 9; level 0 gives -1, which
// clamps to entry 0.
GamePrefab::Picture GamePrefab::DartIcon(int dartLevel) const {
  return Pick(dartIconImgList, dartLevel - 1);
}

GamePrefab::Picture GamePrefab::EnemyDeadEffectImg(int monsterType) const {
  return Pick(enemyDeadEffectImgList, monsterType);
}

GamePrefab::Picture GamePrefab::SkillIcon(int skillId) const {
  return Pick(skillIconImgList, skillId);
}

GamePrefab::Picture GamePrefab::SkillLevelImg(int star) const {
  return Pick(skillLevelImgList, star - 1);
}

GamePrefab::Picture GamePrefab::BigSkillIcon(int bigSkillId) const {
  return Pick(bigSkillIconList, bigSkillId);
}

GamePrefab::Picture GamePrefab::BigSkillSlider(int stage) const {
  return Pick(bigSkillSliderList, stage);
}

// This list has no entry for "no ultimate", unlike the one behind BigSkillIcon, so id 1 is entry 0
// here but entry 1 there.
GamePrefab::Picture GamePrefab::BigSkillImg(int bigSkillId) const {
  return Pick(bigSkillImgList, bigSkillId - 1);
}

GamePrefab::Picture GamePrefab::MapImg(int mapIndex) const {
  return Pick(mapImgList, mapIndex);
}

GamePrefab::Picture GamePrefab::EndingDartImg(int skillId) const {
  return Pick(endingDartImgList, skillId - 1);
}

GamePrefab::MaterialRef GamePrefab::MapMaterial(int mapIndex) const {
  return Pick(mapMaterialList, mapIndex);
}

GamePrefab::Picture GamePrefab::NinjaHeadIcon(int quality) const {
  return Pick(ninjaHeadIconList, quality);
}

GamePrefab::MaterialRef GamePrefab::NinjaMaterial(int quality) const {
  return Pick(ninjaMaterialList, quality);
}

}  // namespace game
