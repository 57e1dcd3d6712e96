#pragma once

namespace engine {
class Transform;
class World;
}  // namespace engine

namespace game {

struct AdsSetup;
class EnemyManager;
class GameManager;

// The shared parents the scene's builder pieces hang their objects under. It lives only while
// the scene is built, so plain pointers into the world are enough.
struct SceneContext {
  engine::World* world = nullptr;
  // Carries the managers (one component each).
  engine::Transform* managers = nullptr;
  // The 3D field: floor, stage, ninjas, monsters.
  engine::Transform* fieldRoot = nullptr;
  // Parent of every spawned monster and breakable.
  engine::Transform* enemyParent = nullptr;
  // Screen-space canvases, in sort order (HUD 10, menu 15, pages 21..26, wheel 30, tips 40;
  // the pages and the menu make their own with BuildScreenCanvas).
  engine::Transform* hudCanvas = nullptr;
  engine::Transform* tipsCanvas = nullptr;
  engine::Transform* wheelCanvas = nullptr;
  // The stage's group of ninjas (set by the field builder, which must run before the ninjas').
  engine::Transform* playerParent = nullptr;
  // Set by the level builder, which runs first: the others hand it their ninjas and canvases.
  GameManager* gameManager = nullptr;
  EnemyManager* enemyManager = nullptr;
  // How the ads piece sets up the simulated network; null means its defaults.
  const AdsSetup* ads = nullptr;
};

}  // namespace game
