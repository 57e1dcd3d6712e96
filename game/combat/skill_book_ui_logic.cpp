/*
 * Fills the skill book with one entry per table row and lets a tap move the selection frame.
 * OnEnable rebuilds the list and wires the buttons at each showing, while currentSelectID outlives
 * the entries and decides which frame InitContent lights. A tap reaches OnItemClick through the
 * handler wired on the entry's background.
 */
#include "game/combat/skill_book_ui_logic.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/debug_log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/config_number.h"
#include "game/core/game_prefab.h"
#include "game/core/skill_config.h"
#include "game/core/ui_util.h"

namespace game {
namespace {

constexpr auto kClick = AllEnum::音效类型::按钮点击;

// The table's rows in id order, which is the order they were written in (ids count from 1).
std::vector<std::pair<int, const SkillConfig*>> RowsInIdOrder() {
  std::vector<std::pair<int, const SkillConfig*>> rows;
  for (const auto& [key, row] : SkillConfig::AllConfig()) {
    // Ids are compared as numbers, so 10 sorts after 9; as text it would land before 2. A row
    // whose id does not parse is logged and left out of the list.
    if (const std::optional<int> id = ConfigNumber::ToInt(row.id)) {
      rows.emplace_back(*id, &row);
    } else {
      engine::DebugLog::Log("SkillBookUILogic: skill id \"" + key + "\" is not a number");
    }
  }
  std::sort(rows.begin(), rows.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  return rows;
}

// Entries of the list now, without those already on their way out.
template <class Action>
void ForEachEntry(engine::Transform& root, Action action) {
  for (engine::Transform* entry : root.children()) {
    if (!entry->gameObject().destroyed()) action(*entry);
  }
}

}  // namespace

int SkillBookUILogic::CalculateCost(int level) {
  // Level 2 costs 100 x 50 = 5000, and level -1 truncates 0.1 to 0 and costs nothing. Level 8
  // would reach 5,000,000,000, so the limit is applied while the value is still a double, before
  // the cast to int.
  const double cost = std::trunc(std::pow(10.0, level)) * 50.0;
  return static_cast<int>(std::min<double>(cost, std::numeric_limits<int>::max()));
}

void SkillBookUILogic::OnEnable() {
  if (!view) {
    engine::DebugLog::Log("SkillBookUILogic: no view");
    return;
  }
  InitContent();
  if (view->closeBtn) {
    buttons_.Wire(*view->closeBtn, *this, &SkillBookUILogic::ClosePage, kClick);
  }
  if (view->videoBtn) {
    buttons_.Wire(
        *view->videoBtn, [] { UIUtil::ShowNormalTips("即将开放", 0.5f); }, kClick);
  }
}

void SkillBookUILogic::InitContent() {
  if (!view || !view->contentRoot || !view->itemPrefab) {
    engine::DebugLog::Log("SkillBookUILogic::InitContent: the page's view is incomplete");
    return;
  }
  engine::Transform& root = *view->contentRoot;
  // Old entries go first, or each reopening would add the whole list again.
  UIUtil::DestroyChid(root);
  const GamePrefab& prefab = GamePrefab::Instance();
  for (const auto& [id, row] : RowsInIdOrder()) {
    engine::Transform& entry = world().Instantiate(view->itemPrefab, &root).transform();
    entry.SetLocalScale(glm::vec3(1));
    engine::Transform* frame = entry.Find("frame");
    if (frame) frame->gameObject().SetActive(id == currentSelectID);
    if (auto* bg = UIUtil::FindChild<engine::Button>(entry, "bg"); bg && frame) {
      // The handler keeps a Ref and tests it at the tap, so a tap that arrives after the entry is
      // gone does nothing. An entry without a frame gets no handler.
      engine::Ref<engine::Transform> frameRef(frame);
      const int skillId = id;
      buttons_.Wire(
          *bg,
          [this, skillId, frameRef] {
            if (frameRef) OnItemClick(skillId, *frameRef);
          },
          kClick);
    }
    if (auto* name = UIUtil::FindChild<engine::Text>(entry, "name")) name->text = row->name;
    if (auto* stars = UIUtil::FindChild<engine::Image>(entry, "levelImg")) {
      stars->sprite = prefab.SkillLevelImg(ConfigNumber::ToInt(row->star).value_or(1));
    }
  }
}

void SkillBookUILogic::OnItemClick(int id, engine::Transform& frame) {
  if (view && view->contentRoot) {
    // Every frame goes dark before the tapped one is lit; the tapped frame is normally among them,
    // so the reverse order would switch it off again.
    ForEachEntry(*view->contentRoot, [](engine::Transform& entry) {
      if (engine::Transform* other = entry.Find("frame")) other->gameObject().SetActive(false);
    });
  }
  frame.gameObject().SetActive(true);
  currentSelectID = id;
}

void SkillBookUILogic::ClosePage() {
  gameObject().SetActive(false);
}

}  // namespace game
