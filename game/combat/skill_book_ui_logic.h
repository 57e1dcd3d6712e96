#pragma once

#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "game/combat/skill_book_ui_view.h"
#include "game/core/button_wiring.h"
#include "game/core/mono_singleton.h"

namespace game {

// The skill book: every ninja skill with its name and star rating, and a selection that
// follows the player's tap. It sells nothing yet.
class SkillBookUILogic : public MonoSingleton<SkillBookUILogic> {
 public:
  engine::Ref<SkillBookUIView> view;
  // Kept while the scene lives, so a reopened book shows the same selection.
  int currentSelectID = 1;

  // Fills the list and registers the buttons each time the page is shown.
  void OnEnable() override;

  void InitContent();
  void OnItemClick(int id, engine::Transform& frame);
  void ClosePage();
  // trunc(10^level) x 50, saturating at the int range.
  static int CalculateCost(int level);

 private:
  ButtonWiring buttons_;
};

}  // namespace game
