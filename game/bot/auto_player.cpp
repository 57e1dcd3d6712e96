/*
 * Plays the game with pointer events and button clicks, driven from Update. Control falls through
 * in a fixed order: title screen, open pages, a shopping visit, the ultimate button and last the
 * field, and a stage that takes over keeps the later ones from running. The field is a press,
 * hold, release cycle whose progress lives in state, target_, releaseStep_ and pressAllowedAt_; a
 * page, a shopping visit or a stopped game ends the hold through Release first. Clicks on the
 * pages handled here share one pending timer, pageClickAt_.
 */
#include "game/bot/auto_player.h"

#include <algorithm>
#include <vector>

#include "engine/core/engine.h"
#include "engine/platform/pointer_event.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/bot/bot_widgets.h"
#include "game/combat/aim_controller.h"
#include "game/core/game_data.h"
#include "game/field/enemy.h"
#include "game/field/jar.h"
#include "game/ui/circle_draw_logic.h"
#include "game/ui/circle_draw_view.h"
#include "game/ui/game_ui_logic.h"
#include "game/ui/game_ui_view.h"
#include "game/ui/main_ui_logic.h"
#include "game/ui/main_ui_view.h"
#include "game/ui/tips_ui_logic.h"
#include "game/ui/tips_ui_view.h"

