/*
 * Bakes the game's meshes once into a temporary folder, reads them back from meshes.bin and checks
 * the result by geometry, colour and texture coordinates. The fixture tests look meshes up by name
 * in one shared map and only read it, so their order does not matter. The last test calls the
 * catalog directly and needs no bake.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/render/mesh_file.h"
#include "engine/storage/temp_folder.h"
#include "game/art/bake/bakers.h"
#include "game/art/bake/meshes/mesh_catalog.h"
#include "game/art/mesh_names.h"
#include "game/art/monster_kinds.h"

namespace game::art {
namespace {

// Starts inside out, so the first vertex sets both corners. A mesh without vertices keeps low
// above high and gives a negative size.
struct Bounds {
  glm::vec3 low{1e9f}, high{-1e9f};
  glm::vec3 size() const { return high - low; }
};

Bounds BoundsOf(const engine::Mesh& mesh) {
  Bounds bounds;
  for (const glm::vec3& v : mesh.vertices) {
    bounds.low = glm::min(bounds.low, v);
    bounds.high = glm::max(bounds.high, v);
  }
  return bounds;
}

// One bake shared by the tests: it is the product they check.
class MeshBakeTest : public ::testing::Test {
 protected:
  // The assertions return early on failure, so the map is created only once the file has been
  // baked and read.
  static void SetUpTestSuite() {
    folder_ = new engine::TempFolder;
    std::string error;
    ASSERT_TRUE(BakeMeshes(folder_->path(), &error)) << error;
    std::vector<engine::Mesh> meshes;
    ASSERT_TRUE(engine::ReadMeshFile(folder_->path() / "meshes.bin", meshes, &error)) << error;
    baked_ = new std::map<std::string, engine::Mesh>;
    // The map's key is built before its value, so the name is copied out before the mesh is moved.
    // If two meshes shared a name, the first would stay.
    for (engine::Mesh& mesh : meshes) baked_->emplace(mesh.name(), std::move(mesh));
  }
  static void TearDownTestSuite() {
    delete baked_;
    delete folder_;
  }

  // Throws for an unknown name, which fails the test, where operator[] would quietly add an entry.
  static const engine::Mesh& Baked(const std::string& name) { return baked_->at(name); }

  // Static because GoogleTest makes a new fixture object for each test, while the bake has to
  // outlive them all.
  static engine::TempFolder* folder_;
  static std::map<std::string, engine::Mesh>* baked_;
};
engine::TempFolder* MeshBakeTest::folder_ = nullptr;
std::map<std::string, engine::Mesh>* MeshBakeTest::baked_ = nullptr;

TEST_F(MeshBakeTest, EveryRequiredMeshIsBakedWhole) {
  for (const std::string& name : RequiredMeshNames()) {
    ASSERT_TRUE(baked_->count(name)) << "mesh " << name << " is not in meshes.bin";
    const engine::Mesh& mesh = Baked(name);
    EXPECT_FALSE(mesh.empty()) << name;
    EXPECT_EQ(mesh.colors.size(), mesh.vertices.size()) << name;
    EXPECT_LE(mesh.triangles.size() / 3, 650u)
        << name << ": too many triangles for a software rasteriser";
    // Flat shading: each triangle's normal is its face's, pointing the way its winding does.
    for (size_t t = 0; t < mesh.triangles.size(); t += 3) {
      const glm::vec3& a = mesh.vertices[mesh.triangles[t]];
      // The order of the cross product follows the winding, so swapping two corners flips the face
      // normal and fails the dot check below. A triangle with no area gives NaN here, and that
      // fails the check too.
      const glm::vec3 face = glm::normalize(glm::cross(mesh.vertices[mesh.triangles[t + 1]] - a,
                                                       mesh.vertices[mesh.triangles[t + 2]] - a));
      for (int k = 0; k < 3; ++k) {
        const glm::vec3& normal = mesh.normals[mesh.triangles[t + k]];
        ASSERT_NEAR(glm::length(normal), 1, 1e-4) << name << " triangle " << t / 3;
        // A dot of 0.999 allows about 2.5 degrees between the stored normal and the face.
        ASSERT_GT(glm::dot(normal, face), 0.999f) << name << " triangle " << t / 3;
      }
    }
  }
}

// A creature turned inside out would show mostly faces pointing at its middle.
TEST_F(MeshBakeTest, CreaturesFaceOutward) {
  for (int kind = 0; kind < kMonsterKinds; ++kind) {
    const engine::Mesh& mesh = Baked(MonsterMeshName(kind));
    const Bounds bounds = BoundsOf(mesh);
    const glm::vec3 middle = (bounds.low + bounds.high) / 2.0f;
    int outward = 0;
    for (size_t t = 0; t < mesh.triangles.size(); t += 3) {
      const glm::vec3 centre =
          (mesh.vertices[mesh.triangles[t]] + mesh.vertices[mesh.triangles[t + 1]] +
           mesh.vertices[mesh.triangles[t + 2]]) /
          3.0f;
      // Each triangle casts one vote whatever its area, and a face edge-on to the middle votes
      // inward. Single inward faces, as in folds or between limbs, are therefore accepted as long
      // as outward ones outnumber them. One corner's normal is enough because the shading is flat.
      outward += glm::dot(mesh.normals[mesh.triangles[t]], centre - middle) > 0 ? 1 : -1;
    }
    EXPECT_GT(outward, 0) << "monster " << kind;
  }
}

TEST_F(MeshBakeTest, MonstersFitTheirCollidersAndBossesTowerOverThem) {
  float tallestMonster = 0;
  for (int kind = 0; kind < kMonsterKinds; ++kind) {
    const Bounds bounds = BoundsOf(Baked(MonsterMeshName(kind)));
    // Bosses are drawn twice as large as they are made.
    const glm::vec3 size = bounds.size() * (IsBossKind(kind) ? 2.0f : 1.0f);
    // With these radii a drawn monster must be 1.2 to 2.88 high and at most 3.84 wide, a boss 2.2
    // to 5.28 high and at most 7.04 wide.
    const float radius = IsBossKind(kind) ? 2.2f : 1.2f;
    // Standing on the floor or, for the flyers, hovering just above it.
    EXPECT_GE(bounds.low.y, -0.2f) << "monster " << kind;
    // The gap under a boss doubles with its scale, so its mesh may start no higher than 0.35.
    EXPECT_LE(bounds.low.y * (IsBossKind(kind) ? 2.0f : 1.0f), 0.7f) << "monster " << kind;
    // Wings and claws may reach past the sphere, the body not much.
    EXPECT_LE(std::max(size.x, size.z), radius * 3.2f) << "monster " << kind;
    EXPECT_LE(size.y, radius * 2.4f) << "monster " << kind;
    EXPECT_GE(size.y, radius) << "monster " << kind;
    if (!IsBossKind(kind)) tallestMonster = std::max(tallestMonster, size.y);
  }
  // A second pass, because the tallest monster is known only after every kind has been measured.
  // If that were 2.0, a boss would have to stand over 2.8 as drawn, or 1.4 as modelled.
  for (int kind = 0; kind < kMonsterKinds; ++kind) {
    if (!IsBossKind(kind)) continue;
    EXPECT_GT(BoundsOf(Baked(MonsterMeshName(kind))).size().y * 2, tallestMonster * 1.4f)
        << "boss " << kind;
  }
}

// The rank material colours the first run, so that run must be grey to keep the rank's hue.
TEST_F(MeshBakeTest, NinjaClothesTakeTheRankColour) {
  for (const char* name : {"ninja_body", "ninja_head"}) {
    const engine::Mesh& mesh = Baked(name);
    ASSERT_EQ(mesh.submeshes.size(), 2u) << name;
    EXPECT_EQ(mesh.submeshes[0].firstIndex, 0u);
    // The two runs must meet without a gap and end at the last index, so every triangle belongs to
    // exactly one of them.
    EXPECT_EQ(mesh.submeshes[1].firstIndex, mesh.submeshes[0].indexCount);
    EXPECT_EQ(mesh.submeshes[1].firstIndex + mesh.submeshes[1].indexCount, mesh.triangles.size());
    bool coloured = false;
    for (uint32_t i = 0; i < mesh.triangles.size(); ++i) {
      // Colours are looked up through the index, so a vertex used by both runs has to be grey as
      // well.
      const glm::u8vec4 c = mesh.colors[mesh.triangles[i]];
      const bool grey = c.x == c.y && c.y == c.z;
      if (i < mesh.submeshes[0].indexCount) {
        ASSERT_TRUE(grey) << name << " index " << i;
      } else {
        coloured = coloured || !grey;
      }
    }
    EXPECT_TRUE(coloured) << name << ": the skin and mask keep their own colours";
  }
}

TEST_F(MeshBakeTest, TexturedMeshesSpanTheirPicture) {
  for (const char* name : {"floor", "floor_tile", "wind", "target_ring"}) {
    const engine::Mesh& mesh = Baked(name);
    ASSERT_EQ(mesh.uvs.size(), mesh.vertices.size()) << name;
    // Ordering by u + v puts the picture's (0, 0) corner first and its (1, 1) corner last, so one
    // pass finds both ends.
    const auto [low, high] =
        std::minmax_element(mesh.uvs.begin(), mesh.uvs.end(),
                            [](glm::vec2 a, glm::vec2 b) { return a.x + a.y < b.x + b.y; });
    EXPECT_EQ(*low, glm::vec2(0, 0)) << name;
    EXPECT_EQ(*high, glm::vec2(1, 1)) << name;
    for (const glm::vec3& normal : mesh.normals) ASSERT_GT(normal.y, 0.99f) << name << " faces up";
  }
  // The floor ahead and the tile behind meet where the floor snaps back 50 units; ahead it runs
  // on into the fog.
  EXPECT_FLOAT_EQ(BoundsOf(Baked("floor")).size().z, 135);
  EXPECT_FLOAT_EQ(BoundsOf(Baked("floor_tile")).size().z, 50);
}

TEST(MeshCatalogTest, AMissingGeneratorFailsTheBake) {
  std::vector<engine::Mesh> meshes;
  std::string error;
  // The second call below shows that coin can be made, so the unknown name alone fails this one,
  // and the output stays empty rather than half filled.
  EXPECT_FALSE(MakeMeshes({"coin", "monster_99"}, meshes, &error));
  EXPECT_EQ(error, "mesh monster_99: no generator makes it");
  EXPECT_TRUE(meshes.empty());
  ASSERT_TRUE(MakeMeshes({"coin", "slice_4_2"}, meshes, &error)) << error;
  ASSERT_EQ(meshes.size(), 2u);
  // Meshes come out in the order their names were asked for.
  EXPECT_EQ(meshes[1].name(), "slice_4_2");
}

}  // namespace
}  // namespace game::art
