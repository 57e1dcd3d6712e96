#pragma once

#include "game/ui/level_up_page_view.h"

namespace game {

// The dart upgrade page's widgets.
class DartInfoView : public LevelUpPageView {};

}  // namespace game
