#pragma once

#include "game/ui/level_up_page_view.h"

namespace game {

// The ninja page's widgets. Its groups also have a "qualityText" child; the page's code writes
// neither the slider nor the progress text.
class RoleInfoView : public LevelUpPageView {};

}  // namespace game
