/*
 * Builds the ultimate, skill book and reroll pages beside the HUD and gives tests short ways to
 * open them and read what they show. The constructor loads tables and pictures, builds the HUD and
 * the pages, sets up the ninjas and then initialises the HUD. Each open helper goes through the
 * HUD and keeps the page's logic in a member that the item and text helpers read, so a page must
 * be opened before its helpers are used. Saved progress is changed through the store and the state
 * of the run through battle.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/render/sprite.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/combat/big_skill_ui_logic.h"
#include "game/combat/big_skill_view.h"
#include "game/combat/player_controller.h"
#include "game/combat/revert_skill_logic.h"
#include "game/combat/revert_skill_view.h"
#include "game/combat/skill_book_ui_logic.h"
#include "game/combat/skill_book_ui_view.h"
#include "game/core/big_skill_config.h"
#include "game/core/game_manager.h"
#include "game/core/skill_config.h"
#include "game/scenes/ads_builder.h"
#include "game/scenes/combat_pages_builder.h"
#include "game/scenes/hud_builder.h"
#include "game/ui/game_ui_logic.h"
#include "tests/game/ads/ads_fixture.h"
#include "tests/game/ui/tips_fixture.h"

namespace game::testing {

// "s1", "s2", ...: the names the default skills have.
inline std::string SkillName(int id) {
  std::string name = "s";
  return name.append(std::to_string(id));
}

struct SkillRow {
  std::string name;
  int star;
};

// The three combat pages as the scene builds them, beside the level flow, the HUD and the tips,
// with three ninjas standing and the power cap a run starts with. Three ultimates ("疾风",
// "雷霆", "烈焰"); skills as a test loads them (four by default).
class CombatPages : public TipsScene {
 protected:
  CombatPages() {
    LoadUltimates();
    Skills({{SkillName(1), 1}, {SkillName(2), 2}, {SkillName(3), 3}, {SkillName(4), 2}});
    // Icons are numbered from 0, so number and list index agree. Star pictures are numbered from
    // 1, so picture 1 sits at index 0.
    for (int i = 0; i <= 12; ++i) prefab.skillIconImgList.push_back(Picture("icon", i));
    for (int i = 1; i <= 3; ++i) prefab.skillLevelImgList.push_back(Picture("stars", i));
    flow = &world.CreateObject("GameManager", &managers.transform()).AddComponent<GameManager>();
    // Set before the two builders are called, since they receive the flow through this context.
    context.gameManager = flow;
    BuildHud(world, context);
    BuildCombatPages(world, context);
    for (int i = 0; i < 3; ++i) {
      auto& ninja =
          world.CreateObject("ninja" + std::to_string(i)).AddComponent<PlayerController>();
      // Each ninja starts from its stored record, and all three are ready before the HUD is
      // initialised further down.
      ninja.Init(i, store.GetNinjaData(i));
      ninjas.push_back(&ninja);
    }
    context.hudCanvas->gameObject().SetActive(true);
    hud = &GameUILogic::Instance();
    hud->Init();
    // Worked out from the stored ultimates; with just the first one unlocked it comes to 100.
    battle.当前最大能量 = battle.GetMaxPowerNum();
  }

  static std::shared_ptr<const engine::Sprite> Picture(const std::string& stem, int index) {
    // Each call makes a new object, so comparing sprite pointers proves that this very picture is
    // used, not merely one of the same name.
    return std::make_shared<const engine::Sprite>(stem + "_" + std::to_string(index));
  }

  static void LoadUltimates() {
    const char* names[] = {"疾风", "雷霆", "烈焰"};
    const int basic[] = {100, 300, 800};
    // Damage is basic plus growth for each level above the first: ultimate 1 at level 2 deals 100
    // + 40 = 140. The result replaces {0} in the description.
    const int growup[] = {40, 100, 250};
    std::string text;
    for (int i = 0; i < 3; ++i) {
      text += nlohmann::json{{"id", std::to_string(i + 1)},
                             {"name", names[i]},
                             {"desc", "造成{0}点伤害"},
                             {"maxlevel", "20"},
                             {"basic", std::to_string(basic[i])},
                             {"growup", std::to_string(growup[i])},
                             {"fade", "0"}}
                  .dump() +
              "\n";
    }
    ASSERT_TRUE(BigSkillConfig::Load(text).ok);
  }

  // Ids from 1 in the given order.
  static void Skills(const std::vector<SkillRow>& rows) {
    std::string text;
    for (size_t i = 0; i < rows.size(); ++i) {
      // Type and value are the same for every row, as the page tests tell skills apart by name and
      // stars.
      text += nlohmann::json{{"id", std::to_string(i + 1)},
                             {"name", rows[i].name},
                             {"des", rows[i].name + " des"},
                             {"type", "4"},
                             {"value", "2"},
                             {"star", std::to_string(rows[i].star)}}
                  .dump() +
              "\n";
    }
    ASSERT_TRUE(SkillConfig::Load(text).ok);
  }

  // The advert object of the scene on the shipped settings; the network fills within seconds.
  void AddAds(sdk::AdMode mode) {
    adsSetup.mode = mode;
    adsSetup.settingsFile = ShippedSettings();
    // The context keeps a pointer to the setup, which is why the setup is a member and not a
    // local.
    context.ads = &adsSetup;
    // A network already in the world is reused, so a repeated call doesn't build a second one.
    network = world.FindObjectOfType<sdk::AdNetwork>(true);
    if (!network) network = BuildAds(world, context).GetComponent<sdk::AdNetwork>();
    // The extra half second lets the first load finish, so an advert is ready when the test
    // clicks.
    engine.Advance(network->loadLatency + 0.5);
  }
  // Long enough for a video watched to its end to close and pay.
  void WatchVideo() { engine.Advance(network->videoLength + network->closeAfterEnd + 1.5); }

  void SetMoney(int coins) {
    // Adds the difference, which is negative when the balance has to fall: going from 4500 to 500
    // adds -4000.
    store.AddMoney(coins - store.GetCurrentMoneyNum());
    ASSERT_EQ(store.GetCurrentMoneyNum(), coins);
  }
  // Can raise a level but not lower it. If the stored level is already higher, the loop does
  // nothing and the assertion fails.
  void SetUltimate(int id, int level) {
    while (store.获得奥义数据(id) < level) store.奥义升级(id);
    ASSERT_EQ(store.获得奥义数据(id), level);
  }
  void SetNinjaLevel(int position, int level) {
    NinjaDataType record = store.GetNinjaData(position);
    record.level = level;
    // The store and the standing ninja are updated together, so a page sees the same level
    // whichever of the two it reads.
    store.SetNinjaData(position, record);
    ninjas[static_cast<size_t>(position)]->Init(position, record);
  }

 public:
  // The list's entries, without those destroyed at the end of this frame.
  static std::vector<engine::Transform*> Entries(engine::Transform& root) {
    std::vector<engine::Transform*> entries;
    for (engine::Transform* child : root.children()) {
      // Destruction waits for the end of the frame, so right after a rebuild the root holds old
      // and new entries side by side.
      if (!child->gameObject().destroyed()) entries.push_back(child);
    }
    return entries;
  }
  template <class T>
  static T& Child(engine::Transform& parent, const std::string& name) {
    engine::Transform* child = parent.Find(name);
    T* found = child ? child->gameObject().GetComponent<T>() : nullptr;
    // Throws with the missing name, so the test fails with a readable message and not on a null
    // pointer.
    if (!found) throw std::runtime_error("missing " + name);
    return *found;
  }
  template <class T>
  static bool Shown(const engine::Ref<T>& widget) {
    // An unset reference counts as hidden, and so does a widget that is active itself but sits
    // under an inactive parent.
    return widget && widget->gameObject().activeInHierarchy();
  }
  static bool Shown(engine::Transform& node) { return node.gameObject().activeInHierarchy(); }

 protected:
  const std::string& TipText() const { return view->normalTipText->text; }

  // The ultimate page opened from the HUD.
  BigSkillView& OpenUltimates() {
    hud->ShowBigSkillInfoPage();
    ultimatePage = &BigSkillUILogic::Instance();
    return *ultimatePage->view;
  }
  engine::Transform& UltimateItem(int id) {
    auto entries = Entries(*ultimatePage->view->contentRoot);
    // Ids start at 1 and entries at 0. The reference lasts until the list is next rebuilt, so
    // fetch the item again after a purchase; at() throws for an id that isn't listed.
    return *entries.at(static_cast<size_t>(id - 1));
  }
  const std::string& UltimateLevelText(int id) {
    return Child<engine::Text>(UltimateItem(id), "level").text;
  }
  // Clicks the item's background, the same path a player's tap takes, so the page's own selection
  // code runs.
  void SelectUltimate(int id) { Child<engine::Button>(UltimateItem(id), "bg").Click(); }

  // The skill book opened from the HUD's button.
  SkillBookUIView& OpenSkillBook() {
    hud->view->skillBookBtn->Click();
    skillBook = &SkillBookUILogic::Instance();
    return *skillBook->view;
  }

  // The reroll page opened from the HUD's card of that ninja.
  RevertSkillView& OpenReroll(int position) {
    // The HUD's cards stand in ninja order, so the position picks the card directly.
    Child<engine::Button>(hud->view->levelUpGroup->GetChild(static_cast<size_t>(position)), "bg3")
        .Click();
    reroll = &RevertSkillLogic::Instance();
    return *reroll->view;
  }
  const std::string& RerollSkillName() const {
    return Child<engine::Text>(*reroll->view->skillGroupRoot, "name").text;
  }

  GameManager* flow = nullptr;
  GameUILogic* hud = nullptr;
  std::vector<PlayerController*> ninjas;
  // These page pointers stay null until the matching open helper has run.
  BigSkillUILogic* ultimatePage = nullptr;
  SkillBookUILogic* skillBook = nullptr;
  RevertSkillLogic* reroll = nullptr;
  AdsSetup adsSetup;
  sdk::AdNetwork* network = nullptr;
};

}  // namespace game::testing
