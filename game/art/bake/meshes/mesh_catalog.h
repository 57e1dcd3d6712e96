#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/render/mesh.h"

namespace game::art {

// One generator of a named mesh.
struct MeshRecipe {
  std::string name;
  std::function<engine::Mesh()> make;
};

// Every mesh generator of the game.
const std::vector<MeshRecipe>& MeshRecipes();

// Makes each named mesh; false with "mesh <name>: no generator makes it" for the first name no
// recipe makes.
bool MakeMeshes(const std::vector<std::string>& names, std::vector<engine::Mesh>& meshes,
                std::string* error);

}  // namespace game::art
