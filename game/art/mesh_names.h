#pragma once

#include <string>
#include <vector>

namespace game::art {

// The names the builders give their meshes, in one place so that the builders and the list of
// required meshes cannot drift apart.
std::string MonsterMeshName(int kind);
std::string SliceMeshName(int kind, int variant);
// Each map's far scenery and the props beside its floor.
std::string BackdropMeshName(int map);
std::string SidePropsMeshName(int map);
constexpr int kWorldMaps = 4;
// Model variants of a monster's slice; one is shown per flight.
constexpr int kSliceVariants = 3;

// Every mesh the game refers to by name. The mesh baker makes each of them and fails on a name
// it has no generator for.
const std::vector<std::string>& RequiredMeshNames();

}  // namespace game::art
