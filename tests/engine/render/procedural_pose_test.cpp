/*
 * Checks the offsets that animate an object only as it is drawn, chosen by the name of its
 * animator's state and by how far that state has run. Some tests ask for an offset from hand-made
 * state values, others for the drawing matrix of objects in a world. An animated parent must carry
 * its child along, while the transforms themselves stay as they were.
 */
#include "engine/render/procedural_pose.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/engine.h"
#include "engine/render/animator.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

// glm stores a matrix by columns, so the fourth column holds the translation; its w is dropped.
glm::vec3 Moved(const glm::mat4& matrix) {
  return glm::vec3(matrix[3]);
}

TEST(ProceduralPoseTest, ObjectsWithoutAnAnimatorOrInAnotherStateAreDrawnWhereTheyAre) {
  Engine engine;
  GameObject& coin = engine.world().CreateObject("coin");
  coin.transform().SetPosition({1, 2, 3});
  EXPECT_EQ(ProceduralPose::DrawMatrix(coin), coin.transform().localToWorldMatrix());

  Animator& animator = coin.AddComponent<Animator>();
  animator.AddState("Idle", 1, true);
  // Lets the state run on, so the equal matrix below is not merely that of a state at its start.
  engine.Advance(0.3);
  EXPECT_EQ(ProceduralPose::DrawMatrix(coin), coin.transform().localToWorldMatrix());
  EXPECT_TRUE(ProceduralPose::ForState({"Walk", 1, true, 0.3f}).IsIdentity());
}

TEST(ProceduralPoseTest, RunBobsAndSwaysOverEachPass) {
  float highest = 0;
  for (float t = 0; t < 2; t += 0.05f) {
    const PoseOffset pose = ProceduralPose::ForState({"Run", 0.8f, true, t});
    EXPECT_GE(pose.translation.y, 0) << "never sinks into the floor, at " << t;
    highest = std::max(highest, pose.translation.y);
  }
  // Rules out a pose that stays flat throughout, which would pass the check in the loop.
  EXPECT_GT(highest, 0.05f);
  EXPECT_TRUE(ProceduralPose::ForState({"Run", 0.8f, true, 0}).IsIdentity());
  EXPECT_NE(ProceduralPose::ForState({"Run", 0.8f, true, 0.25f}).rotationDegrees.z, 0);
}

TEST(ProceduralPoseTest, HitFlinchesBackAndSquashesThenSettles) {
  const PoseOffset peak = ProceduralPose::ForState({"Hit", 0.3f, false, 0.25f});
  EXPECT_LT(peak.translation.z, 0) << "back, away from where it faces";
  EXPECT_LT(peak.scale.y, 1);
  EXPECT_GT(peak.scale.x, 1);
  EXPECT_TRUE(ProceduralPose::ForState({"Hit", 0.3f, false, 1}).IsIdentity());
  const PoseOffset boom = ProceduralPose::ForState({"Boom", 0.6f, false, 0.5f});
  EXPECT_GT(boom.scale.x, 1.3f);
}

TEST(ProceduralPoseTest, AChildMovesWithItsAnimatorsObjectAndTheSceneIsUntouched) {
  Engine engine;
  GameObject& monster = engine.world().CreateObject("monster");
  GameObject& head = engine.world().CreateObject("head");
  head.transform().SetParent(&monster.transform(), false);
  head.transform().SetLocalPosition({0, 1, 0});
  monster.transform().SetPosition({5, 0, 0});
  monster.transform().SetLocalScale({2, 2, 2});
  Animator& animator = monster.AddComponent<Animator>();
  animator.AddState("Run", 0.8f, true);
  engine.Advance(0.2);  // a quarter pass: the top of a bob
  // The head has no animator of its own, so the search has to reach its parent's.
  ASSERT_EQ(ProceduralPose::AnimatorOf(head), &animator);

  const PoseOffset pose = ProceduralPose::ForState(animator.GetCurrentAnimatorStateInfo());
  ASSERT_GT(pose.translation.y, 0);
  const glm::vec3 bodyDrawn = Moved(ProceduralPose::DrawMatrix(monster));
  const glm::vec3 headDrawn = Moved(ProceduralPose::DrawMatrix(head));
  // The bob is in the monster's own units, so its scale doubles it; the head rides along.
  EXPECT_NEAR(bodyDrawn.y, 2 * pose.translation.y, 1e-4);
  // The head rests at world height 2, one unit doubled by the monster's scale, and the bob is
  // doubled too. Asking only for more than the undoubled bob leaves room for a tilt or squash in
  // the pose.
  EXPECT_GT(headDrawn.y, head.transform().position().y + pose.translation.y);
  EXPECT_EQ(monster.transform().position(), glm::vec3(5, 0, 0)) << "drawing moved nothing";
  EXPECT_EQ(head.transform().position(), glm::vec3(5, 2, 0));
}

}  // namespace
}  // namespace engine
