// The result pages and the adverts a player sees, drawn in the window: each is checked against
// the game's own frames with and without the part it looks for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/ads/new_sdk_manager.h"
#include "game/core/game_data.h"
#include "game/core/game_manager.h"
#include "game/ui/game_ui_logic.h"
#include "game/ui/game_ui_view.h"
#include "game/ui/tips_ui_logic.h"
#include "game/ui/tips_ui_view.h"
#include "sdk/ads/ad_network.h"
#include "sdk/ads/ad_screen.h"
#include "tests/game/screens/screen_fixture.h"

namespace game::testing {
namespace {

class ResultScreensTest : public ScreenTest {
 protected:
  // Past the level's banner, which a page's stopped time would freeze on screen.
  void StartBattle() { ScreenTest::StartBattle(6); }

  glm::ivec2 Centre(const engine::RectTransform& rect) const {
    glm::ivec2 min, max;
    ScreenBox(rect, engine.screenSize(), min, max);
    return (min + max) / 2;
  }

  static const engine::RectTransform& RectOf(const engine::Component& widget) {
    return *widget.gameObject().GetComponent<engine::RectTransform>();
  }
};

// Both results are a page: its panel, ribbon and emblem are drawn behind the next button, which
// stands on the panel and above the power bar; the two styles read differently.
TEST_F(ResultScreensTest, TheResultPagesShowTheirBannerAndPanelBehindTheNextButton) {
  StartBattle();
  GameUILogic& hud = GameUILogic::Instance();
  GameUIView& view = *hud.view;
  ASSERT_TRUE(view.resultRibbon && view.resultTitle && view.resultEmblem && view.nextBtn);
  Frame pages[2];
  for (int style : {0, 1}) {
    SCOPED_TRACE(style);
    hud.ShowValueChangePage(style, false);
    engine.Advance(1.5);
    pages[style] = Draw();
    Keep(pages[style], style == 0 ? "result_finished" : "result_failed");
    EXPECT_EQ(view.resultTitle->sprite, view.resultTitleImgList[static_cast<size_t>(style)]);

    glm::ivec2 min, max;
    engine::GameObject& panel = view.resultEmblem->transform().parent()->gameObject();
    ScreenBox(*panel.GetComponent<engine::RectTransform>(), engine.screenSize(), min, max);
    const glm::ivec2 next = Centre(RectOf(*view.nextBtn));
    EXPECT_GT(next.y, min.y) << "the next button is off the panel";
    EXPECT_LT(next.y, max.y) << "the next button is off the panel";
    glm::ivec2 barMin, barMax;
    ScreenBox(RectOf(*view.powerParent), engine.screenSize(), barMin, barMax);
    EXPECT_LT(next.y, barMin.y) << "the next button stands over the power bar";

    for (const engine::Ref<engine::Image>& part :
         {view.resultRibbon, view.resultTitle, view.resultEmblem}) {
      ScreenBox(RectOf(*part), engine.screenSize(), min, max);
      EXPECT_GT(ShownDifference(part->gameObject(), min, max), 0.05f) << part->gameObject().name();
    }
    // The panel behind the button: hiding it changes the pixels around the button.
    ScreenBox(RectOf(*view.nextBtn), engine.screenSize(), min, max);
    EXPECT_GT(ShownDifference(panel, min - glm::ivec2(30), max + glm::ivec2(30)), 0.05f);
    view.nextBtn->Click();
    engine.Advance(1);
  }
  EXPECT_GT(pages[0].Difference(pages[1]), 0.02f) << "a won and a lost level look alike";
}

// A run whose clock runs out ends on the failure's page, over the next run already begun.
TEST_F(ResultScreensTest, ARunOutOfTimeEndsOnTheFailurePage) {
  StartBattle();
  GameUIView& view = *GameUILogic::Instance().view;
  for (int second = 0; second < 60 && !view.valueChangePage->gameObject().activeSelf(); ++second) {
    engine.Advance(1);
  }
  ASSERT_TRUE(view.valueChangePage->gameObject().activeSelf());
  engine.Advance(1);
  Keep(Draw(), "result_failed_run");
  EXPECT_EQ(view.resultTitle->sprite, view.resultTitleImgList[1]);
  EXPECT_EQ(view.resultEmblem->sprite, view.resultEmblemImgList[1]);
}

// The adverts as a player at the window sees them.
class AdvertScreensTest : public ResultScreensTest {
 protected:
  void SetUp() override {
    ResultScreensTest::SetUp();
    sdk::AdNetwork* network = engine.world().FindObjectOfType<sdk::AdNetwork>();
    ASSERT_NE(network, nullptr);
    screen = &sdk::AdScreen::Attach(*network);
    StartBattle();
  }

