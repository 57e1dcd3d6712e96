#include "engine/scene/transform.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

struct WorldPlacement {
  glm::vec3 position;
  glm::quat rotation;
  glm::vec3 scale;
  glm::mat4 matrix;
};

WorldPlacement Read(const Transform& t) {
  return {t.position(), t.rotation(), t.lossyScale(), t.localToWorldMatrix()};
}

void ExpectSame(const WorldPlacement& actual, const WorldPlacement& expected,
                const std::string& what) {
  // Exact: a cached value must be the very number a fresh computation gives.
  EXPECT_TRUE(actual.position == expected.position) << what << ": position";
  EXPECT_TRUE(actual.rotation == expected.rotation) << what << ": rotation";
  EXPECT_TRUE(actual.scale == expected.scale) << what << ": scale";
  EXPECT_TRUE(actual.matrix == expected.matrix) << what << ": matrix";
}

class TransformTest : public ::testing::Test {
 protected:
  Transform& Make(const std::string& name, Transform* parent, const glm::vec3& position,
                  const glm::vec3& euler, const glm::vec3& scale) {
    Transform& t = world.CreateObject(name, parent).transform();
    t.SetLocalPosition(position);
    t.SetLocalEulerAngles(euler);
    t.SetLocalScale(scale);
    return t;
  }

  // The same local placements on new objects, which have never computed anything yet.
  WorldPlacement ReadFreshCopy(const Transform& t) {
    std::vector<const Transform*> chain;
    for (const Transform* p = &t; p; p = p->parent()) chain.insert(chain.begin(), p);
    Transform* copy = nullptr;
    for (const Transform* original : chain) {
      copy = &world.CreateObject("copy", copy).transform();
      copy->SetLocalPosition(original->localPosition());
      copy->SetLocalRotation(original->localRotation());
      copy->SetLocalScale(original->localScale());
    }
    return Read(*copy);
  }

  void ExpectUpToDate(const std::vector<Transform*>& transforms, const std::string& what) {
    for (Transform* t : transforms) {
      ExpectSame(Read(*t), ReadFreshCopy(*t), what + " / " + t->gameObject().name());
    }
  }

  Engine engine;
  World& world = engine.world();
};

TEST_F(TransformTest, DescendantsFollowEveryKindOfChangeAbove) {
  Transform& root = Make("root", nullptr, {1, 2, 3}, {10, 20, 30}, {2, 2, 2});
  Transform& middle = Make("middle", &root, {0.5f, -1, 4}, {-15, 40, 5}, {1, 3, 0.5f});
  Transform& leaf = Make("leaf", &middle, {2, 0, -1}, {0, 90, 0}, {1, 1, 1});
  const std::vector<Transform*> all = {&root, &middle, &leaf};

  const std::vector<std::pair<std::string, std::function<void()>>> changes = {
      {"root local position",
       [&] {
         root.SetLocalPosition({-4, 7, 1});
       }},
      {"root local rotation",
       [&] {
         root.SetLocalEulerAngles({0, 45, 12});
       }},
      {"root local scale",
       [&] {
         root.SetLocalScale({1, 0.25f, 4});
       }},
      {"middle world position",
       [&] {
         middle.SetPosition({3, 3, 3});
       }},
      {"middle world rotation",
       [&] {
         middle.SetEulerAngles({30, 0, -60});
       }},
      {"root translate",
       [&] {
         root.Translate({0, -2, 0.5f});
       }},
      {"root look at",
       [&] {
         root.LookAt({9, 1, -5});
       }},
  };
  ExpectUpToDate(all, "before any change");
  for (const auto& [what, change] : changes) {
    change();
    ExpectUpToDate(all, what);
  }
}

TEST_F(TransformTest, ReparentingRefreshesTheMovedSubtree) {
  Transform& first = Make("first", nullptr, {5, 0, 0}, {0, 30, 0}, {2, 2, 2});
  Transform& second = Make("second", nullptr, {-3, 1, 8}, {20, 0, 10}, {1, 0.5f, 1});
  Transform& child = Make("child", &first, {1, 1, 1}, {0, 0, 45}, {1, 1, 1});
  Transform& grandchild = Make("grandchild", &child, {0, 2, 0}, {5, 5, 5}, {3, 1, 1});
  const std::vector<Transform*> moved = {&child, &grandchild};
  ExpectUpToDate(moved, "under the first parent");

  child.SetParent(&second, false);
  ExpectUpToDate(moved, "moved under the second parent, locals kept");
  second.SetLocalPosition({0, -6, 2});
  ExpectUpToDate(moved, "the new parent moves");

  const glm::vec3 before = child.position();
  child.SetParent(&first, true);
  ExpectUpToDate(moved, "back under the first parent, world kept");
  for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(child.position()[axis], before[axis], 1e-4f);
  first.SetLocalScale({1, 1, 1});
  ExpectUpToDate(moved, "the old parent changes after taking it back");

  child.SetParent(nullptr, false);
  ExpectUpToDate(moved, "made a root");
  EXPECT_TRUE(child.position() == child.localPosition());
  second.SetLocalPosition({100, 100, 100});
  ExpectUpToDate(moved, "the former parent moves");
}

}  // namespace
}  // namespace engine
