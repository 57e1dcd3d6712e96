#include "game/bot/page_shopper.h"

#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "game/bot/bot_widgets.h"
#include "game/combat/big_skill_ui_logic.h"
#include "game/combat/player_controller.h"
#include "game/combat/revert_skill_logic.h"
#include "game/combat/skill_book_ui_logic.h"
#include "game/core/big_skill_config.h"
#include "game/core/config_number.h"
#include "game/core/data_cache.h"
#include "game/core/game_data.h"
#include "game/core/game_value.h"
#include "game/core/ui_util.h"
#include "game/field/boss_info_logic.h"
#include "game/ui/dart_info_logic.h"
#include "game/ui/game_ui_logic.h"
#include "game/ui/game_ui_view.h"
#include "game/ui/role_info_logic.h"

namespace game {
namespace {

using bot::Clickable;
using bot::Shown;

engine::Button* IfClickable(const engine::Ref<engine::Button>& button) {
  return Clickable(button) ? button.Get() : nullptr;
}

GameUIView* Hud() {
  GameUILogic* hud = GameUILogic::InstanceOrNull();
  return hud && hud->view && hud->gameObject().activeInHierarchy() ? hud->view.Get() : nullptr;
}

// A button child of a ninja card on the HUD ("icon" opens the ninja page, "bg3" the reroll).
engine::Button* CardButton(int position, const char* child) {
  GameUIView* hud = Hud();
  if (!hud || !hud->levelUpGroup ||
      static_cast<size_t>(position) >= hud->levelUpGroup->childCount()) {
    return nullptr;
  }
  engine::Button* button = UIUtil::FindChild<engine::Button>(
      hud->levelUpGroup->GetChild(static_cast<size_t>(position)), child);
  return button && button->IsInteractable() && Shown(button) ? button : nullptr;
}

// The page's button, while the page is open.
template <class Logic, class Member>
engine::Button* PageButton(Member member) {
  Logic* page = Logic::InstanceOrNull();
  if (!page || !page->view || !page->gameObject().activeInHierarchy()) return nullptr;
  return IfClickable((*page->view).*member);
}

int Money() {
  return DataCache::Instance().GetCurrentMoneyNum();
}

// The ultimates that can go up now: unlockable ones and unlocked ones below their top level,
// into `ids` (a list kept by the caller, so that a look allocates nothing).
void RaisableUltimates(std::vector<int>& ids) {
  DataCache& store = DataCache::Instance();
  ids.clear();
  for (const auto& [key, row] : BigSkillConfig::AllConfig()) {
    const std::optional<int> id = ConfigNumber::ToInt(row.id);
    const std::optional<int> top = ConfigNumber::ToInt(row.maxlevel);
    if (!id || !top) continue;
    const int level = store.获得奥义数据(*id);
    const bool open = level >= 1 || *id < 2 || store.获得奥义数据(*id - 1) >= 10;
    if (open && level < *top) ids.push_back(*id);
  }
}

// An ultimate the coins can raise, or one the page will offer a video for (its free-upgrade
// progress says a coin upgrade came since the last video).
bool UltimateWithinReach(const GameData& battle, std::vector<int>& ids, bool videos) {
  DataCache& store = DataCache::Instance();
  RaisableUltimates(ids);
  for (int id : ids) {
    if (Money() >= BigSkillUILogic::CalculateCost(store.获得奥义数据(id), id)) return true;
  }
  return videos && !ids.empty() && battle.当前奥义免费升级进度 >= GameValue::奥义升级免费视频冷却;
}

// The cheapest raisable ultimate's price and id, or nothing.
std::optional<std::pair<int, int>> CheapestUltimate(std::vector<int>& ids) {
  DataCache& store = DataCache::Instance();
  RaisableUltimates(ids);
  std::optional<std::pair<int, int>> cheapest;
  for (int id : ids) {
    const int price = BigSkillUILogic::CalculateCost(store.获得奥义数据(id), id);
    if (!cheapest || price < cheapest->first) cheapest = std::pair{price, id};
  }
  return cheapest;
}

int NinjaPrice(int position) {
  const GameData& battle = GameData::Instance();
  const auto found = battle.ninjaDataDic.find(position);
  return found != battle.ninjaDataDic.end() && found->second
             ? found->second->ninjaData.GetLevelUpCost()
             : -1;
}

int NinjaLevel(int position) {
  const GameData& battle = GameData::Instance();
  const auto found = battle.ninjaDataDic.find(position);
  return found != battle.ninjaDataDic.end() && found->second ? found->second->ninjaData.level : 0;
}

}  // namespace

bool PageShopper::Think(double now) {
  if (!busy()) {
    if (!Hud() || random_.Range(0, 1000) >= kVisitPerMille || !PlanVisit()) return false;
    nextStepAt_ = now + random_.Range(0.3f, 0.9f);
    return true;
  }
  if (now >= nextStepAt_) TakeStep(now);
  return true;
}

void PageShopper::TakeStep(double now) {
  const Step& step = steps_[nextStep_++];
  engine::Button* button = step.button();
  const double pauseAfter = step.pauseAfter;
  // The last step leaves the list empty, its room kept for the next visit.
  if (nextStep_ == steps_.size()) {
    steps_.clear();
    nextStep_ = 0;
  }
  if (button) click_(*button);
  nextStepAt_ = now + random_.Range(0.3f, 0.9f) + (button ? pauseAfter : 0);
}

bool PageShopper::PlanVisit() {
  if (style_.shop != BotStyle::Shop::mixed) return PlanStyledVisit();
  GameUIView& hud = *Hud();
  const GameData& battle = GameData::Instance();
  // A look at the book is a whim, drawn first so that the purchases do not crowd it out.
  if (Clickable(hud.skillBookBtn) && random_.Range(0, 100) < 8) {
    VisitBook();
    return true;
  }
  // The dart serves all three ninjas: once half its price is in hand the coins are kept for it,
  // and only what pays (a boss reward) is visited until it can be bought.
  const int dartPrice = DartInfoLogic::CalculateLevelUpCost(battle.当前飞镖等级);
  const bool dartAffordable = Money() >= dartPrice;
  if (Clickable(hud.dartInfoBtn) && dartAffordable && random_.Range(0, 100) < 50) {
    VisitDart();
    return true;
  }
  const bool saving = !dartAffordable && Money() >= dartPrice / 2;
  if (Clickable(hud.bossInfoBtn) && (saving || random_.Range(0, 100) < 50)) {
    VisitBoss();
    return true;
  }
  if (saving) return false;
  const int position = random_.Range(0, 3);
  const int level = NinjaLevel(position);
  if (level > 0 && Money() >= level * 100 + 900 && random_.Range(0, 100) < 10) {
    VisitReroll(position);
    return true;
  }
  // A ninja's card by its position, or the ultimate (kUltimateVisit); kept between plans.
  visits_.clear();
  for (size_t i = 0; i < hud.arrowList.size(); ++i) {
    if (Shown(hud.arrowList[i].Get())) visits_.push_back(static_cast<int>(i));
  }
  if (Clickable(hud.bigSkillBtn) && UltimateWithinReach(battle, ultimates_, style_.videos)) {
    visits_.push_back(kUltimateVisit);
  }
  if (visits_.empty()) return false;
  const int chosen =
      visits_[static_cast<size_t>(random_.Range(0, static_cast<int>(visits_.size())))];
  if (chosen == kUltimateVisit) {
    VisitUltimate();
  } else {
    VisitNinja(chosen);
  }
  return busy();
}

bool PageShopper::PlanStyledVisit() {
  GameUIView& hud = *Hud();
  const GameData& battle = GameData::Instance();
  // A boss reward costs nothing: it is taken first.
  if (Clickable(hud.bossInfoBtn)) {
    VisitBoss();
    return true;
  }
  const int dartPrice = DartInfoLogic::CalculateLevelUpCost(battle.当前飞镖等级);
  if (style_.shop == BotStyle::Shop::dart && Clickable(hud.dartInfoBtn)) {
    if (Money() >= dartPrice) {
      VisitDart();
      return true;
    }
  }
  // The cheapest of what is on offer: a ninja's level, the dart, an ultimate (the dart style
  // leaves the dart out here, as it buys it above).
  enum class Kind { ninja, dart, ultimate };
  std::optional<std::tuple<int, Kind, int>> cheapest;
  auto offer = [&cheapest](int price, Kind kind, int which) {
    if (price >= 0 && (!cheapest || price < std::get<0>(*cheapest))) {
      cheapest = std::tuple{price, kind, which};
    }
  };
  for (int position = 0; position < static_cast<int>(hud.arrowList.size()); ++position) {
    if (CardButton(position, "icon")) offer(NinjaPrice(position), Kind::ninja, position);
  }
  if (style_.shop == BotStyle::Shop::cheapest && Clickable(hud.dartInfoBtn)) {
    offer(dartPrice, Kind::dart, 0);
  }
  if (Clickable(hud.bigSkillBtn)) {
    if (const auto ultimate = CheapestUltimate(ultimates_)) {
      offer(ultimate->first, Kind::ultimate, ultimate->second);
    }
  }
  if (!cheapest || Money() < std::get<0>(*cheapest)) return false;
  const auto [price, kind, which] = *cheapest;
  if (kind == Kind::ninja) {
    VisitNinja(which);
  } else if (kind == Kind::dart) {
    VisitDart();
  } else {
    VisitUltimate(which);
  }
  return busy();
}

void PageShopper::VisitNinja(int position) {
  ++ninjaVisits;
  steps_.push_back({[position] { return CardButton(position, "icon"); }});
  const int purchases = random_.Range(1, 4);
  for (int i = 0; i < purchases; ++i) {
    steps_.push_back({[] {
      RoleInfoLogic* page = RoleInfoLogic::InstanceOrNull();
      const bool affordable = page && Money() >= page->data.GetLevelUpCost();
      return affordable ? PageButton<RoleInfoLogic>(&RoleInfoView::levelUpButton) : nullptr;
    }});
  }
  steps_.push_back({[] { return PageButton<RoleInfoLogic>(&RoleInfoView::closeBtn); }});
}

void PageShopper::VisitDart() {
  ++dartVisits;
  steps_.push_back({[] { return Hud() ? IfClickable(Hud()->dartInfoBtn) : nullptr; }});
  steps_.push_back({[] { return PageButton<DartInfoLogic>(&DartInfoView::levelUpButton); }});
  steps_.push_back({[] { return PageButton<DartInfoLogic>(&DartInfoView::closeBtn); }});
}

bool PageShopper::VisitUltimate(int chosen) {
  std::vector<int>& ids = ultimates_;
  RaisableUltimates(ids);
  if (ids.empty()) return false;
  ++ultimateVisits;
  const int id = chosen > 0
                     ? chosen
                     : ids[static_cast<size_t>(random_.Range(0, static_cast<int>(ids.size())))];
  steps_.push_back({[] { return Hud() ? IfClickable(Hud()->bigSkillBtn) : nullptr; }});
  steps_.push_back({[id]() -> engine::Button* {
    BigSkillUILogic* page = BigSkillUILogic::InstanceOrNull();
    if (!page || !page->view || !page->view->contentRoot) return nullptr;
    engine::Transform& items = *page->view->contentRoot;
    if (static_cast<size_t>(id - 1) >= items.childCount()) return nullptr;
    engine::Button* button =
        UIUtil::FindChild<engine::Button>(items.GetChild(static_cast<size_t>(id - 1)), "bg");
    return button && button->IsInteractable() ? button : nullptr;
  }});
  // Coins when they suffice, else the video the page offers in their place.
  steps_.push_back(
      {[videos = style_.videos]() -> engine::Button* {
         BigSkillUILogic* page = BigSkillUILogic::InstanceOrNull();
         if (page && Money() >= page->cost) {
           if (engine::Button* pay = PageButton<BigSkillUILogic>(&BigSkillView::levelUpBtn))
             return pay;
         }
         return videos ? PageButton<BigSkillUILogic>(&BigSkillView::videoBtn) : nullptr;
       },
       kVideoPause});
  steps_.push_back({[] { return PageButton<BigSkillUILogic>(&BigSkillView::closeBtn); }});
  return true;
}

void PageShopper::VisitReroll(int position) {
  ++rerollVisits;
  steps_.push_back({[position] { return CardButton(position, "bg3"); }});
  steps_.push_back(
      {[videos = style_.videos]() -> engine::Button* {
         RevertSkillLogic* page = RevertSkillLogic::InstanceOrNull();
         if (page && Money() >= page->cost) {
           if (engine::Button* pay = PageButton<RevertSkillLogic>(&RevertSkillView::changeBtn)) {
             return pay;
           }
         }
         return videos ? PageButton<RevertSkillLogic>(&RevertSkillView::videoBtn) : nullptr;
       },
       kVideoPause});
  steps_.push_back({[] { return PageButton<RevertSkillLogic>(&RevertSkillView::closeBtn); }});
}

void PageShopper::VisitBoss() {
  ++bossVisits;
  steps_.push_back({[] { return Hud() ? IfClickable(Hud()->bossInfoBtn) : nullptr; }});
  // Plainly or by video, as the whim takes it; a claim moves the page on or closes it.
  if (!style_.videos || random_.Range(0, 100) < 50) {
    steps_.push_back({[] { return PageButton<BossInfoLogic>(&BossInfoView::getBtn); }});
  } else {
    steps_.push_back(
        {[] { return PageButton<BossInfoLogic>(&BossInfoView::videoBtn); }, kVideoPause});
  }
  steps_.push_back({[] { return PageButton<BossInfoLogic>(&BossInfoView::closeBtn); }});
}

void PageShopper::VisitBook() {
  ++bookVisits;
  steps_.push_back({[] { return Hud() ? IfClickable(Hud()->skillBookBtn) : nullptr; }});
  const int entry = random_.Range(0, 9);
  steps_.push_back({[entry]() -> engine::Button* {
    SkillBookUILogic* page = SkillBookUILogic::InstanceOrNull();
    if (!page || !page->view || !page->view->contentRoot) return nullptr;
    engine::Transform& entries = *page->view->contentRoot;
    if (entries.childCount() == 0) return nullptr;
    engine::Button* button = UIUtil::FindChild<engine::Button>(
        entries.GetChild(static_cast<size_t>(entry) % entries.childCount()), "bg");
    return button && button->IsInteractable() ? button : nullptr;
  }});
  steps_.push_back({[] { return PageButton<SkillBookUILogic>(&SkillBookUIView::closeBtn); }});
}

}  // namespace game
