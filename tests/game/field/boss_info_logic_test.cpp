/*
 * Plays through the boss reward page: it opens from the HUD's button, offers the oldest unclaimed
 * boss level up to the checkpoint, and pays the plain amount or, after a full video, three times
 * as much. The store keeps the money and the claimed levels; after a claim the page moves on to
 * the next due boss, or closes and takes the button away. SetUp loads a small level table of its
 * own, so the expected levels, amounts and heads follow from its two boss rows. Head choice,
 * reward amounts and the slash animation are also checked separately.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/core/level_config.h"
#include "game/field/boss_info_logic.h"
#include "game/field/boss_info_view.h"
#include "tests/game/ui/upgrade_pages_fixture.h"

namespace game::testing {
namespace {

// Levels 1..12 with the bosses of levels 5 (monster 12) and 10 (monster 7, which has no head
// of its own); the checkpoint at 11, so both rewards are due.
class BossReward : public UpgradePagesScene {
 protected:
  void SetUp() override {
    std::string rows;
    for (int id = 1; id <= 12; ++id) {
      const bool boss = id == 5 || id == 10;
      // Writes one JSON object per line with text cells; level 5 gets monster 12, level 10 gets 7
      // and the others two monsters.
      rows += nlohmann::json{{"id", std::to_string(id)},
                             {"monsterlist", id == 5    ? "12"
                                             : id == 10 ? "7"
                                                        : "0,1"},
                             {"bossmap", boss ? "1" : "0"},
                             {"beginningmap", "1"},
                             {"level", std::to_string(id)}}
                  .dump() +
              "\n";
    }
    // The table has to be loaded before SetCheckpoint makes the HUD look for due bosses.
    ASSERT_TRUE(LevelConfig::Load(rows).ok);
    SetUpPages();
    SetCheckpoint(11);
  }

  // Stores the level and then has the HUD work out its button again, so the button fits the new
  // checkpoint.
  void SetCheckpoint(int level) {
    engine.prefs().SetInt("level", level);
    hud->AutoSwitchBossInfoPageBtn();
  }
  // Through the HUD's button, as the player opens it.
  void Open() {
    ASSERT_TRUE(view->bossInfoBtn->gameObject().activeSelf());
    view->bossInfoBtn->Click();
    // Fetched after the click, when the page is open; page and pageView stay null until Open has
    // run.
    page = &BossInfoLogic::Instance();
    pageView = page->view.Get();
  }
  void ExpectShown(const std::string& level, const std::string& plain, const std::string& triple,
                   size_t head) const {
    EXPECT_TRUE(Shown(flow().bossInfoCanvas));
    EXPECT_EQ(pageView->levelText->text, level);
    EXPECT_EQ(pageView->moneyText1->text, plain);
    EXPECT_EQ(pageView->moneyText2->text, triple);
    EXPECT_EQ(pageView->bossHead->sprite, pageView->bossHeadList[head]);
  }
  void ExpectAllClaimed() const {
    EXPECT_FALSE(Shown(flow().bossInfoCanvas));
    EXPECT_FALSE(view->bossInfoBtn->gameObject().activeSelf());
    EXPECT_TRUE(store.HasGetBossReward(5));
    EXPECT_TRUE(store.HasGetBossReward(10));
  }

  BossInfoLogic* page = nullptr;
  BossInfoView* pageView = nullptr;
};

TEST_F(BossReward, PlainClaimsPayTheOldestRewardFirstThenThePageClosesAndTheButtonGoes) {
  Open();
  // Level 5 holds monster 12, hence head 2 in the list; 2700 is three times 900.
  ExpectShown("第 5 关", "900", "2700", 2);

  pageView->getBtn->Click();
  EXPECT_EQ(store.GetCurrentMoneyNum(), 900);
  EXPECT_EQ(battle.当前总金钱数目, 900);
  EXPECT_TRUE(store.HasGetBossReward(5));
  ExpectShown("第 10 关", "1500", "4500", 0);
  EXPECT_TRUE(view->bossInfoBtn->gameObject().activeSelf());

  pageView->getBtn->Click();
  EXPECT_EQ(store.GetCurrentMoneyNum(), 2400);
  ExpectAllClaimed();
  // The HUD's money counts up to what the store holds.
  engine.Advance(2);
  EXPECT_EQ(view->moneyText->text, "2400");
}

TEST_F(BossReward, AVideoPaysThreeTimesThePlainAmountShown) {
  SetUpAds(sdk::AdMode::fill);
  Open();
  for (const int level : {5, 10}) {
    SCOPED_TRACE(level);
    // Read from the page in each round, since the claim in the first one moves it on to level 10.
    const int plain = std::stoi(pageView->moneyText1->text);
    const int before = store.GetCurrentMoneyNum();
    pageView->videoBtn->Click();
    engine.Advance(1);
    EXPECT_EQ(store.GetCurrentMoneyNum(), before) << "nothing is paid while the video plays";
    WatchVideo();
    EXPECT_EQ(store.GetCurrentMoneyNum(), before + 3 * plain);
    EXPECT_TRUE(store.HasGetBossReward(level));
  }
  EXPECT_EQ(store.GetCurrentMoneyNum(), 2700 + 4500);
  ExpectAllClaimed();
}

TEST_F(BossReward, AVideoEndingAfterAPlainClaimOfItsRewardPaysNothingMore) {
  SetUpAds(sdk::AdMode::fill);
  Open();
  pageView->videoBtn->Click();
  engine.Advance(1);
  // While the video plays the reward is claimed plainly; the page moves on to level 10.
  pageView->getBtn->Click();
  // The video was started for level 5, so its end must neither pay level 5 again nor pay level 10;
  // the store stays at the plain 900.
  WatchVideo();
  EXPECT_EQ(store.GetCurrentMoneyNum(), 900);
  EXPECT_FALSE(store.HasGetBossReward(10)) << "the video was for level 5, not the next boss";
  ExpectShown("第 10 关", "1500", "4500", 0);
}

TEST_F(BossReward, ASkippedVideoPaysNothingAndKeepsTheOffer) {
  SetUpAds(sdk::AdMode::skip);
  Open();
  pageView->videoBtn->Click();
  WatchVideo();
  engine.Advance(20);
  EXPECT_EQ(store.GetCurrentMoneyNum(), 0);
  EXPECT_FALSE(store.HasGetBossReward(5));
  ExpectShown("第 5 关", "900", "2700", 2);
}

TEST_F(BossReward, WithNothingDueBothClaimButtonsOnlySayAllIsClaimed) {
  Open();
  pageView->getBtn->Click();
  pageView->getBtn->Click();
  ASSERT_TRUE(store.HasGetBossReward(10));
  // The page is closed; opened again through the HUD's opener it shows the claimed state.
  hud->ShowBossInfoPage();
  // 0 stands for nothing due; both buttons must then answer with the tip and leave the money
  // alone.
  EXPECT_EQ(page->targetLevel, 0);
  for (engine::Button* button : {pageView->getBtn.Get(), pageView->videoBtn.Get()}) {
    button->Click();
    EXPECT_EQ(TakeTip(), "领取完了");
  }
  EXPECT_EQ(store.GetCurrentMoneyNum(), 2400);
  EXPECT_EQ(pageView->levelText->text, "第 10 关") << "the texts keep their last content";
  pageView->closeBtn->Click();
  EXPECT_FALSE(Shown(flow().bossInfoCanvas));
}

TEST_F(BossReward, ACheckpointBeforeTheFirstBossLeavesNothingDue) {
  SetCheckpoint(4);
  EXPECT_FALSE(view->bossInfoBtn->gameObject().activeSelf());
  hud->ShowBossInfoPage();
  BossInfoLogic& logic = BossInfoLogic::Instance();
  EXPECT_EQ(logic.targetLevel, 0);
  logic.GetMoney(1);
  EXPECT_EQ(store.GetCurrentMoneyNum(), 0) << "a claim with nothing due pays nothing";
}

TEST_F(BossReward, OnlyTheBosses11To14HaveTheirOwnHead) {
  Open();
  struct Case {
    int id;
    size_t head;
  };
  // Ids outside 11 to 14 get the common head 0, including the neighbours 10 and 15, zero, and a
  // negative id that would match 12 without its sign.
  for (const Case& c : std::vector<Case>{
           {11, 1}, {12, 2}, {13, 3}, {14, 4}, {10, 0}, {15, 0}, {0, 0}, {-12, 0}, {7, 0}}) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(page->获得BOSS对应的头像(c.id), pageView->bossHeadList[c.head]);
  }
}

TEST(BossRewardAmount, GrowsWithTheLevelAndTriplesExactly) {
  struct Case {
    int level;
    int plain;
  };
  // From level 5 on, five more levels add 600: 900, 1500, 2100. Levels 1 and 4 give 600 alike.
  for (const Case& c : std::vector<Case>{
           {1, 600}, {4, 600}, {5, 900}, {10, 1500}, {15, 2100}, {20, 2700}, {30, 3900}}) {
    SCOPED_TRACE(c.level);
    EXPECT_EQ(BossInfoLogic::RewardFor(c.level, 1), c.plain);
    EXPECT_EQ(BossInfoLogic::RewardFor(c.level, 3), 3 * c.plain);
  }
  EXPECT_EQ(BossInfoLogic::RewardFor(2'000'000'000, 3), 2'147'483'647) << "saturates";
}

TEST_F(BossReward, TheSlashMarksFillOneAfterTheOtherOnRealTime) {
  engine.clock().SetTimeScale(0);
  Open();
  const auto& slashes = pageView->slashList;
  ASSERT_EQ(slashes.size(), 2u);
  EXPECT_FLOAT_EQ(slashes[0]->fillAmount(), 0);
  // After 0.22 s the first mark is under way and the second untouched; by 0.52 s both must be
  // full.
  engine.Advance(0.22);
  EXPECT_GT(slashes[0]->fillAmount(), 0);
  EXPECT_LT(slashes[0]->fillAmount(), 1);
  EXPECT_FLOAT_EQ(slashes[1]->fillAmount(), 0);
  engine.Advance(0.3);
  EXPECT_FLOAT_EQ(slashes[0]->fillAmount(), 1);
  EXPECT_FLOAT_EQ(slashes[1]->fillAmount(), 1);
}

}  // namespace
}  // namespace game::testing