  // Frames as the window plays them: the advert takes a frame while it covers the screen, the
  // game the others.
  void WindowFrames(double seconds, std::vector<engine::PointerEvent> pointers = {}) {
    for (double t = 0; t < seconds; t += engine::Engine::kHeadlessFrame) {
      if (!screen->TakeFrame(engine::Engine::kHeadlessFrame, pointers)) {
        engine.Frame(engine::Engine::kHeadlessFrame);
      }
      pointers.clear();
    }
  }

  void Tap(const engine::Image& control) {
    const glm::vec2 at = Centre(RectOf(control));
    WindowFrames(
        0.05, {{engine::PointerEvent::Kind::Down, at, 0}, {engine::PointerEvent::Kind::Up, at, 0}});
  }

  // The text's glyphs are on screen: the frame changes inside its box when it is emptied.
  void ExpectTextDrawn(engine::Text& text) {
    glm::ivec2 min, max;
    ScreenBox(RectOf(text), engine.screenSize(), min, max);
    const std::string kept = text.text;
    const Frame with = Draw();
    text.text.clear();
    const Frame without = Draw();
    text.text = kept;
    EXPECT_GT(with.Difference(without, min, max), 0.01f) << "text \"" << kept << "\"";
  }

  const sdk::FullScreenAd& Shown() {
    return *engine.world().FindObjectOfType<sdk::AdNetwork>()->fullScreenAd();
  }

