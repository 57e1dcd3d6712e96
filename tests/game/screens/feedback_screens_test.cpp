// What the player does shows on screen where it happens: the aim line points at the target, a
// coin lands on the counter, presses get through tips and banners, and the big moments (a full
// gauge, the ultimate, a purchase) are drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <stb/stb_image_write.h>

#include "engine/render/camera.h"
#include "engine/render/trail_renderer.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/combat/aim_controller.h"
#include "game/combat/big_skill_fire.h"
#include "game/combat/big_skill_view.h"
#include "game/combat/line_item.h"
#include "game/combat/player_controller.h"
#include "game/combat/revert_skill_view.h"
#include "game/combat/ultimate_show.h"
#include "game/core/data_cache.h"
#include "game/core/game_data.h"
#include "game/core/game_manager.h"
#include "game/core/run_stats.h"
#include "game/core/ui_util.h"
#include "game/field/enemy.h"
#include "game/field/money_fly.h"
#include "game/ui/dart_info_view.h"
#include "game/ui/game_ui_logic.h"
#include "game/ui/game_ui_view.h"
#include "game/ui/main_ui_view.h"
#include "game/ui/role_info_view.h"
#include "game/ui/tips_ui_logic.h"
#include "game/ui/tips_ui_view.h"
#include "tests/game/screens/screen_fixture.h"

namespace game::testing {
namespace {

// Writes the frame as an RGBA PNG only when DARTDOJO_SCREENSHOT_DIR is set and not empty, so
// ordinary runs leave no files. The folder has to exist already, and a failed write goes
// unreported: the pictures are for people to look at, and no expectation depends on them.
void KeepPng(const Frame& frame, const std::string& name) {
  const char* folder = std::getenv("DARTDOJO_SCREENSHOT_DIR");
  if (!folder || !*folder) return;
  const std::string file = std::string(folder) + "/" + name + ".png";
  stbi_write_png(file.c_str(), frame.shot.width, frame.shot.height, 4, frame.shot.rgba.data(),
                 frame.shot.width * 4);
}

// Drops the depth that WorldToScreenPoint returns in z, so a caller that must know the point lies
// in front of the camera has to ask the camera itself, as the coin test does.
glm::vec2 OnScreen(const glm::vec3& world) {
  const glm::vec3 at = engine::Camera::main()->WorldToScreenPoint(world);
  return {at.x, at.y};
}

// The unsigned angle, 0 to 180. Rounding can push the cosine of two parallel vectors just past 1,
// where acos gives NaN, hence the clamp. Neither vector may have zero length, since it could not
// be normalized.
float DegreesBetween(glm::vec2 a, glm::vec2 b) {
  const float cosine = glm::dot(glm::normalize(a), glm::normalize(b));
  return glm::degrees(std::acos(std::clamp(cosine, -1.0f, 1.0f)));
}

// Shares the spot where the tests press, and a wait for something to aim at there. It reads the
// live monster list, so it needs a battle that is already running.
class FeedbackScreensTest : public ScreenTest {
 protected:
  glm::vec2 field() const { return {screen().x / 2, screen().y * 0.45f}; }

