#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/scene/world.h"
#include "game/core/mono_singleton.h"

namespace game {

// The templates, pictures and materials of the game scene, supplied by the scene builder and
// never written by game code. Index pictures through the accessors: an index past the end of a
// list (a dart level above the number of dart pictures) shows the last entry instead of
// reading out of bounds.
class GamePrefab : public MonoSingleton<GamePrefab> {
 public:
  using Picture = std::shared_ptr<const engine::Sprite>;
  using MaterialRef = std::shared_ptr<const engine::Material>;

  MaterialRef imgGray;
  engine::Template money;
  std::vector<engine::Template> surprisePrefabList;
  std::vector<engine::Template> enemyPrefabList;
  std::vector<engine::Template> enemySlicePrefabList;
  std::vector<engine::Template> enemyBoomEffectPrefabList;
  std::vector<engine::Template> enemyBloodEffectPrefabList;
  std::vector<Picture> dartIconImgList;
  std::vector<Picture> enemyDeadEffectImgList;
  std::vector<Picture> skillIconImgList;
  std::vector<Picture> skillLevelImgList;
  std::vector<Picture> bigSkillIconList;
  std::vector<Picture> bigSkillSliderList;
  std::vector<Picture> bigSkillImgList;
  std::vector<Picture> mapImgList;
  // Map i's button picture while map i is the one chosen.
  std::vector<Picture> mapSelectedImgList;
  std::vector<Picture> endingDartImgList;
  std::vector<MaterialRef> mapMaterialList;
  std::vector<MaterialRef> ninjaMaterialList;
  std::vector<Picture> ninjaHeadIconList;

  // The entry at `index` clamped into the list: below 0 gives the first, past the end the
  // last; nullptr only for an empty list.
  template <class T>
  static const T* PickEntry(const std::vector<T>& list, int index) {
    if (list.empty()) return nullptr;
    const int last = static_cast<int>(list.size()) - 1;
    return &list[static_cast<size_t>(std::clamp(index, 0, last))];
  }
  // The same for lists of shared pictures and materials; null only for an empty list.
  template <class T>
  static std::shared_ptr<const T> Pick(const std::vector<std::shared_ptr<const T>>& list,
                                       int index) {
    const auto* entry = PickEntry(list, index);
    return entry ? *entry : nullptr;
  }

  Picture DartIcon(int dartLevel) const;
  Picture EnemyDeadEffectImg(int monsterType) const;
  Picture SkillIcon(int skillId) const;
  Picture SkillLevelImg(int star) const;
  // Entry 0 stands for no ultimate.
  Picture BigSkillIcon(int bigSkillId) const;
  // 0 up to 100 power, 1 up to 200, 2 above.
  Picture BigSkillSlider(int stage) const;
  Picture BigSkillImg(int bigSkillId) const;
  Picture MapImg(int mapIndex) const;
  Picture EndingDartImg(int skillId) const;
  MaterialRef MapMaterial(int mapIndex) const;
  Picture NinjaHeadIcon(int quality) const;
  MaterialRef NinjaMaterial(int quality) const;
};

}  // namespace game
