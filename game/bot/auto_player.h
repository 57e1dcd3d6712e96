#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/random.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "game/bot/bot_style.h"
#include "game/bot/page_shopper.h"

namespace engine {
class Button;
}

namespace game {

// An automatic player for soak runs and tests. It plays only as a player can: pointer presses,
// slides and releases in window pixels, clicks on the buttons the views show, and the HUD's
// by-name level-up. Every choice draws from its own seeded source, so a seed replays a run and
// a replay of its inputs needs no bot. It runs from Update on real
// time, so it also answers the pages that hold the game at time scale 0.
class AutoPlayer : public engine::Component {
 public:
  // Its choices have a random source of their own: a replay of its inputs, without it, must
  // leave the game's draws exactly as they were.
  explicit AutoPlayer(uint64_t seed = 1, BotStyle style = {})
      : style_(style),
        random_(seed ^ 0x6a09e667f3bcc909ull),
        shopper_(random_, style, [this](engine::Button& button) { ClickNow(button); }) {}

  enum class State { Idle, Holding, Resting };

  // Holds last this many fixed steps, drawn per hold.
  static constexpr int kMinHoldSteps = 20;
  static constexpr int kMaxHoldSteps = 150;
  // A hold that fills every gauge: 150 steps at two points a step, and two to spare; the
  // release follows after up to 0.3 s, as a player's does once the gauges turn gold.
  static constexpr int kFullGaugeSteps = 152;
  static constexpr int kMaxReleasePauseSteps = 15;
  static constexpr int kMaxTapSteps = 40;
  // Real seconds between two looks at the pages and the HUD.
  static constexpr double kThinkInterval = 0.1;
  // A page left open this long (real seconds) is closed whatever it still offers.
  static constexpr double kPageGiveUp = 60.0;

  State state = State::Idle;
  // What it has done, for tests and logs.
  int64_t presses = 0;
  int64_t ultimatesClicked = 0;
  int64_t wheelSpins = 0;
  int64_t pageClicks = 0;

  const PageShopper& shopper() const { return shopper_; }

  void Update() override;

 private:
  // True while the title screen is up: it starts the run there and does nothing else.
  bool HandleMenu(double now);
  // True when a page or the guide took this look.
  bool HandlePages(double now);
  bool HandleWheel(double now);
  void HandleHud();
  void HandleField(double now);
  void Press(glm::vec2 at);
  void Slide(glm::vec2 to);
  void Release();
  // A live monster or jar chosen at random, the nearer ones likelier, or null.
  engine::Transform* PickTarget() const;
  // Where on the window to press for the target: its projection, jittered, kept off the HUD.
  glm::vec2 AimPoint(const engine::Transform& target) const;
  bool Wait(double now, double seconds);
  // Fixed steps the next hold lasts, as the style releases.
  uint64_t HoldSteps();
  void ClickNow(engine::Button& button);

  BotStyle style_;
  mutable engine::Random random_;
  // PickTarget's list, kept so that a look at the field allocates nothing.
  mutable std::vector<engine::Transform*> targets_;
  PageShopper shopper_;
  double nextThink_ = 0;
  // A page's button is clicked only after a human pause; 0 while none is pending.
  double pageClickAt_ = 0;
  double wheelOpenedAt_ = -1;
  double wheelVideoAt_ = -1;
  uint64_t releaseStep_ = 0;
  double pressAllowedAt_ = 0;
  glm::vec2 pointer_{0};
  engine::Ref<engine::Transform> target_;
};

}  // namespace game
