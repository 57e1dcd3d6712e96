/*
 * Builds mesh names from kind, variant and map numbers, and collects the required list through the
 * same functions, so numbered entries match the names callers ask for.
 */
#include "game/art/mesh_names.h"

#include "game/art/monster_kinds.h"

namespace game::art {
namespace {

// With 20 kinds, 4 maps and 3 slice variants this gives 12 + 20 + 8 + 60 = 100 names.
std::vector<std::string> CollectNames() {
  std::vector<std::string> names = {"ninja_body", "ninja_head", "dart_blade", "big_dart_blade",
                                    "jar",        "jar_broken", "bomb",       "coin",
                                    "floor",      "floor_tile", "wind",       "target_ring"};
  for (int kind = 0; kind < kMonsterKinds; ++kind) names.push_back(MonsterMeshName(kind));
  for (int map = 0; map < kWorldMaps; ++map) {
    names.push_back(BackdropMeshName(map));
    names.push_back(SidePropsMeshName(map));
  }
  for (int kind = 0; kind < kMonsterKinds; ++kind) {
    for (int variant = 0; variant < kSliceVariants; ++variant) {
      names.push_back(SliceMeshName(kind, variant));
    }
  }
  return names;
}

}  // namespace

std::string MonsterMeshName(int kind) {
  return "monster_" + std::to_string(kind);
}

std::string SliceMeshName(int kind, int variant) {
  return "slice_" + std::to_string(kind) + "_" + std::to_string(variant);
}

std::string BackdropMeshName(int map) {
  return "backdrop_" + std::to_string(map);
}

std::string SidePropsMeshName(int map) {
  return "side_props_" + std::to_string(map);
}

const std::vector<std::string>& RequiredMeshNames() {
  // Built on the first call and kept until the program ends, so callers may hold the reference.
  static const std::vector<std::string> names = CollectNames();
  return names;
}

}  // namespace game::art