  sdk::AdScreen* screen = nullptr;
};

// The video covers the game, which stands still under it, counts down its seconds, offers its
// close only at the end, and the reward follows the close.
TEST_F(AdvertScreensTest, TheVideoCoversTheHeldGameAndRewardsAfterItsClose) {
  int granted = 0;
  NewSDKManager::RequestRewardVideo([&] { ++granted; }, NewSDKManager::奥义升级);
  WindowFrames(0.1);
  ASSERT_TRUE(screen->covering());
  const GameData& battle = GameData::Instance();
  const int clock = battle.当前剩余时间;
  const uint64_t steps = engine.clock().fixedStepCount();
  const float timeScale = engine.clock().timeScale();
  WindowFrames(5);
  EXPECT_EQ(battle.当前剩余时间, clock) << "the battle clock ran under the video";
  EXPECT_EQ(engine.clock().fixedStepCount(), steps);
  EXPECT_EQ(engine.clock().timeScale(), timeScale);

  const Frame video = Draw();
  Keep(video, "advert_video");
  EXPECT_EQ(screen->secondsText->text, std::to_string(Shown().secondsLeft()) + " 秒");
  ExpectTextDrawn(*screen->secondsText);
  ExpectTextDrawn(*screen->title);
  // Nothing of the game shows through: its HUD hidden, the frame is the same.
  engine::GameObject& hud = GameUILogic::Instance().gameObject();
  hud.SetActive(false);
  EXPECT_LT(Draw().Difference(video), 0.002f) << "the game shows through the video";
  hud.SetActive(true);
  EXPECT_FALSE(screen->closeButton->gameObject().activeInHierarchy());
  Tap(*screen->closeButton);
  EXPECT_TRUE(screen->covering()) << "closed before its end";

  WindowFrames(Shown().length - Shown().played + 0.1);
  EXPECT_TRUE(screen->closeButton->gameObject().activeInHierarchy());
  EXPECT_FALSE(screen->skipButton->gameObject().activeInHierarchy());
  Keep(Draw(), "advert_video_over");
  EXPECT_EQ(granted, 0);
  Tap(*screen->closeButton);
  EXPECT_FALSE(screen->covering());
  WindowFrames(1);
  EXPECT_EQ(granted, 1);
  EXPECT_LT(battle.当前剩余时间, clock) << "the battle did not go on after the video";
}

TEST_F(AdvertScreensTest, ASkippedVideoClosesWithoutItsReward) {
  int granted = 0;
  NewSDKManager::RequestRewardVideo([&] { ++granted; }, NewSDKManager::忍术重铸);
  WindowFrames(0.1);
  ASSERT_TRUE(screen->covering());
  EXPECT_FALSE(screen->skipButton->gameObject().activeInHierarchy());
  WindowFrames(Shown().skippableFrom + 0.1);
  ASSERT_TRUE(screen->skipButton->gameObject().activeInHierarchy());
  Keep(Draw(), "advert_video_skippable");
  Tap(*screen->skipButton);
  EXPECT_TRUE(Shown().skipped);
  EXPECT_TRUE(screen->closeButton->gameObject().activeInHierarchy());
  Tap(*screen->closeButton);
  WindowFrames(1);
  EXPECT_FALSE(screen->covering());
  EXPECT_EQ(granted, 0);
}

// The end-of-level page asks for an interstitial: a full screen that closes at its end; behind
// it, once closed, the page with the banner strip and the icon advert where they were placed.
TEST_F(AdvertScreensTest, TheInterstitialThenTheBannerAndIconOverTheEndPage) {
  GameUILogic& hud = GameUILogic::Instance();
  hud.ShowValueChangePage(0, true);
  WindowFrames(0.1);
  ASSERT_TRUE(screen->covering());
  EXPECT_EQ(Shown().kind, sdk::FullScreenAd::Kind::interstitial);
  WindowFrames(2);
  const Frame interstitial = Draw();
  Keep(interstitial, "advert_interstitial");
  ExpectTextDrawn(*screen->title);
  EXPECT_FALSE(screen->skipButton->gameObject().activeInHierarchy());
  EXPECT_FALSE(screen->closeButton->gameObject().activeInHierarchy());
  WindowFrames(Shown().length);
  Tap(*screen->closeButton);
  EXPECT_FALSE(screen->covering());
  WindowFrames(1.5);
  EXPECT_TRUE(hud.view->valueChangePage->gameObject().activeInHierarchy());

  const Frame page = Draw();
  Keep(page, "advert_banner_icon");
  for (const engine::Ref<engine::GameObject>& part : {screen->banner, screen->iconAd}) {
    ASSERT_TRUE(part->activeInHierarchy()) << part->name();
    glm::ivec2 min, max;
    ScreenBox(*part->GetComponent<engine::RectTransform>(), engine.screenSize(), min, max);
    EXPECT_GT(max.x - min.x, 20) << part->name();
    EXPECT_GT(ShownDifference(*part, min, max), 0.05f) << part->name();
  }
  // The strip lies along the screen's foot, the icon in its top-left corner.
  glm::ivec2 min, max;
  ScreenBox(*screen->banner->GetComponent<engine::RectTransform>(), engine.screenSize(), min, max);
  EXPECT_EQ(max.y, static_cast<int>(engine.screenSize().y));
  ScreenBox(*screen->iconAd->GetComponent<engine::RectTransform>(), engine.screenSize(), min, max);
  EXPECT_LT(max.y, engine.screenSize().y / 4);
  hud.view->nextBtn->Click();
  WindowFrames(0.1);
  EXPECT_FALSE(screen->banner->activeInHierarchy());
  EXPECT_FALSE(screen->iconAd->activeInHierarchy());
}

}  // namespace
}  // namespace game::testing
