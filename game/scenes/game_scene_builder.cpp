/*
 * Puts the game scene together in one pass: the managers and the sound, then the camera, the
 * field's roots and the canvases, then the builders of the separate features. A SceneContext
 * carries pointers from one step to the next, so the order of the calls matters: a root or manager
 * has to be in it before a builder that uses it runs. StartGameScene is the direct way in; it
 * registers a preparation as the scene's definition, loads the scene and passes on the
 * preparation's failure.
 */
#include "game/scenes/game_scene_builder.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "game/art/sound/sound_catalog.h"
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
#include "game/scenes/notice_builder.h"
#include "game/scenes/scene_context.h"
#include "game/scenes/screen_canvas.h"
#include "game/scenes/tips_builder.h"
#include "game/scenes/upgrade_pages_builder.h"

namespace game {
namespace {

// Effects that can sound at once; a further one is dropped.
constexpr int kSharedEffectSources = 8;

// Every clip by the sound manager's field of the same name. Silent clips keep the lengths of the
// real ones, so a shared source stays busy as long as it would with sound, and a run decides
// alike heard or not.
void AssignClips(SoundManager& sound, const SoundClips* made) {
  using Field = SoundManager::Clip SoundManager::*;
  // Each name serves as the key looked up in the made clips and as the name given to the silent
  // catalogue. A clip field without a row here is not set by this function.
  static const std::pair<const char*, Field> kFields[] = {
      {"mainBGM", &SoundManager::mainBGM},
      {"battleBGM", &SoundManager::battleBGM},
      {"BossBGM", &SoundManager::BossBGM},
      {"dartFire", &SoundManager::dartFire},
      {"monsterHit", &SoundManager::monsterHit},
      {"monsterBoom", &SoundManager::monsterBoom},
      {"sliceDown", &SoundManager::sliceDown},
      {"eat", &SoundManager::eat},
      {"levelSuccess", &SoundManager::levelSuccess},
      {"levelFail", &SoundManager::levelFail},
      {"ninjaRunStep", &SoundManager::ninjaRunStep},
      {"mosterRunStep", &SoundManager::mosterRunStep},
      {"showBigSkill", &SoundManager::showBigSkill},
      {"buttonClick", &SoundManager::buttonClick},
      {"jarHit", &SoundManager::jarHit},
      {"jarBoom", &SoundManager::jarBoom},
      {"timePass", &SoundManager::timePass},
      {"bossWarning", &SoundManager::bossWarning},
      {"startGame", &SoundManager::startGame},
      {"moneyDown", &SoundManager::moneyDown},
      {"getMoney", &SoundManager::getMoney},
      {"levelUp", &SoundManager::levelUp},
      {"bigLevelUp", &SoundManager::bigLevelUp},
      {"windBigDart", &SoundManager::windBigDart},
      {"mainButtonClick", &SoundManager::mainButtonClick},
      {"addTime", &SoundManager::addTime},
      {"drawing", &SoundManager::drawing},
      {"bombBoom", &SoundManager::bombBoom},
  };
  for (const auto& [name, field] : kFields) {
    // Without made clips the iterator is a mere placeholder; the `made &&` test below stops before
    // it is compared or read. A null map, an absent name and a null clip all end in the silent
    // clip.
    const auto found = made ? made->find(name) : SoundClips::const_iterator{};
    sound.*field = made && found != made->end() && found->second ? found->second
                                                                 : art::SoundCatalog::Silent(name);
  }
}

void BuildSound(engine::World& world, engine::Transform& parent, const SoundClips* made) {
  engine::GameObject& soundObject = world.CreateObject("SoundManager", &parent);
  auto& sound = soundObject.AddComponent<SoundManager>();
  AssignClips(sound, made);
  for (int i = 0; i < kSharedEffectSources; ++i) {
    sound.audioSourceList.emplace_back(soundObject.AddComponent<engine::AudioSource>());
  }
  // The music's source sits on a child object and stays out of audioSourceList, so it is not one
  // of the kSharedEffectSources.
  auto& music =
      world.CreateObject("BGM", &soundObject.transform()).AddComponent<engine::AudioSource>();
  music.loop = true;
  music.bus = engine::AudioBus::kMusic;
  music.volume = 0.4f;
  sound.bgmAS = music;
}

// Behind and above the ninjas, looking down the floor (see kBattleCameraPosition), so a
// touch's screen x maps onto the field's x at the far end.
void BuildCamera(engine::World& world) {
  engine::GameObject& camera = world.CreateObject("Main Camera");
  camera.SetTag(engine::Camera::kMainCameraTag);
  camera.transform().SetPosition(kBattleCameraPosition);
  // Only pitch is set. With yaw and roll at zero the screen's horizontal axis stays parallel to
  // the world's x, which the touch mapping needs.
  camera.transform().SetEulerAngles({kBattleCameraPitch, 0, 0});
  auto& view = camera.AddComponent<engine::Camera>();
  view.fieldOfView = kBattleCameraFieldOfView;
  view.referenceAspect = kBattleCameraReferenceAspect;
  // A bright daytime sky over the far end of the floor.
  view.backgroundColor = {0.56F, 0.80F, 0.94F, 1};
}

}  // namespace

void BuildGameScene(engine::World& world, const GameSceneOptions& options,
                    const SoundClips* sounds) {
  // Lives for this call only, and context.ads points into the caller's options, so a builder must
  // copy out whatever its objects need later.
  SceneContext context;
  context.world = &world;
  context.ads = &options.ads;
  engine::GameObject& managers = world.CreateObject("GameManagers");
  managers.AddComponent<GameData>();
  managers.AddComponent<DataCache>();
  managers.AddComponent<AssetManager>();
  // Has to exist before BuildField, which fills the coin, slice, blood and boom templates only if
  // it finds a GamePrefab and otherwise passes over them without an error.
  managers.AddComponent<GamePrefab>();
  managers.AddComponent<RunStats>();
  BuildSound(world, managers.transform(), sounds);
  context.managers = &managers.transform();

  BuildCamera(world);
  // Made here because EnemyParent needs it as a parent before the field is built; BuildField then
  // uses this root instead of creating its own.
  context.fieldRoot = &world.CreateObject("Field").transform();
  context.enemyParent = &world.CreateObject("EnemyParent", context.fieldRoot).transform();
  context.hudCanvas = BuildScreenCanvas(world, "GameCanvas", 10);
  context.wheelCanvas = BuildScreenCanvas(world, "WheelCanvas", 30);
  context.tipsCanvas = BuildScreenCanvas(world, "TipsCanvas", 40);

  // The level flow first: the others hand it their pieces. The stage before the ninjas.
  BuildLevel(world, context);
  // Sets context.playerParent and adds the hit, boom and eat effect managers to the managers'
  // object, so whatever uses these comes after it.
  BuildField(world, context);
  BuildCombat(world, context);
  BuildMonsters(world, context);
  BuildHud(world, context);
  BuildCombatPages(world, context);
  BuildUpgradePages(world, context);
  BuildMainMenu(world, context);
  BuildTips(world, context);
  BuildAds(world, context);
  BuildNoticeToast(world);
}

bool StartGameScene(engine::Engine& engine, const GameSceneOptions& options, std::string* error) {
  // Must be owned by a shared_ptr, since Definition calls shared_from_this; the registered
  // callbacks then keep it alive after this function returns.
  const auto preparation = std::make_shared<GameScenePreparation>(options);
  // Set before the load, because the preparation asks AssetManager for the bundle's path.
  AssetManager::SetStreamingAssetsFolder(options.assetsFolder);
  engine.scenes().Register(kGameSceneIndex, preparation->Definition());
  engine.scenes().LoadScene(kGameSceneIndex);
  // Written on success too, so a caller's old text does not survive; pass null when the reason is
  // not wanted.
  if (error) *error = preparation->failure();
  return !preparation->failed();
}

}  // namespace game
