/*
 * Checks what mesh, trail and line renderers hold and report, with nothing drawn. A trail gathers
 * points from its object's position as frames pass, while meshes and lines keep what the caller
 * sets. Reading a trail or line point that does not exist gives zero and logs a line, which the
 * tests count with a log capture.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/trail_renderer.h"
#include "engine/scene/world.h"
#include "tests/engine/storage/log_capture.h"

namespace engine {
namespace {

TEST(MeshRendererTest, SlotsAndVisibility) {
  Engine engine;
  GameObject& ninja = engine.world().CreateObject("ninja");
  MeshRenderer& body = ninja.AddComponent<MeshRenderer>();
  const auto red = std::make_shared<Material>("red");
  const auto gold = std::make_shared<Material>("gold");

  // Slot 0 is the material field itself, so the count starts at 1 even while that field is null.
  EXPECT_EQ(body.materialCount(), 1u);
  EXPECT_FALSE(body.visible()) << "no mesh, no material";
  body.mesh = std::make_shared<Mesh>("body");
  body.material = red;
  EXPECT_TRUE(body.visible());

  body.SetMaterial(2, red);
  EXPECT_EQ(body.materialCount(), 3u);
  EXPECT_EQ(body.GetMaterial(1), nullptr) << "the slot in between is empty";
  EXPECT_EQ(body.GetMaterial(2), red);
  EXPECT_EQ(body.GetMaterial(7), nullptr);
  body.SetAllMaterials(gold);
  for (size_t slot = 0; slot < 3; ++slot) EXPECT_EQ(body.GetMaterial(slot), gold) << slot;
  EXPECT_EQ(body.material, gold);

  body.SetEnabled(false);
  EXPECT_FALSE(body.visible());
  body.SetEnabled(true);
  ninja.SetActive(false);
  EXPECT_FALSE(body.visible());
}

class TrailRendererTest : public ::testing::Test {
 protected:
  // The object moves first, so the trail meets the new position in this same frame.
  void MoveAndFrame(const glm::vec3& position) {
    coin.transform().SetPosition(position);
    engine.Frame(1.0 / 60);
  }

  Engine engine;
  GameObject& coin = engine.world().CreateObject("coin");
  TrailRenderer& trail = coin.AddComponent<TrailRenderer>();
};

TEST_F(TrailRendererTest, FollowsTheObjectAndForgetsOldPoints) {
  trail.time = 0.1f;  // six frames
  for (int i = 0; i < 4; ++i) MoveAndFrame({0, 0, i * 1.0f});
  MoveAndFrame({0, 0, 3.05f});  // too close to lay a point
  ASSERT_EQ(trail.positionCount(), 4u);
  EXPECT_EQ(trail.GetPosition(0), glm::vec3(0, 0, 0));
  EXPECT_EQ(trail.GetPosition(3), glm::vec3(0, 0, 3));
  for (int i = 4; i < 10; ++i) MoveAndFrame({0, 0, i * 1.0f});
  // The fifth frame laid no point, so 4 to 9 come from frames 6 to 11. Point 3, from frame 4, is
  // seven frames old by then.
  ASSERT_EQ(trail.positionCount(), 6u) << "points older than the trail time are gone";
  EXPECT_EQ(trail.GetPosition(0), glm::vec3(0, 0, 4));

  trail.emitting = false;
  for (int i = 0; i < 3; ++i) MoveAndFrame({5, 0, 0});
  // Three more frames drop the points at 4, 5 and 6 and leave 7, 8 and 9.
  EXPECT_EQ(trail.positionCount(), 3u) << "no new points while not emitting";
  trail.Clear();
  EXPECT_EQ(trail.positionCount(), 0u);
}

TEST_F(TrailRendererTest, ReturningToThePoolClearsTheTrail) {
  for (int i = 0; i < 3; ++i) MoveAndFrame({i * 1.0f, 0, 0});
  coin.SetActive(false);
  coin.SetActive(true);
  MoveAndFrame({40, 0, 0});
  ASSERT_EQ(trail.positionCount(), 1u) << "no streak from the last place it was used";
  EXPECT_EQ(trail.GetPosition(0), glm::vec3(40, 0, 0));
  testing::LogCapture log;
  EXPECT_EQ(trail.GetPosition(1), glm::vec3(0));
  EXPECT_EQ(log.lines().size(), 1u);
}

// A pool of trails made ahead: bringing them all into play moves no list.
TEST(TrailRendererPoolTest, PooledTrailsComingIntoPlayFindTheirRoomMade) {
  Engine engine;
  std::vector<GameObject*> darts;
  for (int i = 0; i < 40; ++i) {
    GameObject& dart = engine.world().CreateObject("dart");
    // Switched off before the trail is added, so the trail does not come into play during the
    // setup.
    dart.SetActive(false);
    dart.AddComponent<TrailRenderer>();
    darts.push_back(&dart);
  }
  // Taken while no trail is in play. Contiguous storage moves when it outgrows its room, so the
  // same address after 40 activations shows that the room was there beforehand.
  const TrailRenderer* const* list = engine.trailRenderers().inPlay().data();
  for (GameObject* dart : darts) dart->SetActive(true);
  EXPECT_EQ(engine.trailRenderers().inPlay().size(), darts.size());
  EXPECT_EQ(engine.trailRenderers().inPlay().data(), list);
}

TEST(LineRendererTest, PointsWidthsAndColours) {
  Engine engine;
  GameObject& aim = engine.world().CreateObject("aim");
  aim.transform().SetPosition({1, 0, -9});
  LineRenderer& line = aim.AddComponent<LineRenderer>();
  line.SetPositionCount(2);
  line.SetPosition(1, {0, 0, 10});
  {
    testing::LogCapture log;
    // Index 2 is just past the last of two points: the write is dropped with a log line and does
    // not lengthen the line.
    line.SetPosition(2, {9, 9, 9});
    EXPECT_EQ(line.GetPosition(5), glm::vec3(0));
    EXPECT_EQ(log.lines().size(), 2u);
  }
  EXPECT_EQ(line.positionCount(), 2u);
  EXPECT_EQ(line.GetWorldPosition(1), glm::vec3(0, 0, 10));
  line.useWorldSpace = false;
  // The local point (0, 0, 10) is added to the object's place (1, 0, -9).
  EXPECT_EQ(line.GetWorldPosition(1), glm::vec3(1, 0, 1));

  line.startWidth = 1;
  line.endWidth = 0;
  line.endColor = {1, 0, 0, 0};
  // The width runs evenly from 1 to 0, so a quarter of the way gives 0.75. Positions outside 0 to
  // 1 take the nearer end's width.
  EXPECT_FLOAT_EQ(line.WidthAt(0.25f), 0.75f);
  EXPECT_FLOAT_EQ(line.WidthAt(-3), 1);
  EXPECT_FLOAT_EQ(line.WidthAt(3), 0);
  // Rests on the start colour being opaque white by default: halfway to (1, 0, 0, 0) halves green,
  // blue and alpha.
  EXPECT_EQ(line.ColorAt(0.5f), glm::vec4(1, 0.5f, 0.5f, 0.5f));
}

}  // namespace
}  // namespace engine
