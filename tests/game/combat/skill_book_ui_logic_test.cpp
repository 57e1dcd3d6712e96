/*
 * Opens the skill book and checks its list, the star pictures, the selection frame and the video
 * button. The tests read the entries back from the content root in their order on the page.
 * Opening builds the list anew each time, while the selected id is kept outside the entries and so
 * outlasts them.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/game/combat/combat_pages_fixture.h"

namespace game::testing {
namespace {

using SkillBook = CombatPages;

std::vector<std::string> Names(engine::Transform& root) {
  std::vector<std::string> names;
  for (engine::Transform* entry : CombatPages::Entries(root)) {
    names.push_back(CombatPages::Child<engine::Text>(*entry, "name").text);
  }
  return names;
}

std::vector<bool> Frames(engine::Transform& root) {
  std::vector<bool> frames;
  for (engine::Transform* entry : CombatPages::Entries(root)) {
    frames.push_back(entry->Find("frame")->gameObject().activeSelf());
  }
  return frames;
}

TEST_F(SkillBook, OpeningAgainRebuildsTheListInIdOrderWithoutDuplicates) {
  // Past nine skills the ids' text order ("10" before "2") is not the table's.
  std::vector<SkillRow> rows;
  // The star counts run 2, 3, 1 and over again.
  for (int i = 1; i <= 11; ++i) rows.push_back({SkillName(i), i % 3 + 1});
  Skills(rows);
  SkillBookUIView& page = OpenSkillBook();
  EXPECT_EQ(page.contentRoot->childCount(), 11u);
  page.closeBtn->Click();
  EXPECT_FALSE(flow->skillBookCanvas->gameObject().activeSelf());
  OpenSkillBook();
  // The list is read after the engine has run on, so entries left over from the first opening
  // would show up in the count.
  engine.Advance(0.1);

  EXPECT_EQ(page.contentRoot->childCount(), 11u);
  std::vector<std::string> expected;
  for (const SkillRow& row : rows) expected.push_back(row.name);
  EXPECT_EQ(Names(*page.contentRoot), expected);
}

TEST_F(SkillBook, AnEntryShowsThePictureOfItsStarCount) {
  SkillBookUIView& page = OpenSkillBook();
  const auto entries = Entries(*page.contentRoot);
  ASSERT_EQ(entries.size(), 4u);
  const int stars[] = {1, 2, 3, 2};
  for (size_t i = 0; i < entries.size(); ++i) {
    // Star counts start at 1 and the picture list at 0, so three stars take picture 2.
    EXPECT_EQ(Child<engine::Image>(*entries[i], "levelImg").sprite,
              prefab.skillLevelImgList[static_cast<size_t>(stars[i] - 1)]);
  }
}

TEST_F(SkillBook, TheSelectionFollowsATapAndSurvivesClosingAndReopening) {
  SkillBookUIView& page = OpenSkillBook();
  // Before any tap, the first entry carries the frame.
  EXPECT_EQ(Frames(*page.contentRoot), (std::vector<bool>{true, false, false, false}));
  // Index 2 is the third entry, whose skill id is 3.
  Child<engine::Button>(*Entries(*page.contentRoot)[2], "bg").Click();
  EXPECT_EQ(skillBook->currentSelectID, 3);
  EXPECT_EQ(Frames(*page.contentRoot), (std::vector<bool>{false, false, true, false}));

  page.closeBtn->Click();
  engine.Advance(0.1);
  OpenSkillBook();
  engine.Advance(0.1);
  // The entries are new ones, so the frame has to be set again from currentSelectID.
  EXPECT_EQ(Frames(*page.contentRoot), (std::vector<bool>{false, false, true, false}));
}

TEST_F(SkillBook, TheVideoButtonOnlyAnnouncesTheFeature) {
  SkillBookUIView& page = OpenSkillBook();
  const int money = store.GetCurrentMoneyNum();
  page.videoBtn->Click();
  EXPECT_EQ(TipText(), "即将开放");
  EXPECT_EQ(store.GetCurrentMoneyNum(), money);
}

}  // namespace
}  // namespace game::testing
