#pragma once

#include <string>

namespace engine {
class BakedArt;
class World;
}  // namespace engine

namespace game {

// The first picture or mesh that the built scene asks for and the baked art lacks ("picture
// startBtn", "mesh monster_3"), or "" when every one is there. Walks every image, mesh
// renderer, material and particle emitter of the world, inactive ones included, and the
// registry's picture and material lists, so a bad bake stops the start instead of drawing holes.
std::string MissingArtName(const engine::World& world, const engine::BakedArt& art);

}  // namespace game