namespace game {
namespace {

using bot::Clickable;
using bot::Shown;

// Window pixels a press may land on: below the top bar, above the power bar and the cards, and
// clear of the page buttons at the sides, so every press reaches the touch surface.
constexpr float kFieldLeft = 200;
constexpr float kFieldRight = 880;
constexpr float kFieldTop = 350;
constexpr float kFieldBottom = 1250;
constexpr float kJitter = 30;
// The field ahead of the ninjas, where a target is worth a throw.
constexpr float kNearestZ = -8;
constexpr float kFarthestZ = 32;
// A watched video, its close and the reward's delay, with room to spare.
constexpr double kVideoPatience = 25.0;

bool LiveMonster(const Enemy& monster) {
  return monster.alive() && monster.gameObject().activeInHierarchy();
}

bool Aimable(const engine::Transform& target) {
  const float z = target.position().z;
  return z > kNearestZ && z < kFarthestZ;
}

bool StillWorthAiming(const engine::Ref<engine::Transform>& target) {
  if (!target || !target->gameObject().activeInHierarchy() || !Aimable(*target)) return false;
  if (const Enemy* monster = target->gameObject().GetComponent<Enemy>()) {
    return LiveMonster(*monster);
  }
  if (const Jar* jar = target->gameObject().GetComponent<Jar>()) return jar->hp > 0;
  return false;
}

}  // namespace

void AutoPlayer::Update() {
  const double now = engine().clock().unscaledTime();
  if (HandleMenu(now)) return;
  const GameData* battle = GameData::InstanceOrNull();
  const bool stopped = engine().clock().timeScale() <= 0 || !battle || battle->isGameOver;
  // HandleField is what ends a hold, and it is skipped while stopped, so the press is let go here.
  if (state == State::Holding && stopped) Release();
  if (now >= nextThink_) {
    nextThink_ = now + kThinkInterval;
    if (HandlePages(now)) return;
    // A page visit takes the player's hands off the field until it is over.
    if (!stopped && shopper_.Think(now)) {
      if (state == State::Holding) Release();
      return;
    }
    if (!stopped) HandleHud();
  }
  // Frames between two looks do not reach Think, so busy() is what keeps presses off the field
  // during a visit.
  if (!stopped && !shopper_.busy()) HandleField(now);
}

bool AutoPlayer::HandleMenu(double now) {
  MainUILogic* menu = MainUILogic::InstanceOrNull();
  if (!menu || !menu->view || !menu->gameObject().activeInHierarchy()) return false;
  // The mask is up once start was tapped: the run is on its way.
  if (now < nextThink_ || Shown(menu->view->mask.Get())) return true;
  nextThink_ = now + kThinkInterval;
  if (Clickable(menu->view->startBtn) && Wait(now, random_.Range(0.3f, 1.0f))) {
    ClickNow(*menu->view->startBtn);
  }
  return true;
}

bool AutoPlayer::HandlePages(double now) {
  if (TipsUILogic* tips = TipsUILogic::InstanceOrNull(); tips && tips->view) {
    TipsUIView& view = *tips->view;
    if (Shown(view.guideTip.Get()) && Clickable(view.closeBtn_guideTip)) {
      if (state == State::Holding) Release();
      if (Wait(now, random_.Range(0.3f, 1.0f))) ClickNow(*view.closeBtn_guideTip);
      return true;
    }
  }
  if (HandleWheel(now)) return true;
  if (GameUILogic* hud = GameUILogic::InstanceOrNull(); hud && hud->view) {
    GameUIView& view = *hud->view;
    if (view.valueChangePage && view.valueChangePage->gameObject().activeInHierarchy()) {
      if (state == State::Holding) Release();
      if (Clickable(view.nextBtn) && Wait(now, random_.Range(0.3f, 1.5f))) ClickNow(*view.nextBtn);
      return true;
    }
  }
  // Nothing is waiting for a click any more: a leftover pause could already be over when the next
  // page opens, which would then be clicked at once.
  pageClickAt_ = 0;
  return false;
}

bool AutoPlayer::HandleWheel(double now) {
  CircleDrawLogic* wheel = CircleDrawLogic::InstanceOrNull();
  if (!wheel || !wheel->view || !wheel->gameObject().activeInHierarchy()) {
    wheelOpenedAt_ = -1;
    return false;
  }
  if (state == State::Holding) Release();
  if (wheelOpenedAt_ < 0) {
    wheelOpenedAt_ = now;
    wheelVideoAt_ = -1;
  }
  CircleDrawView& view = *wheel->view;
  if (Shown(view.drawBtn.Get()) && Clickable(view.drawBtn)) {
    if (Wait(now, random_.Range(0.3f, 1.2f))) {
      ClickNow(*view.drawBtn);
      ++wheelSpins;
    }
  } else if (Shown(view.videoBtn.Get()) && Clickable(view.videoBtn)) {
    if (!style_.videos) {
      // The first spin's prize is taken without the second, which only a video gives.
      if (Clickable(view.closeBtn) && Wait(now, random_.Range(0.3f, 1.2f))) {
        ClickNow(*view.closeBtn);
      }
    } else if (wheelVideoAt_ < 0) {
      if (Wait(now, random_.Range(0.3f, 1.2f))) {
        ClickNow(*view.videoBtn);
        // The time also bars a second click on the video in this opening: later looks wait until
        // the draw button can be used or a close is due.
        wheelVideoAt_ = now;
      }
    } else if (now - wheelVideoAt_ > kVideoPatience && Clickable(view.closeBtn)) {
      // The video never came (no fill, skipped, failed): take what the first spin gave.
      ClickNow(*view.closeBtn);
    }
  } else if (now - wheelOpenedAt_ > kPageGiveUp && Clickable(view.closeBtn)) {
    // Neither drawing nor the video can be clicked; a wheel first seen at 100 s is closed once 160
    // s have passed.
    ClickNow(*view.closeBtn);
  }
  return true;
}

void AutoPlayer::HandleHud() {
  GameUILogic* hud = GameUILogic::InstanceOrNull();
  if (!hud || !hud->view || !hud->gameObject().activeInHierarchy()) return;
  GameUIView& view = *hud->view;
  const GameData& battle = GameData::Instance();
  if (battle.当前能量 >= 100 && !battle.bigSkillWorking && Clickable(view.bigDartBtn)) {
    const auto live = std::count_if(
        battle.场上怪物列表.begin(), battle.场上怪物列表.end(),
        [](const engine::Ref<Enemy>& monster) { return monster && LiveMonster(*monster); });
    // Saved for a crowded field, unless the gauge cannot grow any further.
    const bool worthIt = live >= 3 || battle.当前能量 >= battle.当前最大能量;
    // A quarter chance per look, with looks 0.1 s apart, puts the click about 0.4 s after it
    // becomes worthwhile on average.
    if (worthIt && random_.Range(0, 100) < 25) {
      view.bigDartBtn->Click();
      ++ultimatesClicked;
    }
  }
}

void AutoPlayer::HandleField(double now) {
  AimController* aim = AimController::InstanceOrNull();
  if (!aim || !aim->gameObject().activeInHierarchy()) return;
  const uint64_t step = engine().clock().fixedStepCount();
  if (state == State::Holding) {
    if (step >= releaseStep_) {
      Release();
      return;
    }
    // The target fell: slide to another one now and then, as a player chasing the next would.
    if (!StillWorthAiming(target_) && random_.Range(0, 100) < 5) {
      if (engine::Transform* next = PickTarget()) {
        target_ = next;
        Slide(AimPoint(*next));
      }
    }
    return;
  }
  if (now < pressAllowedAt_ || !aim->isCoolDown || aim->isAimAt) return;
  engine::Transform* picked = PickTarget();
  if (!picked) return;
  target_ = picked;
  Press(AimPoint(*picked));
  // If the count is 1000 and the hold 152 steps, the first field look that sees 1152 or more
  // releases.
  releaseStep_ = step + HoldSteps();
}

// Range leaves out its upper end for integers, hence the + 1: full gives 152 to 167 steps, tap 20
// to 40, random 20 to 150.
uint64_t AutoPlayer::HoldSteps() {
  switch (style_.release) {
    case BotStyle::Release::full:
      return static_cast<uint64_t>(kFullGaugeSteps + random_.Range(0, kMaxReleasePauseSteps + 1));
    case BotStyle::Release::tap:
      return static_cast<uint64_t>(random_.Range(kMinHoldSteps, kMaxTapSteps + 1));
    case BotStyle::Release::random:
      break;
  }
  return static_cast<uint64_t>(random_.Range(kMinHoldSteps, kMaxHoldSteps + 1));
}

void AutoPlayer::Press(glm::vec2 at) {
  pointer_ = at;
  engine().PushPointer({engine::PointerEvent::Kind::Down, at, 0});
  state = State::Holding;
  ++presses;
}

// Keeps pointer_ current, because Release lifts the pointer where it was last put.
void AutoPlayer::Slide(glm::vec2 to) {
  pointer_ = to;
  engine().PushPointer({engine::PointerEvent::Kind::Move, to, 0});
}

// Callers check for Holding first, since this sends an Up event whatever the state. The next press
// is timed on the unscaled clock, so the pause runs on even at time scale 0.
void AutoPlayer::Release() {
  engine().PushPointer({engine::PointerEvent::Kind::Up, pointer_, 0});
  state = State::Resting;
  target_.Reset();
  // Past the cool-down, plus a human pause.
  pressAllowedAt_ = engine().clock().unscaledTime() + AimController::kCoolDown +
                    static_cast<double>(random_.Range(0.05f, 0.5f));
}

// The list holds raw pointers and is rebuilt on each call, so nothing else should read it. Though
// const, a call that finds a target advances random_ by two draws.
engine::Transform* AutoPlayer::PickTarget() const {
  const GameData* battle = GameData::InstanceOrNull();
  if (!battle) return nullptr;
  std::vector<engine::Transform*>& targets = targets_;
  targets.clear();
  for (const engine::Ref<Enemy>& monster : battle->场上怪物列表) {
    if (monster && LiveMonster(*monster) && Aimable(monster->transform())) {
      targets.push_back(&monster->transform());
    }
  }
  for (const engine::Ref<Surprise>& breakable : battle->场上宝箱列表) {
    const auto* jar = dynamic_cast<const Jar*>(breakable.Get());
    if (jar && jar->hp > 0 && jar->gameObject().activeInHierarchy() && Aimable(jar->transform())) {
      targets.push_back(&jar->transform());
    }
  }
  if (targets.empty()) return nullptr;
  // Nearest first (spawn order breaks ties); the lesser of two draws favours the near ones.
  // An insertion sort keeps ties in order as std::stable_sort does, without its scratch buffer.
  for (size_t i = 1; i < targets.size(); ++i) {
    engine::Transform* moving = targets[i];
    const float z = moving->position().z;
    size_t at = i;
    for (; at > 0 && z < targets[at - 1]->position().z; --at) targets[at] = targets[at - 1];
    targets[at] = moving;
  }
  const int count = static_cast<int>(targets.size());
  // With three targets the nearest is picked 5 times in 9, the middle one 3 in 9 and the farthest
  // 1 in 9.
  const int pick = std::min(random_.Range(0, count), random_.Range(0, count));
  return targets[static_cast<size_t>(pick)];
}

glm::vec2 AutoPlayer::AimPoint(const engine::Transform& target) const {
  glm::vec2 point{engine().screenSize().x / 2, (kFieldTop + kFieldBottom) / 2};
  if (const engine::Camera* camera = engine::Camera::main()) {
    const glm::vec3 screen = camera->WorldToScreenPoint(target.position());
    if (screen.z > 0) point = {screen.x, screen.y};
  }
  point.x += random_.Range(-kJitter, kJitter);
  point.y += random_.Range(-kJitter, kJitter);
  const glm::vec2 scale = engine().screenSize() / glm::vec2(1080, 1920);
  // Clamping comes after the jitter, so the jitter cannot carry a press onto the HUD. In a 540 by
  // 960 window the scale is 0.5 and presses stay within x 100 to 440 and y 175 to 625.
  return glm::clamp(point, glm::vec2(kFieldLeft, kFieldTop) * scale,
                    glm::vec2(kFieldRight, kFieldBottom) * scale);
}

// Turns repeated calls into one delayed click: the first stores the due time and returns false,
// and the first call at or after that time clears it and returns true. Called at 10.0 with 0.5, it
// holds until 10.5. While a pause is pending seconds is ignored, though callers still draw it from
// random_.
bool AutoPlayer::Wait(double now, double seconds) {
  if (pageClickAt_ <= 0) {
    pageClickAt_ = now + seconds;
    return false;
  }
  if (now < pageClickAt_) return false;
  pageClickAt_ = 0;
  return true;
}

// Also handed to shopper_ by the constructor, so pageClicks counts shopping clicks too; the
// ultimate button is clicked directly and counted in ultimatesClicked instead.
void AutoPlayer::ClickNow(engine::Button& button) {
  button.Click();
  ++pageClicks;
}

}  // namespace game
