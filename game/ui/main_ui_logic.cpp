/*
 * Runs the title menu from the moment it is enabled. Enabling wires the buttons, starts three
 * looping or timed animations as routines, and then dresses the map buttons by child index. A tap
 * on a map button changes the floor, the scenery and the marked button together. The start button
 * raises the mask, which doubles as the "run already starting" flag, and hands over to GameManager
 * once the logo group has faded. Widgets are mostly checked before use, so a menu built without
 * some of them still works in part.
 */
#include "game/ui/main_ui_logic.h"

#include <memory>
#include <vector>

#include <glm/common.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "engine/storage/player_prefs.h"
#include "engine/tween/ease.h"
#include "engine/tween/shortcuts.h"
#include "engine/ui/rect_transform.h"
#include "game/ads/new_sdk_manager.h"
#include "game/core/all_enum.h"
#include "game/core/data_cache.h"
#include "game/core/game_data.h"
#include "game/core/game_manager.h"
#include "game/core/game_prefab.h"
#include "game/core/sound_manager.h"
#include "game/core/ui_util.h"
#include "game/field/map_scenery.h"

#ifndef DARTDOJO_VERSION
#error "the build gives the game its version as DARTDOJO_VERSION"
#endif

namespace game {
namespace {

using Sound = AllEnum::音效类型;

constexpr float kDartTurn = 10.0f;
constexpr float kBlinkFade = 0.5f;
constexpr float kBlinkLow = 0.5f;
// The wait after fading in exceeds the 0.5 fade by 0.3, so the button rests fully visible that
// long before it dims; a whole blink takes 0.5 + 0.8 = 1.3.
constexpr float kBlinkHigh = 0.8f;
constexpr float kLogoOffset = 600.0f;
constexpr float kLogoPause = 0.5f;
constexpr float kLogoFly = 0.5f;
// Shorter than kLogoFly, so the first logo image begins to fade in while the other two parts are
// still moving.
constexpr float kLogoSettle = 0.3f;
constexpr float kLogoFade = 1.2f;
constexpr float kChosenMapScale = 1.1f;

void TurnAboutZ(engine::Transform& turned, float degrees) {
  // The turn is multiplied on the right, so it adds to the present rotation about the widget's own
  // Z axis.
  turned.SetLocalRotation(turned.localRotation() * engine::EulerToQuat({0, 0, degrees}));
}

// A widget's layout position from where it stands to `home`; the ease may overshoot.
engine::Tween FlyHome(engine::RectTransform& rect, glm::vec2 home, float duration) {
  const engine::Ref<engine::RectTransform> target(rect);
  const glm::vec2 from = rect.anchoredPosition;
  // The getter and setter are separate closures, so the progress they share lives on the heap and
  // lasts as long as either of them.
  auto done = std::make_shared<float>(0.0f);
  return engine::tween::To(
      rect.gameObject(), [done] { return *done; },
      [target, from, home, done](float progress) {
        *done = progress;
        // Mixing is not clamped, which lets an overshooting ease carry the widget past home:
        // starting 600 away, a progress of 1.1 puts it 60 beyond on the other side.
        if (target) target->anchoredPosition = glm::mix(from, home, progress);
      },
      1.0f, duration);
}

}  // namespace

std::string MainUILogic::VersionText() {
  // The std::string has to come first, since two string literals cannot be joined with +.
  return std::string("Ver: ") + DARTDOJO_VERSION;
}

void MainUILogic::OnEnable() {
  Init();
  InitMapGroup();
  if (NewSDKManager* ads = NewSDKManager::InstanceOrNull()) ads->ShowIconAD(kIconAdPosition);
}

void MainUILogic::Init() {
  // Lowering the mask also rearms OnStartBtnClick, which ignores clicks while it is up.
  if (view->mask) view->mask->gameObject().SetActive(false);
  // A menu shown again comes back whole, not as the start's fade left it.
  for (const auto& group : {view->startGroup, view->logoGroup, view->mapGroup}) {
    if (group) group->alpha = 1;
  }
  if (view->startBtn) {
    buttons_.Wire(*view->startBtn, *this, &MainUILogic::OnStartBtnClick, Sound::主页面专用按钮点击);
  }
  if (view->resetAllDataBtn) {
    buttons_.Wire(*view->resetAllDataBtn, *this, &MainUILogic::ResetAllData, Sound::按钮点击);
  }
  StartDartAni();
  StartGameBeginBtnAni();
  StartLogoAni();
  if (SoundManager* sound = SoundManager::InstanceOrNull()) {
    sound->PlayBGM(AllEnum::BGM类型::主页面, kMusicVolume);
  }
  if (view->versionText) view->versionText->text = VersionText();
}

void MainUILogic::InitMapGroup() {
  if (!view->mapGroup) return;
  engine::Transform& group = view->mapGroup->transform();
  const GamePrefab* prefab = GamePrefab::InstanceOrNull();
  for (size_t i = 0; i < group.childCount(); ++i) {
    engine::GameObject& child = group.GetChild(i).gameObject();
    if (auto* image = child.GetComponent<engine::Image>(); image && prefab) {
      image->sprite = GamePrefab::Pick(prefab->mapImgList, static_cast<int>(i));
    }
    if (auto* button = child.GetComponent<engine::Button>()) {
      const int map = static_cast<int>(i);
      // The index is captured by value, so each button keeps its own map number after the loop has
      // moved on.
      buttons_.Wire(
          *button, [this, map] { ChangeMap(map); }, Sound::按钮点击);
    }
  }
  const MapScenery* scenery = MapScenery::InstanceOrNull();
  // Marking comes after the loop, which gave every button the plain picture and would otherwise
  // overwrite the chosen one's. With no scenery, map 0 is marked.
  MarkChosenMap(scenery ? scenery->map : 0);
}

void MainUILogic::MarkChosenMap(int ix) {
  const GamePrefab* prefab = GamePrefab::InstanceOrNull();
  if (!view->mapGroup || !prefab) return;
  engine::Transform& group = view->mapGroup->transform();
  for (size_t i = 0; i < group.childCount(); ++i) {
    engine::Transform& button = group.GetChild(i);
    const int map = static_cast<int>(i);
    const bool chosen = map == ix;
    if (auto* image = button.gameObject().GetComponent<engine::Image>()) {
      const auto& pictures = chosen ? prefab->mapSelectedImgList : prefab->mapImgList;
      // An empty picture list leaves the button's present sprite in place; the scale below still
      // shows the choice.
      if (!pictures.empty()) image->sprite = GamePrefab::Pick(pictures, map);
    }
    // Set on every button, not just the chosen one, so the previous choice shrinks back to 1.
    button.SetLocalScale(glm::vec3(chosen ? kChosenMapScale : 1.0f));
  }
}

void MainUILogic::ChangeMap(int ix) {
  const GamePrefab* prefab = GamePrefab::InstanceOrNull();
  if (!prefab) return;
  const GamePrefab::MaterialRef material = GamePrefab::Pick(prefab->mapMaterialList, ix);
  // At most the first two floors are changed, and both get the same material; further entries keep
  // theirs.
  for (size_t i = 0; i < view->floorList.size() && i < 2; ++i) {
    if (engine::MeshRenderer* floor = view->floorList[i].Get()) floor->material = material;
  }
  if (MapScenery* scenery = MapScenery::InstanceOrNull()) scenery->Dress(ix);
  MarkChosenMap(ix);
}

void MainUILogic::OnStartBtnClick() {
  // The mask takes a second tap; a click made by code past it must not start a second run.
  if (!view->mask || view->mask->gameObject().activeSelf()) return;
  view->mask->gameObject().SetActive(true);
  if (view->startGroup) engine::tween::Fade(*view->startGroup, 0, kStartFade);
  if (view->mapGroup) engine::tween::Fade(*view->mapGroup, 0, kStartFade);
  if (view->logoGroup) {
    // Only this fade carries the completion call, so the run starts once; the other two last
    // equally long and need none. Without a logo group nothing is waited for and the run starts at
    // once.
    engine::tween::Fade(*view->logoGroup, 0, kStartFade).OnComplete([] {
      GameManager::Instance().StartGame();
    });
  } else {
    GameManager::Instance().StartGame();
  }
}

void MainUILogic::ResetAllData() {
  // Erasing comes first so that the values read back from the store below are those of an empty
  // one. It happens even when the battle state or the store is absent; then only the mirrors are
  // left as they were.
  engine().prefs().DeleteAll();
  GameData* battle = GameData::InstanceOrNull();
  DataCache* store = DataCache::InstanceOrNull();
  if (!battle || !store) return;
  battle->当前总金钱数目 = store->GetCurrentMoneyNum();
  const DartDataType dart = store->GetDartData();
  battle->当前飞镖等级 = dart.level;
  battle->当前飞镖升级进度 = dart.progress;
  battle->当前最大能量 = battle->GetMaxPowerNum();
  battle->当前奥义免费升级进度 = 0;
  battle->当前忍术重铸免费进度 = 0;
}

void MainUILogic::StartDartAni() {
  // The old routine is stopped before its handle is overwritten. Otherwise a menu enabled twice
  // could have two spins running, turning each dart 20 degrees a step instead of 10.
  StopRoutine(dartAni_C);
  dartAni_C = StartRoutine(DartSpin());
}

void MainUILogic::StartGameBeginBtnAni() {
  StopRoutine(startBtnAni);
  startBtnAni = StartRoutine(StartButtonBlink());
}

void MainUILogic::StartLogoAni() {
  StopRoutine(logoAni);
  logoAni = StartRoutine(LogoFlyIn());
}

engine::Routine MainUILogic::DartSpin() {
  while (true) {
    // Turning by fixed step keeps the speed independent of the frame rate; at 10 degrees a step a
    // full turn takes 36 steps. The loop has no end of its own and runs until its routine is
    // stopped.
    co_await engine::NextFixedStep();
    if (engine::Image* dart = view->dart1.Get()) TurnAboutZ(dart->transform(), -kDartTurn);
    if (engine::Image* dart = view->dart2.Get()) TurnAboutZ(dart->transform(), kDartTurn);
  }
}

engine::Routine MainUILogic::StartButtonBlink() {
  engine::Button* button = view->startBtn.Get();
  auto* image = button ? button->gameObject().GetComponent<engine::Image>() : nullptr;
  if (!image) co_return;
  // Held as a Ref because the image may be destroyed during a wait; it is tested again after each
  // one before the next fade.
  engine::Ref<engine::Image> blinking(image);
  while (blinking) {
    engine::tween::Fade(*blinking, 0, kBlinkFade);
    co_await engine::Wait(kBlinkLow);
    if (!blinking) co_return;
    engine::tween::Fade(*blinking, 1, kBlinkFade);
    co_await engine::Wait(kBlinkHigh);
  }
}

engine::Routine MainUILogic::LogoFlyIn() {
  const std::vector<engine::Ref<engine::Image>>& logo = view->logoList;
  // All three images are needed, and this is checked before anything is moved or hidden, so an
  // incomplete logo simply stays as it stands.
  if (logo.size() < 3 || !logo[0] || !logo[1] || !logo[2]) co_return;
  const engine::Ref<engine::Image> fading = logo[0];
  const engine::Ref<engine::RectTransform> part1(
      logo[1]->gameObject().GetComponent<engine::RectTransform>());
  const engine::Ref<engine::RectTransform> part2(
      logo[2]->gameObject().GetComponent<engine::RectTransform>());
  if (!part1 || !part2) co_return;
  // The resting places must be read before the parts are shifted, as they are the targets of the
  // flight.
  const glm::vec2 home1 = part1->anchoredPosition;
  const glm::vec2 home2 = part2->anchoredPosition;
  fading->color = {1, 1, 1, 0};
  // One part starts 600 along x from its place and the other 600 along y, while the first image
  // starts transparent.
  part1->anchoredPosition = home1 + glm::vec2(kLogoOffset, 0);
  part2->anchoredPosition = home2 + glm::vec2(0, kLogoOffset);
  co_await engine::Wait(kLogoPause);
  if (!part1 || !part2 || !fading) co_return;
  FlyHome(*part1, home1, kLogoFly).SetEase(engine::Ease::OutBack);
  FlyHome(*part2, home2, kLogoFly).SetEase(engine::Ease::OutBack);
  co_await engine::Wait(kLogoSettle);
  if (fading) engine::tween::Fade(*fading, 1, kLogoFade);
}

}  // namespace game
