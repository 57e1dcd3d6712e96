#pragma once

namespace engine {
class Transform;
class World;
}  // namespace engine

namespace game {

// A top-level screen canvas stretched over the whole screen; higher sort orders draw (and take
// pointers) above lower ones.
engine::Transform* BuildScreenCanvas(engine::World& world, const char* name, int sortingOrder);

}  // namespace game
