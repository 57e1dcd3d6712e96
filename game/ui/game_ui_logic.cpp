/*
 * Keeps the battle HUD in step with GameData and leads from it to the other pages. Init wires the
 * buttons, and the Flush methods copy current values into widgets, doing nothing while the view is
 * missing. The power pulse, the boss button's swing and the next button's blink are routines kept
 * in handles, stopped before a new start so that only one of each runs. ShowValueChangePage pauses
 * the game and CloseValueChangePage resumes it, after waiting out a slow motion that is still
 * under way.
 */
#include "game/ui/game_ui_logic.h"

#include <charconv>

#include <string>
#include <utility>

#include "engine/core/debug_log.h"
#include "engine/core/engine.h"
#include "engine/render/sprite.h"
#include "engine/scene/game_object.h"
#include "engine/tween/shortcuts.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "game/ads/new_sdk_manager.h"
#include "game/art/monster_kinds.h"
#include "game/combat/big_skill_fire.h"
#include "game/combat/big_skill_ui_logic.h"
#include "game/combat/player_controller.h"
#include "game/combat/revert_skill_logic.h"
#include "game/core/data_cache.h"
#include "game/core/game_data.h"
#include "game/core/game_manager.h"
#include "game/core/game_prefab.h"
#include "game/core/game_value.h"
#include "game/core/level_lookup.h"
#include "game/core/skill_config.h"
#include "game/core/sound_manager.h"
#include "game/core/ui_util.h"
#include "game/field/boss_info_logic.h"
#include "game/ui/coroutine_manager.h"
#include "game/ui/dart_info_logic.h"
#include "game/ui/role_info_logic.h"
#include "game/ui/upgrade_page_util.h"

