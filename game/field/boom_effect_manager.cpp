/*
 * Finds the pool and template of a kind, hands both to ShowPooledOneShot and scales the object it
 * returns. An unknown kind is logged and its callback is not called.
 */
#include "game/field/boom_effect_manager.h"

#include <string>

#include "engine/core/debug_log.h"
#include "game/core/game_prefab.h"
#include "game/field/one_shot_effect.h"

namespace game {

void BoomEffectManager::ShowOneShot(const glm::vec3& position, int kind, float scale,
                                    std::function<void()> callback) {
  // The first show creates an empty pool for each kind.
  if (boomEffectPoolDic.empty()) {
    for (int k = 0; k < kBoomKinds; ++k) boomEffectPoolDic[k];
  }
  auto pool = boomEffectPoolDic.find(kind);
  const auto& templates = GamePrefab::Instance().enemyBoomEffectPrefabList;
  // A negative kind has no pool, so it is rejected before it could be used as an index.
  if (pool == boomEffectPoolDic.end() || kind >= static_cast<int>(templates.size())) {
    engine::DebugLog::Log("BoomEffectManager: no explosion for kind " + std::to_string(kind));
    return;
  }
  engine::GameObject* shown =
      ShowPooledOneShot(*this, pool->second, templates[static_cast<size_t>(kind)],
                        boomEffectParent.Get(), {}, 0.5F, position, std::move(callback));
  // A pooled explosion keeps the size of its last show, so every show sets its own.
  if (shown) shown->transform().SetLocalScale(glm::vec3(scale));
}

}  // namespace game