  // Waits until a monster stands well inside the field, where a press can pick it.
  bool WaitForMonster() {
    // Polls 40 times at 0.25 s, so it gives up after 10 s of game time. The look comes before the
    // advance: a monster already in place costs no time.
    for (int wait = 0; wait < 40; ++wait) {
      for (const auto& monster : GameData::Instance().场上怪物列表) {
        // The list can hold empty references and monsters that are switched off; neither can be a
        // target.
        if (!monster || !monster->gameObject().activeInHierarchy()) continue;
        const float z = monster->transform().position().z;
        if (z > 0 && z < 20) return true;
      }
      engine.Advance(0.25);
    }
    return false;
  }
};

TEST_F(FeedbackScreensTest, EachAimLineRunsFromItsNinjaTowardTheTarget) {
  StartBattle();
  ASSERT_TRUE(WaitForMonster());
  // Pressed and held until the end of the test, so the lines are up while they are measured.
  Press(field());
  engine.Advance(0.3);
  const Frame aiming = Draw();
  KeepPng(aiming, "aim_lines");
  int checked = 0;
  for (const auto& [position, ninja] : GameData::Instance().ninjaDataDic) {
    SCOPED_TRACE("ninja " + std::to_string(position));
    ASSERT_TRUE(ninja && ninja->line && ninja->aimEnemy);
    ASSERT_TRUE(ninja->line->gameObject().activeInHierarchy());
    // Without a mask there is nothing to measure. The pointer turns the missing case into a clean
    // assertion failure instead of a null dereference.
    const engine::Transform* strip = ninja->line->mask ? &ninja->line->mask->transform() : nullptr;
    ASSERT_NE(strip, nullptr);
    const glm::vec2 size = ninja->line->mask->rectTransform()->size();
    // The strip's two ends, along its long axis.
    const glm::vec3 endA = strip->TransformPoint({size.x / 2, 0, 0});
    // Half the width either way along the strip's local x axis, put through its transform so that
    // rotation and scale count. A strip 4 wide gives local ends at 2 and -2.
    const glm::vec3 endB = strip->TransformPoint({-size.x / 2, 0, 0});
    const glm::vec3 ninjaAt = ninja->transform().position();
    // Which end belongs to the ninja is settled by distance, so the test holds whichever way round
    // the strip is laid.
    const bool aIsNear = glm::distance(endA, ninjaAt) < glm::distance(endB, ninjaAt);
    const glm::vec3 near = aIsNear ? endA : endB;
    const glm::vec3 far = aIsNear ? endB : endA;
    EXPECT_LT(glm::distance(near, ninjaAt), 1.5f) << "the line does not start at its ninja";
    EXPECT_GT(far.y, near.y) << "the line does not rise";
    // Both directions are compared in screen space, because a line that is right in the world can
    // still look wrong through a tilted camera.
    const glm::vec2 line = OnScreen(far) - OnScreen(near);
    const glm::vec2 toTarget = OnScreen(ninja->aimEnemy->position()) - OnScreen(ninjaAt);
    // A line pointing at the camera shrinks to almost nothing on screen, and the angle below would
    // then mean little.
    EXPECT_GT(glm::length(line), 40.0f) << "the line is seen end on";
    EXPECT_LT(DegreesBetween(line, toTarget), 30.0f);
    ++checked;
  }
  // Without this count an empty dictionary would skip the loop and pass.
  EXPECT_EQ(checked, 3);
  Release(field());
}

// Every coin that pays had been seen last on the money counter, and the counter moves on as it
// arrives.
TEST_F(FeedbackScreensTest, ACoinFlightEndsOnTheMoneyCounter) {
  StartBattle();
  GameUILogic& hud = GameUILogic::Instance();
  engine::Text& money = *hud.view->moneyText;
  const auto* counter =
      money.transform().parent()->gameObject().GetComponent<engine::RectTransform>();
  // The box measured is that of the text's parent, not of the digits, whose width could change
  // with the amount.
  ASSERT_NE(counter, nullptr);
  glm::ivec2 min, max;
  ScreenBox(*counter, screen(), min, max);

  std::map<const MoneyFly*, glm::vec3> homing;  // the last place of each coin on its way in
  int paid = 0;
  bool arrivingKept = false;
  // At most 2400 frames; the loop stops early once three coins have paid.
  for (int frame = 0; frame < 60 * 40 && paid < 3; ++frame) {
    // Holds for 20 frames and lets go for 10, over and over: down at 0, 30, 60 and up at 20, 50,
    // 80. This keeps darts flying, so that coins keep coming.
    if (frame % 30 == 0) Press(field());
    if (frame % 30 == 20) Release(field());
    // Read before the frame runs, so a coin that vanishes during this frame can be matched with
    // the money it brought.
    const int storedBefore = DataCache::Instance().GetCurrentMoneyNum();
    engine.Frame(engine::Engine::kHeadlessFrame);
    for (auto it = homing.begin(); it != homing.end();) {
      // A tracked coin that is no longer active ended its flight in this frame. The key is still
      // dereferenced here, so this relies on coins being switched off, not destroyed.
      if (it->first->gameObject().activeSelf()) {
        ++it;
        continue;
      }
      SCOPED_TRACE("coin " + std::to_string(paid));
      EXPECT_GT(DataCache::Instance().GetCurrentMoneyNum(), storedBefore) << "it paid nothing";
      // Uses the place stored at the end of the previous frame, the last one at which the coin was
      // still showing.
      const glm::vec3 seen = engine::Camera::main()->WorldToScreenPoint(it->second);
      EXPECT_GT(seen.z, 0);
      EXPECT_GE(seen.x, min.x);
      EXPECT_LE(seen.x, max.x);
      EXPECT_GE(seen.y, min.y);
      EXPECT_LE(seen.y, max.y);
      // Checked for the first coin only, as it lets an extra 0.1 s pass inside the loop.
      if (paid == 0) {
        const std::string shown = money.text;
        engine.Advance(0.1);
        EXPECT_NE(money.text, shown) << "the counter stood still";
        KeepPng(Draw(), "coin_paid");
      }
      ++paid;
      // Erasing invalidates the iterator, so the loop goes on from the one erase returns and does
      // not advance it again.
      it = homing.erase(it);
    }
    // Runs after the arrival check, so a stored place is always from a frame in which the coin was
    // still flying. An active trail is what marks a coin as on its way in.
    for (const MoneyFly* coin : engine.world().FindObjectsOfType<MoneyFly>()) {
      if (coin->trail && coin->trail->gameObject().activeSelf()) {
        homing[coin] = coin->transform().position();
        const glm::vec3 seen = engine::Camera::main()->WorldToScreenPoint(homing[coin]);
        // Only the box's upper bounds are tested, and only to time one picture of a coin close to
        // the counter; the real check is made on arrival.
        if (!arrivingKept && seen.x < max.x && seen.y < max.y) {
          KeepPng(Draw(), "coin_arriving");
          arrivingKept = true;
        }
      }
    }
  }
  // Several coins may land in one frame, so the count can end above three.
  EXPECT_GE(paid, 3);
}

// A tip or a banner over the field lets the player's hold through: darts fly.
TEST_F(FeedbackScreensTest, AHoldDuringATipOrABannerThrowsDarts) {
  StartBattle();
  struct Case {
    std::string name;
    std::function<void()> show;
  };
  // Both cases run in the same battle, one after the other, so each has to leave the pointer
  // released for the next.
  const std::vector<Case> cases = {
      {"text tip", [] { UIUtil::ShowNormalTips("即将开放", 1.0f); }},
      {"banner", [] { TipsUILogic::Instance().StartShowGameProgressTips(1); }},
  };
  for (const Case& shown : cases) {
    SCOPED_TRACE(shown.name);
    engine.Advance(2);  // past the last banner and the cool-down
    shown.show();
    engine.Advance(0.2);
    // The file name takes the first word only: "text tip" gives press_under_text. "banner" has no
    // space, so find returns npos and substr keeps the whole name.
    KeepPng(Draw(), "press_under_" + shown.name.substr(0, shown.name.find(' ')));
    // Taken just before the press, so only darts thrown during this hold can raise it.
    const int64_t thrown = RunStats::Instance().darts_thrown;
    Press(field());
    engine.Advance(0.6);
    EXPECT_TRUE(AimController::Instance().isAimAt);
    EXPECT_GT(RunStats::Instance().darts_thrown, thrown);
    Release(field());
  }
}

TEST_F(FeedbackScreensTest, APagesCloseButtonWorksDuringABanner) {
  StartBattle();
  engine.Advance(2);
  GameUILogic::Instance().ShowDartInfoPage();
  engine.Advance(0.5);
  const engine::Ref<engine::Canvas> page = GameManager::Instance().dartInfoCanvas;
  ASSERT_TRUE(page && page->gameObject().activeSelf());
  auto* view = page->gameObject().GetComponentInChildren<DartInfoView>();
  ASSERT_TRUE(view && view->closeBtn);
  glm::ivec2 min, max;
  ScreenBox(*view->closeBtn->gameObject().GetComponent<engine::RectTransform>(), screen(), min,
            max);
  TipsUILogic::Instance().StartShowGameProgressTips(1);
  engine.Advance(0.5);
  // Makes sure the banner is up when the press comes; otherwise the test could pass without
  // covering anything.
  ASSERT_TRUE(TipsUILogic::Instance().isTipWorking);
  // The sum is turned into floats before halving, so an odd sum keeps its half pixel: 301 gives
  // 150.5.
  const glm::vec2 centre = glm::vec2(min + max) / 2.0f;
  Press(centre);
  // Time passes between press and release, so the engine meets them as two separate events.
  engine.Advance(0.05);
  Release(centre);
  engine.Advance(0.05);
  EXPECT_FALSE(page->gameObject().activeSelf());
}

// A full gauge shows: it turns from the sky blue of filling to glowing gold.
TEST_F(FeedbackScreensTest, AFullGaugeShowsOnItsNinja) {
  StartBattle();
  ASSERT_TRUE(WaitForMonster());
  Press(field());
  // Long enough to bring the power above 200 but not to 300. The asserts below pin that window, so
  // a changed fill rate fails here and not in the colour checks.
  engine.Advance(2.4);
  const PlayerController& ninja = *GameData::Instance().ninjaDataDic.at(1);
  ASSERT_GT(ninja.power, 200);
  ASSERT_LT(ninja.power, 300);
  const Frame filling = Draw();
  engine.Advance(1.0);
  const Frame full = Draw();
  KeepPng(full, "gauge_full");
  ASSERT_EQ(ninja.power, 300);
  ASSERT_TRUE(ninja.powerFullEffect && ninja.powerFullEffect->activeInHierarchy());
  ASSERT_TRUE(ninja.powerSlider);
  const glm::vec2 centre = OnScreen(ninja.powerSlider->transform().position());
  const glm::ivec2 at(static_cast<int>(centre.x), static_cast<int>(centre.y));
  // A small patch around the slider's centre, 8 pixels to each side and 2 up and down. The same
  // patch is read from both frames.
  const glm::ivec2 half(8, 2);
  const glm::vec3 before = filling.Mean(at - half, at + half);
  const glm::vec3 after = full.Mean(at - half, at + half);
  EXPECT_GT(before.z, before.x) << "a filling gauge is blue";
  // Red must beat blue by a clear margin, since a washed-out or white bar would have the two
  // nearly equal.
  EXPECT_GT(after.x, after.z + 0.2f) << "a full gauge is gold";
  Release(field());
}

// The title screen's ninjas stand without gauges; the battle's carry theirs.
TEST_F(FeedbackScreensTest, GaugesShowOnlyInTheBattle) {
  engine.Advance(1);
  const std::vector<PlayerController*> ninjas =
      engine.world().FindObjectsOfType<PlayerController>();
  ASSERT_FALSE(ninjas.empty());
  const PlayerController& ninja = *ninjas.front();
  ASSERT_TRUE(ninja.powerSlider);
  const glm::vec2 centre = OnScreen(ninja.powerSlider->transform().position());
  const glm::ivec2 at(static_cast<int>(centre.x), static_cast<int>(centre.y));
  const glm::ivec2 half(20, 3);
  engine::Canvas* gauge = ninja.powerSlider->gameObject().GetComponentInParent<engine::Canvas>();
  ASSERT_NE(gauge, nullptr);
  const Frame title = Draw();
  // Forces the gauge on and draws again with no time passing, so the gauge is the only change
  // between the two frames. Had it been showing on the title already, the frames would match and
  // the difference would stay near zero.
  gauge->SetEnabled(true);
  const Frame forced = Draw();
  EXPECT_GT(forced.Difference(title, at - half, at + half), 0.05f) << "a gauge shows on the title";
  StartBattle();
  EXPECT_TRUE(gauge->enabled());
}

// At the low point of their blink the start button and the end page's next button have faded
// their picture, and their label is still drawn on them.
TEST_F(FeedbackScreensTest, BlinkingButtonsKeepTheirLabelReadable) {
  struct Case {
    std::string name;
    std::function<engine::Button*()> open;
    std::function<engine::GameObject*()> label;
  };
  // The order matters: "start" needs the title screen, which "next" leaves by starting a battle.
  const std::vector<Case> cases = {
      {"start",
       [&] {
         auto* view = engine.world().FindObjectOfType<MainUIView>();
         return view ? view->startBtn.Get() : nullptr;
       },
       [&]() -> engine::GameObject* {
         auto* view = engine.world().FindObjectOfType<MainUIView>();
         engine::Transform* label = view->startBtn->transform().Find("startBtn_label");
         return label ? &label->gameObject() : nullptr;
       }},
      {"next",
       [&] {
         StartBattle();
         engine.Advance(2);
         GameUILogic& hud = GameUILogic::Instance();
         hud.ShowValueChangePage(0, false);
         return hud.view->nextBtn.Get();
       },
       [&] { return &GameUILogic::Instance().view->nextbtnText->gameObject(); }},
  };
  for (const Case& button : cases) {
    SCOPED_TRACE(button.name);
    engine::Button* shown = button.open();
    ASSERT_NE(shown, nullptr);
    // The blink starts with its fade out, 0.5 s to nothing, and then fades back in.
    engine.Advance(0.5);
    // From here to the last check no time passes, so the faded picture and the label are judged at
    // the same moment of the blink.
    const auto* picture = shown->gameObject().GetComponent<engine::Image>();
    ASSERT_NE(picture, nullptr);
    EXPECT_LT(picture->color.w, 0.1f) << "the picture does not blink";
    engine::GameObject* label = button.label();
    ASSERT_NE(label, nullptr);
    glm::ivec2 min, max;
    ScreenBox(*shown->gameObject().GetComponent<engine::RectTransform>(), screen(), min, max);
    KeepPng(Draw(), "blink_" + button.name);
    EXPECT_GT(ShownDifference(*label, min, max), 0.02f) << "the label is gone";
  }
}

// Without the coins, every page's price is drawn in the one "not enough" red.
TEST_F(FeedbackScreensTest, APriceOutOfReachIsRedOnEveryPage) {
  StartBattle();
  // The whole test rests on an empty purse; any starting money could make a price affordable.
  ASSERT_EQ(DataCache::Instance().GetCurrentMoneyNum(), 0);
  GameUILogic& hud = GameUILogic::Instance();
  struct Page {
    std::string name;
    std::function<void()> open;
    std::function<engine::Text*()> price;
  };
  // The return type is spelled out because a plain lambda would deduce a value and try to copy the
  // world.
  auto world = [&]() -> engine::World& { return engine.world(); };
  const std::vector<Page> pages = {
      {"dart", [&] { hud.ShowDartInfoPage(); },
       [&] { return world().FindObjectOfType<DartInfoView>()->costText.Get(); }},
      {"ninja", [&] { hud.OpenRoleInfoPage(0); },
       [&] { return world().FindObjectOfType<RoleInfoView>()->costText.Get(); }},
      {"ultimates", [&] { hud.ShowBigSkillInfoPage(); },
       [&] { return world().FindObjectOfType<BigSkillView>()->costText.Get(); }},
      {"reroll", [&] { hud.OpenRevertSkillPage(0); },
       [&] { return world().FindObjectOfType<RevertSkillView>()->costText.Get(); }},
  };
  const glm::vec4 red = UIUtil::CreatColor(255, 43, 43, 255);
  for (const Page& page : pages) {
    SCOPED_TRACE(page.name);
    page.open();
    engine.Advance(0.5);
    engine::Text* price = page.price();
    ASSERT_NE(price, nullptr);
    // The right colour on a hidden text would prove nothing.
    ASSERT_TRUE(price->isActiveAndEnabled());
    KeepPng(Draw(), "price_short_" + page.name);
    EXPECT_EQ(price->color, red);
    engine::Canvas* canvas = engine::Canvas::RootCanvasOf(price->gameObject());
    ASSERT_NE(canvas, nullptr);
    // Closes the page through its root canvas, so it does not lie over the next one.
    canvas->gameObject().SetActive(false);
  }
  // With the coins the same price turns white.
  DataCache::Instance().AddMoney(1000000);
  // Opened afresh after the money arrives, so the price is worked out against the new amount.
  hud.ShowDartInfoPage();
  engine.Advance(0.1);
  EXPECT_EQ(world().FindObjectOfType<DartInfoView>()->costText->color, glm::vec4(1));
}

// A level bought on the ninja page pops the new level and the HUD's counter counts down.
TEST_F(FeedbackScreensTest, APurchasePopsTheBoughtLevelAndTheCounterCountsDown) {
  StartBattle();
  DataCache::Instance().AddMoney(5000);
  GameUILogic& hud = GameUILogic::Instance();
  // Sets the label to the stored amount by hand, so the countdown starts from a known number.
  hud.view->moneyText->text = std::to_string(DataCache::Instance().GetCurrentMoneyNum());
  hud.OpenRoleInfoPage(0);
  engine.Advance(0.5);
  auto* view = engine.world().FindObjectOfType<RoleInfoView>();
  ASSERT_TRUE(view && view->levelUpButton && view->currentGroup);
  const int before = DataCache::Instance().GetCurrentMoneyNum();
  view->levelUpButton->Click();
  // The stored money drops at once on the click, while the label only follows over time; the
  // checks below depend on that gap.
  ASSERT_LT(DataCache::Instance().GetCurrentMoneyNum(), before) << "nothing was bought";
  engine.Advance(0.1);
  KeepPng(Draw(), "purchase");
  EXPECT_GT(view->currentGroup->localScale().x, 1.1f) << "the bought level does not pop";
  const int counting = std::stoi(hud.view->moneyText->text);
  EXPECT_LT(counting, before);
  // The label must be strictly between the old and new amounts. If a level cost 500 out of 5000,
  // it would have to read from 4501 to 4999 here.
  EXPECT_GT(counting, DataCache::Instance().GetCurrentMoneyNum());
  engine.Advance(1);
  EXPECT_FLOAT_EQ(view->currentGroup->localScale().x, 1);
  EXPECT_EQ(hud.view->moneyText->text, std::to_string(DataCache::Instance().GetCurrentMoneyNum()));
}

// The ultimate in flight: the drawn view shakes while the camera the touches go through stays
// put, and the blade draws a broad streak behind it.
TEST_F(FeedbackScreensTest, TheUltimateShakesTheViewAndStreaksAcrossTheField) {
  StartBattle();
  engine.Advance(2);
  GameData& battle = GameData::Instance();
  battle.当前能量 = 100;
  engine::Camera& camera = *engine::Camera::main();
  // Copies, not references, so they still hold the starting pose after the shake.
  const glm::vec3 placed = camera.transform().position();
  const glm::quat turned = camera.transform().rotation();
  BigSkillFire::Instance().发射大飞镖();
  ASSERT_TRUE(battle.bigSkillWorking);
  engine.Advance(0.1);
  KeepPng(Draw(), "ultimate_launch");
  // Just after the blade leaves its launch point: the jolt.
  engine.Advance(BigSkillFire::kFlightDelay);
  EXPECT_GT(glm::length(camera.drawnOffset), 0.01f) << "the view does not shake";
  // Compared exactly: the shake must live in drawnOffset alone and never touch the transform.
  EXPECT_EQ(camera.transform().position(), placed);
  EXPECT_EQ(camera.transform().rotation(), turned);

  engine.Advance(0.4);
  engine::GameObject& blade = *BigSkillFire::Instance().bigSkill_1_obj;
  auto* streak = blade.GetComponent<engine::TrailRenderer>();
  ASSERT_NE(streak, nullptr);
  // At least three points, so that the middle one used below is neither end: with three, index 1.
  EXPECT_GT(streak->positionCount(), 2u);
  KeepPng(Draw(), "ultimate_flight");
  // The ultimate's banner may lie over the streak's middle: it is not what is looked at here.
  if (const auto& tips = GameManager::Instance().tipsCanvas) tips->gameObject().SetActive(false);
  const Frame flying = Draw();
  // The streak behind the blade, halfway down its trail.
  const glm::vec2 behind = OnScreen(streak->GetPosition(streak->positionCount() / 2));
  const glm::ivec2 at(static_cast<int>(behind.x), static_cast<int>(behind.y));
  // Drawn with and without the streak at the same instant, so whatever differs in the patch is the
  // streak itself.
  streak->SetEnabled(false);
  const Frame plain = Draw();
  streak->SetEnabled(true);
  EXPECT_GT(flying.Difference(plain, at - glm::ivec2(30, 10), at + glm::ivec2(30, 10)), 0.05f);

  // Together with the 0.4 s above, this runs past the end of the flight. By then the offset must
  // be exactly zero, or the view would stay shifted.
  engine.Advance(BigSkillFire::kFlightTime);
  EXPECT_FALSE(battle.bigSkillWorking);
  EXPECT_EQ(camera.drawnOffset, glm::vec3(0));
}

}  // namespace
}  // namespace game::testing
