#pragma once

#include "engine/scene/component.h"

namespace game {

// A marker type for dart objects; it carries nothing.
class DartBase : public engine::Component {};

}  // namespace game
