/*
 * Fills a MeshBuilder with primitives and checks the finished mesh: which way its faces look, how
 * runs split its indices, and how colours are scaled and blended. The mesh tests add their shapes
 * first and then move the builder into Build, which ends its use. Outwardness is judged by
 * geometry: a face's stored normal is compared with the direction from a point inside the shape.
 */
#include "game/art/bake/meshes/mesh_builder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <glm/geometric.hpp>

namespace game::art {
namespace {

const Rgba kRed{255, 0, 0, 255};

// Every face of a closed primitive points away from its inside, whatever the placing: a
// mirrored (negative) scale and a turn included, since they flip or move the windings.
TEST(MeshBuilderTest, ClosedPrimitivesFaceOutward) {
  // One negative factor makes the product of the scales negative (-1.5 * 0.8 * 1.2 = -1.44), so
  // the shape is mirrored; two would cancel out into a turn.
  const Place place{{1, 2, 3}, {-1.5f, 0.8f, 1.2f}, {30, 45, 10}};
  const struct {
    const char* what;
    std::function<void(MeshBuilder&)> add;
    // The inside point nearest a face, in the primitive's unit space.
    std::function<glm::vec3(glm::vec3)> inside;
  } cases[] = {
      {"box", [&](MeshBuilder& m) { m.Box(place, Solid(kRed)); },
       [](glm::vec3) { return glm::vec3(0); }},
      {"sphere", [&](MeshBuilder& m) { m.Sphere(place, 7, 5, Solid(kRed)); },
       [](glm::vec3) { return glm::vec3(0); }},
      {"cylinder", [&](MeshBuilder& m) { m.Cylinder(place, 6, Solid(kRed), 0.5f); },
       [](glm::vec3) { return glm::vec3(0); }},
      {"capsule", [&](MeshBuilder& m) { m.Capsule(place, 1.0f, 6, 5, Solid(kRed)); },
       [](glm::vec3 p) { return glm::vec3(0, glm::clamp(p.y, -0.5f, 0.5f), 0); }},
      {"lathe with an underside",
       [&](MeshBuilder& m) {
         // The radius widens from 0.3 to 1.0 between heights 0.5 and 0.6, so those faces look
         // down. Measured from the origin they would seem to face inward, so the inside point
         // follows the face's height.
         m.Lathe(place, {{0.3f, 0}, {0.3f, 0.5f}, {1.0f, 0.6f}, {0.6f, 1.0f}, {0, 1.1f}}, 8,
                 Solid(kRed));
       },
       [](glm::vec3 p) { return glm::vec3(0, glm::clamp(p.y, 0.25f, 0.75f), 0); }},
      {"star extrusion",
       [&](MeshBuilder& m) {
         m.Extrusion(place,
                     {{0.5f, 0},
                      {0.1f, 0.1f},
                      {0, 0.5f},
                      {-0.1f, 0.1f},
                      {-0.5f, 0},
                      {-0.1f, -0.1f},
                      {0, -0.5f},
                      {0.1f, -0.1f}},
                     Solid(kRed), Solid(kRed));
       },
       [](glm::vec3 p) { return glm::vec3(0, p.y * 0.5f, 0); }},
  };
  // Undoes the placing in reverse order: the move, then the turn, then the scale.
  const auto toUnit = [&place](glm::vec3 world) {
    // Quaternion products act from right to left: x turns first, then y, then z.
    const glm::quat turn = glm::angleAxis(glm::radians(place.turn.z), glm::vec3(0, 0, 1)) *
                           glm::angleAxis(glm::radians(place.turn.y), glm::vec3(0, 1, 0)) *
                           glm::angleAxis(glm::radians(place.turn.x), glm::vec3(1, 0, 0));
    return (glm::inverse(turn) * (world - place.at)) / place.size;
  };
  const auto toWorld = [&place](glm::vec3 unit) {
    const glm::quat turn = glm::angleAxis(glm::radians(place.turn.z), glm::vec3(0, 0, 1)) *
                           glm::angleAxis(glm::radians(place.turn.y), glm::vec3(0, 1, 0)) *
                           glm::angleAxis(glm::radians(place.turn.x), glm::vec3(1, 0, 0));
    return place.at + turn * (unit * place.size);
  };
  for (const auto& c : cases) {
    MeshBuilder builder(c.what);
    c.add(builder);
    const engine::Mesh mesh = std::move(builder).Build();
    ASSERT_FALSE(mesh.empty()) << c.what;
    EXPECT_TRUE(mesh.submeshes.empty()) << c.what << ": one run needs no list";
    EXPECT_TRUE(mesh.uvs.empty()) << c.what;
    // Corners are read at t itself, not through the index list, which relies on unshared vertices
    // stored in triangle order.
    for (size_t t = 0; t < mesh.triangles.size(); t += 3) {
      const glm::vec3 centre =
          (mesh.vertices[t] + mesh.vertices[t + 1] + mesh.vertices[t + 2]) / 3.0f;
      const glm::vec3 inside = toWorld(c.inside(toUnit(centre)));
      // The comparison is strict, so a zero or NaN normal fails too.
      ASSERT_GT(glm::dot(mesh.normals[t], centre - inside), 0) << c.what << " face " << t / 3;
      ASSERT_EQ(mesh.colors[t], kRed);
    }
  }
}

TEST(MeshBuilderTest, RunsSplitTheTrianglesInOrder) {
  MeshBuilder builder("two runs");
  builder.Box({}, Solid(kRed));
  builder.NextRun();
  builder.Sphere({}, 4, 3, Solid(kRed));
  const engine::Mesh mesh = std::move(builder).Build();
  ASSERT_EQ(mesh.submeshes.size(), 2u);
  EXPECT_EQ(mesh.submeshes[0].firstIndex, 0u);
  // A box has 6 sides of 2 triangles, hence 36 indices; the second run starts right there.
  EXPECT_EQ(mesh.submeshes[0].indexCount, 36u);
  EXPECT_EQ(mesh.submeshes[1].firstIndex, 36u);
  EXPECT_EQ(mesh.submeshes[1].firstIndex + mesh.submeshes[1].indexCount, mesh.triangles.size());
}

TEST(MeshBuilderTest, ShadesStayInRange) {
  EXPECT_EQ(Shade({200, 100, 0, 7}, 2), Rgba(255, 255, 255, 7));
  EXPECT_EQ(Shade({200, 100, 0, 7}, 0.5f), Rgba(100, 50, 0, 7));
  // Above 1 a shade moves towards white: 200 + (255 - 200) * 0.5 = 227.5, stored as 228.
  EXPECT_EQ(Shade({200, 100, 0, 7}, 1.5f), Rgba(228, 178, 128, 7));
  // Mix blends alpha too, while Shade keeps it: halfway from 255 to 55 is 155.
  EXPECT_EQ(Mix({0, 100, 200, 255}, {100, 100, 0, 55}, 0.5f), Rgba(50, 100, 100, 155));
}

}  // namespace
}  // namespace game::art
