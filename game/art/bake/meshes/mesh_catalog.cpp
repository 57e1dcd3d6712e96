/*
 * Pairs mesh names with the functions that shape them and makes the meshes a caller asks for by
 * name. The table is filled once, from fixed entries and then loops over monster kinds, maps and
 * slice variants. No mesh is shaped while it fills: a generator runs only when a requested name
 * matches its entry, and its result is checked before the next name is taken.
 */
#include "game/art/bake/meshes/mesh_catalog.h"

#include <algorithm>

#include "game/art/bake/meshes/breakable_meshes.h"
#include "game/art/bake/meshes/dart_meshes.h"
#include "game/art/bake/meshes/floor_meshes.h"
#include "game/art/bake/meshes/monster_meshes.h"
#include "game/art/bake/meshes/ninja_meshes.h"
#include "game/art/bake/meshes/pickup_meshes.h"
#include "game/art/bake/meshes/world_meshes.h"
#include "game/art/mesh_names.h"
#include "game/art/monster_kinds.h"

namespace game::art {
namespace {

std::vector<MeshRecipe> CollectRecipes() {
  std::vector<MeshRecipe> recipes = {
      {"ninja_body", MakeNinjaBody},
      {"ninja_head", MakeNinjaHead},
      {"dart_blade", MakeDartBlade},
      {"big_dart_blade", MakeBigDartBlade},
      {"jar", MakeJar},
      {"jar_broken", MakeBrokenJar},
      {"bomb", MakeBomb},
      {"coin", MakeCoin},
      {"floor", MakeFloor},
      {"floor_tile", MakeFloorTile},
      {"wind", MakeWind},
      {"target_ring", MakeTargetRing},
  };
  for (int kind = 0; kind < kMonsterKinds; ++kind) {
    // The number is captured by value because the generator runs long after this loop variable is
    // gone.
    recipes.push_back({MonsterMeshName(kind), [kind] { return MakeMonsterMesh(kind); }});
  }
  for (int map = 0; map < kWorldMaps; ++map) {
    recipes.push_back({BackdropMeshName(map), [map] { return MakeBackdrop(map); }});
    recipes.push_back({SidePropsMeshName(map), [map] { return MakeSideProps(map); }});
  }
  for (int kind = 0; kind < kMonsterKinds; ++kind) {
    for (int variant = 0; variant < kSliceVariants; ++variant) {
      recipes.push_back(
          {SliceMeshName(kind, variant), [kind, variant] { return MakeSlice(kind, variant); }});
    }
  }
  return recipes;
}

}  // namespace

const std::vector<MeshRecipe>& MeshRecipes() {
  static const std::vector<MeshRecipe> recipes = CollectRecipes();
  return recipes;
}

// All or nothing: `meshes` is replaced only on success, in the order of `names`, and keeps its old
// content on failure. A name given twice is made twice; `error` may be null.
bool MakeMeshes(const std::vector<std::string>& names, std::vector<engine::Mesh>& meshes,
                std::string* error) {
  const std::vector<MeshRecipe>& recipes = MeshRecipes();
  std::vector<engine::Mesh> made;
  for (const std::string& name : names) {
    const auto recipe = std::find_if(recipes.begin(), recipes.end(),
                                     [&name](const MeshRecipe& r) { return r.name == name; });
    if (recipe == recipes.end()) {
      if (error) *error = "mesh " + name + ": no generator makes it";
      return false;
    }
    made.push_back(recipe->make());
    // Generators name their own meshes, so the two can drift apart: an entry "jar" whose mesh says
    // "jar_broken" stops here.
    if (made.back().name() != name) {
      if (error) *error = "mesh " + name + ": its generator names it " + made.back().name();
      return false;
    }
    if (made.back().empty()) {
      if (error) *error = "mesh " + name + ": its generator shapes nothing";
      return false;
    }
  }
  meshes = std::move(made);
  return true;
}

}  // namespace game::art
