#include "game/scenes/game_scene_builder.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "game/core/asset_manager.h"
#include "game/core/data_cache.h"
#include "game/core/game_data.h"
#include "game/core/game_prefab.h"
#include "game/core/run_stats.h"
#include "game/core/sound_manager.h"
#include "game/scenes/ads_builder.h"
#include "game/scenes/combat_builder.h"
#include "game/scenes/combat_pages_builder.h"
#include "game/scenes/field_builder.h"
#include "game/scenes/game_scene_preparation.h"
#include "game/scenes/hud_builder.h"
#include "game/scenes/level_builder.h"
#include "game/scenes/menu_builder.h"
#include "game/scenes/monster_builder.h"
#include "game/scenes/scene_context.h"
#include "game/scenes/screen_canvas.h"
#include "game/scenes/tips_builder.h"
#include "game/scenes/upgrade_pages_builder.h"

namespace game {
namespace {

// Effects that can sound at once; a further one is dropped.
constexpr int kSharedEffectSources = 8;

// Silent stand-ins of the right lengths until the sounds are synthesized: a shared source stays
// busy as long as the real clip would, so effects are dropped as they will be with sound.
std::shared_ptr<const engine::AudioClip> Placeholder(const char* name, float seconds) {
  return std::make_shared<const engine::AudioClip>(name, seconds);
}

void AssignPlaceholderClips(SoundManager& sound) {
  sound.mainBGM = Placeholder("mainBGM", 60);
  sound.battleBGM = Placeholder("battleBGM", 60);
  sound.BossBGM = Placeholder("BossBGM", 60);
  sound.dartFire = Placeholder("dartFire", 0.25f);
  sound.monsterHit = Placeholder("monsterHit", 0.3f);
  sound.monsterBoom = Placeholder("monsterBoom", 0.6f);
  sound.sliceDown = Placeholder("sliceDown", 0.3f);
  sound.eat = Placeholder("eat", 0.4f);
  sound.levelSuccess = Placeholder("levelSuccess", 2.0f);
  sound.levelFail = Placeholder("levelFail", 2.0f);
  sound.ninjaRunStep = Placeholder("ninjaRunStep", 1.5f);
  sound.mosterRunStep = Placeholder("mosterRunStep", 1.0f);
  sound.showBigSkill = Placeholder("showBigSkill", 1.2f);
  sound.buttonClick = Placeholder("buttonClick", 0.15f);
  sound.jarHit = Placeholder("jarHit", 0.3f);
  sound.jarBoom = Placeholder("jarBoom", 0.7f);
  sound.timePass = Placeholder("timePass", 0.8f);
  sound.bossWarning = Placeholder("bossWarning", 2.0f);
  sound.startGame = Placeholder("startGame", 1.5f);
  sound.moneyDown = Placeholder("moneyDown", 0.3f);
  sound.getMoney = Placeholder("getMoney", 0.3f);
  sound.levelUp = Placeholder("levelUp", 0.8f);
  sound.bigLevelUp = Placeholder("bigLevelUp", 1.2f);
  sound.windBigDart = Placeholder("windBigDart", 1.5f);
  sound.mainButtonClick = Placeholder("mainButtonClick", 0.2f);
  sound.addTime = Placeholder("addTime", 0.8f);
  sound.drawing = Placeholder("drawing", 3.0f);
  sound.bombBoom = Placeholder("bombBoom", 0.8f);
}

void BuildSound(engine::World& world, engine::Transform& parent) {
  engine::GameObject& soundObject = world.CreateObject("SoundManager", &parent);
  auto& sound = soundObject.AddComponent<SoundManager>();
  AssignPlaceholderClips(sound);
  for (int i = 0; i < kSharedEffectSources; ++i) {
    sound.audioSourceList.emplace_back(soundObject.AddComponent<engine::AudioSource>());
  }
  auto& music =
      world.CreateObject("BGM", &soundObject.transform()).AddComponent<engine::AudioSource>();
  music.loop = true;
  music.volume = 0.4f;
  sound.bgmAS = music;
}

// Behind and above the ninjas, looking down the floor, so a touch's screen x maps onto the
// field's x at the far end.
void BuildCamera(engine::World& world) {
  engine::GameObject& camera = world.CreateObject("Main Camera");
  camera.SetTag(engine::Camera::kMainCameraTag);
  camera.transform().SetPosition({0, 14, -22});
  camera.transform().SetEulerAngles({28, 0, 0});
  auto& view = camera.AddComponent<engine::Camera>();
  view.fieldOfView = 60;
  // A bright daytime sky over the far end of the floor.
  view.backgroundColor = {0.56F, 0.80F, 0.94F, 1};
}

}  // namespace

void BuildGameScene(engine::World& world, const GameSceneOptions& options) {
  SceneContext context;
  context.world = &world;
  context.ads = &options.ads;
  engine::GameObject& managers = world.CreateObject("GameManagers");
  managers.AddComponent<GameData>();
  managers.AddComponent<DataCache>();
  managers.AddComponent<AssetManager>();
  managers.AddComponent<GamePrefab>();
  managers.AddComponent<RunStats>();
  BuildSound(world, managers.transform());
  context.managers = &managers.transform();

  BuildCamera(world);
  context.fieldRoot = &world.CreateObject("Field").transform();
  context.enemyParent = &world.CreateObject("EnemyParent", context.fieldRoot).transform();
  context.hudCanvas = BuildScreenCanvas(world, "GameCanvas", 10);
  context.wheelCanvas = BuildScreenCanvas(world, "WheelCanvas", 30);
  context.tipsCanvas = BuildScreenCanvas(world, "TipsCanvas", 40);

  // The level flow first: the others hand it their pieces. The stage before the ninjas.
  BuildLevel(world, context);
  BuildField(world, context);
  BuildCombat(world, context);
  BuildMonsters(world, context);
  BuildHud(world, context);
  BuildCombatPages(world, context);
  BuildUpgradePages(world, context);
  BuildMainMenu(world, context);
  BuildTips(world, context);
  BuildAds(world, context);
}

bool StartGameScene(engine::Engine& engine, const GameSceneOptions& options, std::string* error) {
  const auto preparation = std::make_shared<GameScenePreparation>(options);
  AssetManager::SetStreamingAssetsFolder(options.assetsFolder);
  engine.scenes().Register(kGameSceneIndex, preparation->Definition());
  engine.scenes().LoadScene(kGameSceneIndex);
  if (error) *error = preparation->failure();
  return !preparation->failed();
}

}  // namespace game
