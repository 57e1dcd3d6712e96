#pragma once

namespace engine {
class Transform;
class World;
}  // namespace engine

namespace game {

class GameUIView;

// The end-of-level page under the HUD's root: a dim backdrop that takes every press, a panel
// with the result's ribbon, title and emblem, and the next button standing on the panel, clear
// of the power bar below it.
void BuildResultPage(engine::World& world, engine::Transform& root, GameUIView& view);

}  // namespace game
