#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/random.h"
#include "game/bot/bot_style.h"

namespace engine {
class Button;
}

namespace game {

// The automatic player's visits to the upgrade pages: it opens a page through the HUD's button
// or a ninja card, buys or claims what it can through the page's buttons, and closes it again,
// pausing before each tap as a player would. It draws from the automatic player's source.
class PageShopper {
 public:
  using Click = std::function<void(engine::Button&)>;

  PageShopper(engine::Random& random, BotStyle style, Click click)
      : random_(random), style_(style), click_(std::move(click)) {
    // Room for the longest visit and every choice, made once, so a plan allocates nothing.
    steps_.reserve(kMostSteps);
    visits_.reserve(kMostChoices);
    ultimates_.reserve(kMostChoices);
  }

  // Chance in a thousand, per look at the HUD (ten a second), that a visit starts when one is
  // possible: about one visit in 12 s of play, so the field is not left alone for long.
  static constexpr int kVisitPerMille = 8;
  // Real seconds a rewarded video may take, with its close and the reward's delay.
  static constexpr double kVideoPause = 18.0;

  // One look while the battle runs: starts a visit now and then, or takes the visit's next step
  // once its pause is over. True while a visit is under way (the field is left alone).
  bool Think(double now);
  bool busy() const { return nextStep_ < steps_.size(); }

  // Visits started, by page, for tests and logs.
  int64_t ninjaVisits = 0;
  int64_t dartVisits = 0;
  int64_t ultimateVisits = 0;
  int64_t rerollVisits = 0;
  int64_t bossVisits = 0;
  int64_t bookVisits = 0;

 private:
  struct Step {
    // The button to tap now, or null when there is nothing to tap (the step is passed over).
    std::function<engine::Button*()> button;
    // Real seconds before the next step, on top of the human pause.
    double pauseAfter = 0;
  };

  bool PlanVisit();
  // The plan of a shop style other than the mixed one.
  bool PlanStyledVisit();
  void VisitNinja(int position);
  void VisitDart();
  // The ultimate `chosen`, or one drawn among the raisable ones when it is 0.
  bool VisitUltimate(int chosen = 0);
  void VisitReroll(int position);
  void VisitBoss();
  void VisitBook();
  void TakeStep(double now);

  engine::Random& random_;
  BotStyle style_;
  Click click_;
  // The visit's steps, taken in turn from nextStep_; the lists keep their room between visits.
  std::vector<Step> steps_;
  size_t nextStep_ = 0;
  static constexpr size_t kMostSteps = 8;
  static constexpr size_t kMostChoices = 8;
  static constexpr int kUltimateVisit = -1;
  std::vector<int> visits_;
  std::vector<int> ultimates_;
  double nextStepAt_ = 0;
};

}  // namespace game