namespace game {
namespace {

constexpr auto kClick = AllEnum::音效类型::按钮点击;
// The ninja positions the HUD is laid out for.
constexpr int kNinjaPositions = 3;

// The record of the ninja standing on a position, or null when none stands there.
const NinjaDataType* NinjaOn(int positionID) {
  // A key with an empty pointer counts as no ninja. The result points into the GameData record, so
  // use it at once and don't keep it across a change to the dictionary.
  const auto& ninjas = GameData::Instance().ninjaDataDic;
  auto found = ninjas.find(positionID);
  if (found == ninjas.end() || !found->second) return nullptr;
  return &found->second->ninjaData;
}

// Shows one of the level flow's page canvases.
void ShowCanvas(engine::Ref<engine::Canvas> GameManager::*canvas, std::string_view name) {
  GameManager* flow = GameManager::InstanceOrNull();
  if (!flow || !(flow->*canvas)) {
    engine::DebugLog::Log("GameUILogic: the scene has no " + std::string(name));
    return;
  }
  (flow->*canvas)->gameObject().SetActive(true);
}

// The centre of a widget on its canvas, in canvas units.
glm::vec2 CanvasCenter(const engine::Transform& node) {
  if (auto* rect = node.gameObject().GetComponent<engine::RectTransform>()) {
    return rect->Rect().center();
  }
  return {};
}

// Moves a widget by a distance in canvas units, whatever the scales above it.
void ShiftOnCanvas(engine::RectTransform& rect, glm::vec2 canvasDelta) {
  // anchoredPosition is measured in the parent's layout, so a canvas distance has to pass through
  // the parent's placement first. When that gives no result, the widget stays where it is.
  engine::Transform* parent = rect.transform().parent();
  if (!parent) {
    rect.anchoredPosition += canvasDelta;
    return;
  }
  const auto delta =
      engine::RectTransform::PlacementOf(parent->gameObject(), rect.engine().screenSize())
          .VectorToLayout(canvasDelta);
  if (delta) rect.anchoredPosition += *delta;
}

}  // namespace

GameUILogic::GameUILogic() {
  OnMessage(kLevelUpMessage, [this](const std::string& position) {
    // from_chars leaves index untouched when the text does not start with a number: "2" gives 2,
    // while "x" keeps -1, which OnLevelUpButtonClick turns away.
    int index = -1;
    std::from_chars(position.data(), position.data() + position.size(), index);
    OnLevelUpButtonClick(index);
  });
}

void GameUILogic::OnEnable() {
  if (!view) return;
  // The rest height is taken once: a bob cut off by a deactivation leaves its arrow raised,
  // and measuring again then would make the arrows creep upwards run after run.
  if (arrowRestY_.size() != view->arrowList.size()) {
    arrowRestY_.clear();
    for (const auto& arrow : view->arrowList) {
      auto* rect = arrow ? arrow->gameObject().GetComponent<engine::RectTransform>() : nullptr;
      // A missing arrow or rect still takes a slot, because heights and arrows are paired by index
      // below.
      arrowRestY_.push_back(rect ? rect->anchoredPosition.y : 0.0f);
    }
  }
  for (size_t i = 0; i < view->arrowList.size(); ++i) {
    if (view->arrowList[i]) StartRoutine(TipArrowAni(view->arrowList[i], arrowRestY_[i]));
  }
}

void GameUILogic::Init() {
  if (!view) {
    engine::DebugLog::Log("GameUILogic::Init: no view");
    return;
  }
  InitLevelUpGroup();
  UIUtil::SetShown(view->bossHpParent, false);
  GameUIView& v = *view;
  if (v.skillBookBtn) {
    buttons_.Wire(
        *v.skillBookBtn, [] { ShowCanvas(&GameManager::skillBookCanvas, "skill book canvas"); },
        kClick);
  }
  if (v.tanlentBtn) {
    buttons_.Wire(
        *v.tanlentBtn, [] { UIUtil::ShowNormalTips("即将开放", 1.0f); }, kClick);
  }
  if (v.bigDartBtn) {
    buttons_.Wire(
        *v.bigDartBtn,
        [] {
          // 100 is also where FlushPowerGroup moves the icon to its first tier, so the two limits
          // belong together: at 99 the tap only shows the tip.
          if (GameData::Instance().当前能量 < 100) {
            UIUtil::ShowNormalTips("能量不足", 0.5f);
            return;
          }
          if (BigSkillFire* launcher = BigSkillFire::InstanceOrNull()) {
            launcher->发射大飞镖();
          } else {
            engine::DebugLog::Log("GameUILogic: the scene has no ultimate launcher");
          }
        },
        kClick);
  }
  if (v.pauseBtn) {
    buttons_.Wire(
        *v.pauseBtn, [] { UIUtil::ShowNormalTips("即将开放", 1.0f); }, kClick);
  }
  if (v.bossInfoBtn) buttons_.Wire(*v.bossInfoBtn, *this, &GameUILogic::ShowBossInfoPage, kClick);
  if (v.dartInfoBtn) buttons_.Wire(*v.dartInfoBtn, *this, &GameUILogic::ShowDartInfoPage, kClick);
  if (v.bigSkillBtn) {
    buttons_.Wire(*v.bigSkillBtn, *this, &GameUILogic::ShowBigSkillInfoPage, kClick);
  }
}

void GameUILogic::FlushPowerGroup() {
  if (!view) return;
  const GameData& data = GameData::Instance();
  const int p = data.当前能量;
  const int m = data.当前最大能量;
  // A maximum of 0 only exists before the first run has set it up: show an empty bar.
  const float fill = m > 0 ? static_cast<float>(p) / static_cast<float>(m) : 0.0f;
  // The two tiers split at different points: at exactly 100 the icon is on tier 1 and the bar
  // still on 0, and at 101 the bar moves to 1. At 300 the icon reaches 3, while the bar ends at 2.
  const int iconTier = p >= 300 ? 3 : p >= 200 ? 2 : p >= 100 ? 1 : 0;
  const int barTier = p > 200 ? 2 : p > 100 ? 1 : 0;
  const GamePrefab& prefab = GamePrefab::Instance();
  if (view->sliderImg) {
    view->sliderImg->SetFillAmount(fill);
    view->sliderImg->sprite = GamePrefab::Pick(prefab.bigSkillSliderList, barTier);
  }
  if (view->bigSkillIcon) {
    view->bigSkillIcon->sprite = GamePrefab::Pick(prefab.bigSkillIconList, iconTier);
  }
}

void GameUILogic::FlushFocusCount() {
  if (view && view->focusCount) {
    view->focusCount->text = std::to_string(GameData::Instance().当前集火数量);
  }
}

void GameUILogic::FlushMoneyText() {
  if (view && view->moneyText) {
    view->moneyText->text = std::to_string(GameData::Instance().当前总金钱数目);
  }
}

void GameUILogic::FlushTipArrow() {
  if (!view) return;
  const int money = GameData::Instance().当前总金钱数目;
  // Positions and arrows share an index; the loop stops at the smaller count, so a scene with
  // fewer arrows is never read past its end.
  for (int i = 0; i < kNinjaPositions && i < static_cast<int>(view->arrowList.size()); ++i) {
    const auto& arrow = view->arrowList[static_cast<size_t>(i)];
    if (!arrow) continue;
    // An empty position has nothing to level up, so its arrow stays hidden.
    const NinjaDataType* ninja = NinjaOn(i);
    // An exact match is enough: 500 coins against a cost of 500 shows the arrow.
    arrow->gameObject().SetActive(ninja && money >= ninja->GetLevelUpCost());
  }
}

void GameUILogic::InitLevelUpGroup() {
  if (!view || !view->levelUpGroup) return;
  const auto& ninjas = GameData::Instance().ninjaDataDic;
  const GamePrefab& prefab = GamePrefab::Instance();
  engine::Transform& group = *view->levelUpGroup;
  // Child i is the card of position i, which OnLevelUpButtonClick and ShowMoneyFlyTip rely on too.
  // A card is hidden when its position has no ninja or lies past the number of entries, and a
  // later call can show it again.
  for (size_t i = 0; i < group.childCount(); ++i) {
    engine::Transform& card = group.GetChild(i);
    const int position = static_cast<int>(i);
    const NinjaDataType* ninja = NinjaOn(position);
    if (i >= ninjas.size() || !ninja) {
      card.gameObject().SetActive(false);
      continue;
    }
    card.gameObject().SetActive(true);
    // The level comes from the battle's record but the skill from the store. Its row may be
    // missing, and then the name keeps its old text.
    const int skillId = DataCache::Instance().GetCurrentSkill_New(position);
    const SkillConfig* skill = SkillConfig::func_Get_hx(std::to_string(skillId));
    if (auto* icon = UIUtil::FindChild<engine::Image>(card, "icon")) {
      icon->sprite =
          GamePrefab::Pick(prefab.ninjaHeadIconList, GameData::返回忍者品质(ninja->level));
    }
    if (auto* slider = UIUtil::FindChild<engine::Image>(card, "slider")) {
      // Cast before dividing: in whole numbers a partly filled bar would come out as 0.
      slider->SetFillAmount(static_cast<float>(ninja->progress) /
                            static_cast<float>(GameValue::忍者升级最大进度));
    }
    if (auto* levelText = UIUtil::FindChild<engine::Text>(card, "levelText")) {
      levelText->text = std::to_string(ninja->level);
    }
    if (auto* nameText = UIUtil::FindChild<engine::Text>(card, "skillNameText")) {
      if (skill) {
        nameText->text = skill->name;
      } else {
        engine::DebugLog::Log("GameUILogic: no skill row " + std::to_string(skillId));
      }
    }
    if (auto* bg3 = UIUtil::FindChild<engine::Button>(card, "bg3")) {
      buttons_.Wire(
          *bg3, [this, position] { OpenRevertSkillPage(position); }, kClick);
    }
    if (auto* iconBtn = UIUtil::FindChild<engine::Button>(card, "icon")) {
      buttons_.Wire(
          *iconBtn, [this, position] { OpenRoleInfoPage(position); }, kClick);
    }
  }
}

void GameUILogic::StartBigDartBtnAni(float time) {
  // Two pulses on one widget would pull its scale in opposite directions, so the old one ends
  // first.
  StopRoutine(powerSlider_C);
  if (!view || !view->powerSlider) return;
  powerSlider_C = StartRoutine(BigDartBtnAni(time));
}

engine::Routine GameUILogic::BigDartBtnAni(float time) {
  // Swells to 1.2 and back until the widget is gone or the handle is stopped; a round lasts 2 *
  // time. The Ref is tested after each wait because the widget can be destroyed in between.
  engine::Ref<engine::Image> slider = view->powerSlider;
  while (slider) {
    engine::tween::Scale(slider->transform(), 1.2f, time);
    co_await engine::Wait(time);
    if (!slider) break;
    engine::tween::Scale(slider->transform(), 1.0f, time);
    co_await engine::Wait(time);
  }
}

void GameUILogic::StopBigDartBtnAni(float time) {
  // Stopping can leave the widget at some size above 1, so a last tween brings it back.
  StopRoutine(powerSlider_C);
  if (view && view->powerSlider) engine::tween::Scale(view->powerSlider->transform(), 1.0f, time);
}

void GameUILogic::WaveTipBeginAni(int level) {
  if (!view || !view->currentLevelText) return;
  // The text comes from the row, not from the level passed in. An unknown level leaves the label
  // as it was.
  const std::optional<LevelConfig> row = LevelLookup::Row(level);
  if (!row) {
    engine::DebugLog::Log("GameUILogic::WaveTipBeginAni: no level " + std::to_string(level));
    return;
  }
  engine::Text& label = *view->currentLevelText;
  engine::tween::Fade(label, 1.0f, 0.5f);
  engine::tween::ShakeScale(label.transform(), 0.5f, 1.0f, 10, 0.0f, true);
  label.text = "第 " + row->level + " 关";
}

void GameUILogic::WaveTipEndAni() {
  // Only the alpha goes to 0; the label stays active, and WaveTipBeginAni just fades it in again.
  if (view && view->currentLevelText) engine::tween::Fade(*view->currentLevelText, 0.0f, 0.5f);
}

void GameUILogic::InitBossHp() {
  if (!view) return;
  UIUtil::SetShown(view->bossHpParent, true);
  if (view->bossHpSlider) view->bossHpSlider->SetFillAmount(1.0f);
}

void GameUILogic::ShowBossHead(int bossType) {
  if (!view || !view->bossHpHead) return;
  // Each boss kind has its head; any other kind wears the plain head 0.
  const int head = art::BossHeadOf(bossType);
  view->bossHpHead->sprite =
      std::make_shared<const engine::Sprite>("bossHead_" + std::to_string(head));
}

void GameUILogic::FlushBossHp() {
  if (!view) return;
  const GameData& data = GameData::Instance();
  // A boss without health is as good as dead.
  const float fill = data.当前BOSS最大血量 > 0 ? static_cast<float>(data.当前BOSS血量) /
                                                     static_cast<float>(data.当前BOSS最大血量)
                                               : 0.0f;
  // Health 30 of 120 fills a quarter. At 0 the whole bar is hidden, and InitBossHp is what brings
  // it back, so a new boss needs that call first.
  if (view->bossHpSlider) view->bossHpSlider->SetFillAmount(fill);
  if (fill <= 0) UIUtil::SetShown(view->bossHpParent, false);
}

void GameUILogic::CloseBossHpPage() {
  if (view) UIUtil::SetShown(view->bossHpParent, false);
}

void GameUILogic::AutoSwitchBossInfoPageBtn() {
  if (!view || !view->bossInfoBtn) return;
  engine::GameObject& button = view->bossInfoBtn->gameObject();
  // 0 means there is no boss reward to collect. The swing is stopped in both branches: hidden it
  // has no use, and shown it must not run twice, since this can be called again while the button
  // is up.
  if (GameData::Instance().判断当前该领取哪个BOSS的奖励() == 0) {
    StopRoutine(bossBtnAni_C);
    button.SetActive(false);
    return;
  }
  button.SetActive(true);
  StopRoutine(bossBtnAni_C);
  bossBtnAni_C = StartRoutine(BossBtnAni(0.35f));
}

engine::Routine GameUILogic::BossBtnAni(float time) {
  engine::Ref<engine::Button> button = view->bossInfoBtn;
  while (button) {
    // Swings between -15 and 30 degrees in real time. Tween and wait both have to use it, or they
    // would drift apart when the time scale changes; with the game stopped the button still moves.
    engine::tween::LocalRotate(button->transform(), {0, 0, -15}, time).SetRealTime();
    co_await engine::WaitRealtime(time);
    if (!button) break;
    engine::tween::LocalRotate(button->transform(), {0, 0, 30}, time).SetRealTime();
    co_await engine::WaitRealtime(time);
  }
}

void GameUILogic::TimeAddTip(std::function<void()> cb) {
  if (!view || !view->timeAddTipGroup || !view->timeAddText || !view->timeAddIcon) {
    engine::DebugLog::Log("GameUILogic::TimeAddTip: the scene lacks the time tip");
    // cb runs even without the widgets, so a flow that waits for the tip isn't held up by an
    // incomplete scene.
    if (cb) cb();
    return;
  }
  StartRoutine(TimeAddTipAni(std::move(cb)));
}

void GameUILogic::ShowTimeAddTip(std::function<void()> cb) {
  TimeAddTip(std::move(cb));
}

engine::Routine GameUILogic::TimeAddTipAni(std::function<void()> cb) {
  engine::Ref<engine::Transform> group = view->timeAddTipGroup;
  engine::Ref<engine::Text> text = view->timeAddText;
  engine::Ref<engine::Transform> icon = view->timeAddIcon;
  group->gameObject().SetActive(true);
  text->color.w = 1.0f;
  icon->SetLocalEulerAngles({0, 0, 0});
  for (int round = 0; round < 2; ++round) {
    if (!text || !icon) co_return;
    engine::tween::Fade(*text, 0.0f, 0.5f);
    engine::tween::LocalRotate(*icon, {0, 0, 180}, 0.5f);
    co_await engine::Wait(0.5);
    if (!text || !icon) co_return;
    engine::tween::Fade(*text, 1.0f, 0.5f);
    engine::tween::LocalRotate(*icon, {0, 0, 350}, 0.5f);
    // This wait is 0.2 s longer than the fade, which holds the text at full alpha for a moment. A
    // round lasts 1.2 s, so the tip hides and cb runs after about 2.4 s.
    co_await engine::Wait(0.7);
  }
  if (group) group->gameObject().SetActive(false);
  if (cb) cb();
}

void GameUILogic::ShowValueChangePage(int style, bool isAD) {
  if (!view || !view->valueChangePage) {
    engine::DebugLog::Log("GameUILogic::ShowValueChangePage: the scene has no end-of-level page");
    return;
  }
  // Style 0 is the won level and 1 the lost one. It later serves as an index into the picture
  // lists, so other values are refused here, before the game is paused.
  if (style != 0 && style != 1) {
    engine::DebugLog::Log("GameUILogic::ShowValueChangePage: no style " + std::to_string(style));
    return;
  }
  StopRoutine(nextBtn_C);
  // A restart still pending from an earlier close would set the game going under the page opened
  // now.
  StopRoutine(restartGame_C);
  // The button's picture blinks under its label, which stays readable.
  engine::Image* nextPicture =
      view->nextBtn ? view->nextBtn->gameObject().GetComponent<engine::Image>() : nullptr;
  if (nextPicture) nextBtn_C = StartRoutine(CoroutineManager::BtnFadeAni(nextPicture));
  // Without the ads object (a test scene) the page still holds the game; only the adverts are
  // missing.
  if (NewSDKManager* ads = NewSDKManager::InstanceOrNull()) {
    // CloseValueChangePage makes the matching CloseIconAD call. The full video gets an empty
    // callback: nothing on the page waits for it.
    ads->ShowIconAD(2);
    if (isAD) {
      ads->Arpu_NewCommonAllPlayShowFullVideo(
          [] {}, style == 1 ? NewSDKManager::通关失败 : NewSDKManager::通关成功);
    }
  } else {
    engine::DebugLog::Log("GameUILogic: no NewSDKManager; the end-of-level page shows no advert");
  }

  UIUtil::PauseGame();
  view->valueChangePage->gameObject().SetActive(true);
  if (view->nextbtnText) {
    view->nextbtnText->sprite = GamePrefab::Pick(view->nextBtnImgList, style);
  }
  ShowResultLook(style);
  if (view->nextBtn)
    buttons_.Wire(*view->nextBtn, *this, &GameUILogic::CloseValueChangePage, kClick);
  GameData& data = GameData::Instance();
  // Both progress values are set to their GameValue constants on each showing, for either style
  // and with or without an advert.
  data.当前奥义免费升级进度 = GameValue::奥义升级免费视频冷却;
  data.当前忍术重铸免费进度 = GameValue::忍术重铸视频冷却;
}

void GameUILogic::ShowResultLook(int style) {
  const auto show = [style](const engine::Ref<engine::Image>& image,
                            const std::vector<GameUIView::Picture>& list) {
    // One index picks from all the lists, so each must hold the won picture first and the lost one
    // second.
    if (image) image->sprite = GamePrefab::Pick(list, style);
  };
  show(view->resultRibbon, view->resultRibbonImgList);
  show(view->resultTitle, view->resultTitleImgList);
  show(view->resultEmblem, view->resultEmblemImgList);
}

void GameUILogic::CloseValueChangePage() {
  if (NewSDKManager* ads = NewSDKManager::InstanceOrNull()) ads->CloseIconAD();
  // The blink has nothing to show once the page is gone.
  StopRoutine(nextBtn_C);
  if (view) UIUtil::SetShown(view->valueChangePage, false);
  // A tap before the slow motion has brought the game to a stop would be undone by it: the
  // game would freeze with no page left to resume it. The time scale goes back once it is done.
  StopRoutine(restartGame_C);
  // With the time scale already at 0, or no CoroutineManager to lower it, no slow motion is left
  // to undo the restart, so it happens at once below. Otherwise ReStartWhenStopped does it.
  if (engine().clock().timeScale() > 0 && CoroutineManager::InstanceOrNull()) {
    restartGame_C = StartRoutine(ReStartWhenStopped());
  }
  if (!restartGame_C) UIUtil::ReStartGame();
}

engine::Routine GameUILogic::ReStartWhenStopped() {
  // The slow motion needs at most 21 steps of 0.02 s; the bound keeps a time scale set by
  // anyone else from holding the game for ever.
  for (int step = 0; step < 30 && engine().clock().timeScale() > 0; ++step) {
    // 30 steps of 0.02 s make about 0.6 s, against 0.42 s for the slow motion. The wait must be in
    // real time, since the game's own time is being brought to a halt.
    co_await engine::WaitRealtime(0.02);
  }
  UIUtil::ReStartGame();
}

// Each opener shows its page's canvas, then sets the page up; a scene without the page only
// logs the missing canvas.
void GameUILogic::ShowBossInfoPage() {
  ShowCanvas(&GameManager::bossInfoCanvas, "boss reward canvas");
  if (BossInfoLogic* page = BossInfoLogic::InstanceOrNull()) page->Init();
}

void GameUILogic::ShowBigSkillInfoPage() {
  ShowCanvas(&GameManager::bigSKillCanvas, "ultimate canvas");
  if (BigSkillUILogic* page = BigSkillUILogic::InstanceOrNull()) page->Init();
}

void GameUILogic::ShowDartInfoPage() {
  ShowCanvas(&GameManager::dartInfoCanvas, "dart canvas");
  if (DartInfoLogic* page = DartInfoLogic::InstanceOrNull()) page->InitPage();
}

void GameUILogic::OpenRoleInfoPage(int positionID) {
  ShowCanvas(&GameManager::roleCanvas, "ninja canvas");
  if (RoleInfoLogic* page = RoleInfoLogic::InstanceOrNull()) page->InitPage(positionID);
}

void GameUILogic::OpenRevertSkillPage(int positionID) {
  ShowCanvas(&GameManager::revertCanvas, "reroll canvas");
  if (RevertSkillLogic* page = RevertSkillLogic::InstanceOrNull()) page->Init(positionID);
}

void GameUILogic::OnLevelUpButtonClick(int positionID) {
  if (positionID < 0 || positionID >= kNinjaPositions) {
    engine::DebugLog::Log("GameUILogic::OnLevelUpButtonClick: no position " +
                          std::to_string(positionID));
    return;
  }
  // Taken before the purchase and kept for the flying label: afterwards the record has moved on,
  // and GetLevelUpCost may answer with the next price.
  const int cost = DataCache::Instance().GetNinjaData(positionID).GetLevelUpCost();
  if (!UpgradePageUtil::BuyNinjaLevel(positionID, cost, "GameUILogic::OnLevelUpButtonClick")) {
    return;
  }
  // The cards are rewritten before the pop, so the one that jumps already shows the new values.
  InitLevelUpGroup();
  if (view && view->levelUpGroup &&
      static_cast<size_t>(positionID) < view->levelUpGroup->childCount()) {
    UpgradePageUtil::Pop(view->levelUpGroup->GetChild(static_cast<size_t>(positionID)));
  }
  ShowMoneyFlyTip(cost, positionID);
}

void GameUILogic::ShowMoneyFlyTip(int useMoneyNum, int positionID) {
  if (!view || !view->moneyTipGroup) return;
  engine::Transform* card = nullptr;
  if (view->levelUpGroup && positionID >= 0 &&
      static_cast<size_t>(positionID) < view->levelUpGroup->childCount()) {
    card = &view->levelUpGroup->GetChild(static_cast<size_t>(positionID));
  }
  engine::Transform* label = nullptr;
  // The group's children are a set of reusable labels, and being inactive marks one as free.
  // Activating claims it; the end of the flight gives it back. If there were three, a fourth spend
  // within 0.6 s would show no number.
  for (engine::Transform* child : view->moneyTipGroup->children()) {
    if (!child->gameObject().activeSelf()) {
      label = child;
      break;
    }
  }
  // Every label is in flight: this spend shows none.
  if (!label) return;
  auto* group = label->gameObject().GetComponent<engine::CanvasGroup>();
  auto* rect = label->gameObject().GetComponent<engine::RectTransform>();
  if (!group || !rect) {
    engine::DebugLog::Log("GameUILogic::ShowMoneyFlyTip: a money label lacks its widgets");
    return;
  }
  label->gameObject().SetActive(true);
  group->alpha = 1.0f;
  if (auto* text = UIUtil::FindChild<engine::Text>(*label, "Text")) {
    text->text = "-" + std::to_string(useMoneyNum);
  }
  // Works from wherever the last flight left the label: the difference between the two centres
  // puts it on the card.
  if (card) ShiftOnCanvas(*rect, CanvasCenter(*card) - CanvasCenter(*label));
  // The 0.45 s delay plus the 0.15 s fade equals the 0.6 s flight, so the label is invisible just
  // as it is freed.
  engine::tween::Fade(*group, 0.0f, 0.15f).SetDelay(0.45f);
  // Read after the shift, because the flight counts from the card: a start of (10, 20) ends at
  // (70, 90).
  const glm::vec2 start = rect->anchoredPosition;
  engine::Ref<engine::GameObject> labelObject(label->gameObject());
  engine::tween::AnchoredMove(*rect, 0, start.x + 60.0f, 0.6f);
  engine::tween::AnchoredMove(*rect, 1, start.y + 70.0f, 0.6f).OnComplete([labelObject] {
    if (labelObject) labelObject->SetActive(false);
  });
}

void GameUILogic::ShowRoleInfoPage(int positionID) {
  if (!view || !view->roleInfoPage || !view->levelUpGroup) return;
  const NinjaDataType* ninja = NinjaOn(positionID);
  if (!ninja || positionID < 0 ||
      static_cast<size_t>(positionID) >= view->levelUpGroup->childCount()) {
    engine::DebugLog::Log("GameUILogic::ShowRoleInfoPage: no ninja on " +
                          std::to_string(positionID));
    return;
  }
  engine::Transform& popup = *view->roleInfoPage;
  popup.gameObject().SetActive(true);
  engine::Transform& card = view->levelUpGroup->GetChild(static_cast<size_t>(positionID));
  if (auto* rect = popup.gameObject().GetComponent<engine::RectTransform>()) {
    ShiftOnCanvas(*rect, {CanvasCenter(card).x - CanvasCenter(popup).x, 0.0f});
  }
  if (auto* text = UIUtil::FindChild<engine::Text>(popup, "level")) {
    text->text = "Lv." + std::to_string(ninja->level);
  }
  if (auto* text = UIUtil::FindChild<engine::Text>(popup, "attackValue")) {
    text->text = std::to_string(ninja->GetCurrentAttackValue(ninja->level));
  }
  if (auto* text = UIUtil::FindChild<engine::Text>(popup, "speedValue")) {
    text->text = std::to_string(ninja->GetCurrentAttackSpeedForView());
  }
  // The timer of an earlier showing must go first. Opened at 0 s and again at 1.5 s, the popup
  // then hides at 3.5 s instead of 2 s.
  roleInfoPage_T.Kill();
  engine::Ref<engine::Transform> popupRef(popup);
  roleInfoPage_T = engine::tween::DelayedCall(*this, 2.0f, [popupRef] {
    if (popupRef) popupRef->gameObject().SetActive(false);
  });
}

void GameUILogic::ShowDamageNum(int value, int style, const glm::vec3& worldPosition) {
  (void)value;
  (void)style;
  (void)worldPosition;
}

void GameUILogic::StartAimAni() {
  if (!view || !view->aim || !view->aim->Find("aim")) return;
  if (aim_C) {
    aim_T.Kill();
    aim_T2.Kill();
    aim_T3.Kill();
    StopRoutine(aim_C);
  }
  aim_C = StartRoutine(AimAni());
}

engine::Routine GameUILogic::AimAni() {
  engine::Ref<engine::Transform> marker(view->aim->Find("aim"));
  auto* image = marker->gameObject().GetComponent<engine::Image>();
  if (!image) co_return;
  // From full size and invisible, the marker fades in until 0.2 s, shrinks to 0.75 from 0.2 to 0.7
  // s and fades out from 0.4 to 0.9 s, so the last two overlap. The reset is needed because a
  // previous run ends small.
  marker->SetLocalScale(glm::vec3(1));
  image->color = {1, 1, 1, 0};
  aim_T.Kill();
  aim_T = engine::tween::Fade(*image, 1.0f, 0.2f);
  co_await engine::Wait(0.2);
  if (!marker) co_return;
  aim_T2.Kill();
  aim_T2 = engine::tween::Scale(*marker, 0.75f, 0.5f);
  co_await engine::Wait(0.2);
  if (!marker) co_return;
  aim_T3.Kill();
  // Looked up again rather than reusing image, a plain pointer taken before the waits.
  if (auto* still = marker->gameObject().GetComponent<engine::Image>()) {
    aim_T3 = engine::tween::Fade(*still, 0.0f, 0.5f);
  }
}

void GameUILogic::EndAimAni() {
  // The routine is stopped before the tweens are killed, so it can't start another one behind
  // them.
  StopRoutine(aim_C);
  aim_T.Kill();
  aim_T2.Kill();
  if (!view || !view->aim) return;
  engine::Transform* marker = view->aim->Find("aim");
  engine::Transform* bg = view->aim->Find("bg");
  if (marker) {
    if (auto* image = marker->gameObject().GetComponent<engine::Image>()) {
      engine::tween::Fade(*image, 0.0f, 0.2f);
    }
    engine::tween::Scale(*marker, 1.0f, 0.5f);
  }
  aimBg_T.Kill();
  if (bg) aimBg_T = engine::tween::Scale(*bg, 1.0f, 0.5f);
}

void GameUILogic::OpenGameOverPage() {
  if (!view || !view->gameOverPageParent) return;
  UIUtil::SetShown(view->gameOverPageParent, true);
  if (view->reStartBtn) {
    // The handler holds the page by Ref and doesn't touch the view, so it can check that the page
    // still exists after StartGame.
    engine::Ref<engine::Transform> page = view->gameOverPageParent;
    buttons_.Wire(
        *view->reStartBtn,
        [page] {
          if (GameManager* flow = GameManager::InstanceOrNull()) flow->StartGame();
          if (page) page->gameObject().SetActive(false);
        },
        kClick);
  }
}

engine::Routine GameUILogic::TipArrowAni(engine::Ref<engine::Image> arrow, float y) {
  auto* rect = arrow->gameObject().GetComponent<engine::RectTransform>();
  if (!rect) co_return;
  while (arrow) {
    // Both targets are fixed heights, y and y + 10, not steps from where the arrow stands, so the
    // bob can't drift. It runs in real time, one second a round, and so goes on while the game is
    // paused.
    engine::tween::AnchoredMove(*rect, 1, y + 10.0f, 0.5f).SetRealTime();
    co_await engine::WaitRealtime(0.5);
    if (!arrow) break;
    engine::tween::AnchoredMove(*rect, 1, y, 0.5f).SetRealTime();
    co_await engine::WaitRealtime(0.5);
  }
}

}  // namespace game
