/*
 * Checks that a transform's world values stay right after changes anywhere above it, and that its
 * point conversions match plainly written formulas bit for bit. The first tests change or reparent
 * a small hierarchy and compare each reading with that of a fresh copy built from the same local
 * values. The chain tests build a hierarchy from a list of levels, alter it step by step and
 * repeat the same comparison after each step. Readings are taken before and between changes on
 * purpose, so that a stale stored value would show.
 */
#include "engine/scene/transform.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

// Holds copies, so a reading does not move along with the transform it was taken from.
struct WorldPlacement {
  glm::vec3 position;
  glm::quat rotation;
  glm::vec3 scale;
  glm::mat4 matrix;
};

WorldPlacement Read(const Transform& t) {
  return {t.position(), t.rotation(), t.lossyScale(), t.localToWorldMatrix()};
}

// Under == the values 0.0 and -0.0 are equal and a NaN matches nothing. The chain tests use Bits
// where the sign of a zero matters.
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
  // All three values are local to the parent. Callers keep the returned reference while many more
  // objects are created, so the world must not move its transforms in memory.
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
    // Walks up from t but inserts at the front, which leaves the root first: each copy needs its
    // parent's copy to exist already.
    for (const Transform* p = &t; p; p = p->parent()) chain.insert(chain.begin(), p);
    Transform* copy = nullptr;
    for (const Transform* original : chain) {
      copy = &world.CreateObject("copy", copy).transform();
      copy->SetLocalPosition(original->localPosition());
      // Copied as a quaternion, not as Euler angles, since a conversion there and back could round
      // and break the exact comparison.
      copy->SetLocalRotation(original->localRotation());
      copy->SetLocalScale(original->localScale());
    }
    return Read(*copy);
  }

  // Reading does more than check: it makes each transform compute its world values, so the next
  // change meets values that are already there and have to be refreshed.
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

  // The changes touch root and middle but never leaf, which must follow all the same. They add up:
  // each starts from the placement the earlier ones left.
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
         // A world position has to be turned into a local one through the root as it is now, after
         // the three changes above.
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

  // With false the local values stay and the world placement jumps to the new parent; with true,
  // further down, the world position stays and the local values are worked out anew.
  child.SetParent(&second, false);
  ExpectUpToDate(moved, "moved under the second parent, locals kept");
  second.SetLocalPosition({0, -6, 2});
  ExpectUpToDate(moved, "the new parent moves");

  const glm::vec3 before = child.position();
  child.SetParent(&first, true);
  ExpectUpToDate(moved, "back under the first parent, world kept");
  // Keeping the world position means going through the parent's inverse and back, which rounds, so
  // this check allows 1e-4 where the others are exact.
  for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(child.position()[axis], before[axis], 1e-4f);
  first.SetLocalScale({1, 1, 1});
  ExpectUpToDate(moved, "the old parent changes after taking it back");

  child.SetParent(nullptr, false);
  ExpectUpToDate(moved, "made a root");
  EXPECT_TRUE(child.position() == child.localPosition());
  // Second is no longer above child, so its move must leave both objects where they are.
  second.SetLocalPosition({100, 100, 100});
  ExpectUpToDate(moved, "the former parent moves");
}

// The conversions written out level by level, as they stood before any shortcut.
glm::vec3 PlainTransformPoint(const Transform& t, glm::vec3 point) {
  // Goes from t up to the root, and in each level scales, then turns, then shifts. For example (1,
  // 0, 0) under scale 2, no turn and position (0, 3, 0) becomes (2, 3, 0) in the parent's space.
  for (const Transform* level = &t; level; level = level->parent()) {
    point = level->localPosition() + level->localRotation() * (level->localScale() * point);
  }
  return point;
}

// Undoes the levels in the opposite order: the recursion reaches the root first, and each level
// then takes off its shift, its turn and its scale. The example above runs back from (2, 3, 0) to
// (1, 0, 0).
glm::vec3 PlainInverseTransformPoint(const Transform& t, const glm::vec3& world) {
  const glm::vec3 inParent = t.parent() ? PlainInverseTransformPoint(*t.parent(), world) : world;
  const glm::vec3 unrotated = glm::inverse(t.localRotation()) * (inParent - t.localPosition());
  // A scale of 0 has no inverse; the axis then gives 0 instead of an infinity or NaN. So 6 at
  // scale 2 gives 3, and 6 at scale 0 gives 0.
  auto safeDivide = [](float a, float b) { return b == 0 ? 0.0f : b == 1 ? a : a / b; };
  const glm::vec3 s = t.localScale();
  return {safeDivide(unrotated.x, s.x), safeDivide(unrotated.y, s.y), safeDivide(unrotated.z, s.z)};
}

// Bits, so that a zero's sign counts too.
std::array<uint32_t, 3> Bits(const glm::vec3& v) {
  // 0.0f has the bits 0x00000000 and -0.0f has 0x80000000, so the two differ here although ==
  // calls them equal.
  return {std::bit_cast<uint32_t>(v.x), std::bit_cast<uint32_t>(v.y), std::bit_cast<uint32_t>(v.z)};
}

// Local placement of one object in a chain; the angles pass through EulerToQuat when the chain is
// built.
struct Level {
  glm::vec3 position;
  glm::vec3 euler;
  glm::vec3 scale;
};
const Level kIdentity{{0, 0, 0}, {0, 0, 0}, {1, 1, 1}};
const Level kTurned{{1.5f, -2, 0.25f}, {10, 35, -20}, {2, 0.5f, 1}};
const Level kShifted{{0, 3, 0}, {0, 0, 0}, {1, 1, 1}};
const Level kShiftedBack{{-2.5f, 0, -0.125f}, {0, 0, 0}, {1, 1, 1}};
// Equal to kIdentity under ==, yet not the same in a sum: -0.0 plus 0.0 gives 0.0, while -0.0 plus
// -0.0 stays -0.0.
const Level kNegativeZero{{-0.0f, 0, 0}, {0, 0, 0}, {1, 1, 1}};

struct ChainCase {
  const char* name;
  std::vector<Level> levels;  // root first; the last one is the object under test
};

// TransformTest is not a parameterized fixture, so the parameter interface is added beside it.
class TransformChainTest : public TransformTest, public ::testing::WithParamInterface<ChainCase> {};

// Plain grouping nodes are skipped by the conversions; the numbers must not change by a bit,
// whatever the chain, the point, and however the chain changed since it was last read.
TEST_P(TransformChainTest, ConversionsGiveTheNumbersOfThePlainFormulas) {
  std::vector<Transform*> chain;
  for (const Level& level : GetParam().levels) {
    Transform& t = world.CreateObject("level", chain.empty() ? nullptr : chain.back()).transform();
    t.SetLocalPosition(level.position);
    t.SetLocalRotation(EulerToQuat(level.euler));
    t.SetLocalScale(level.scale);
    chain.push_back(&t);
  }
  Transform& leaf = *chain.back();
  // Hangs below the object under test, so that SetPosition has to use the inverse of the whole
  // chain.
  Transform& mover = world.CreateObject("mover", &leaf).transform();
  // Chosen for awkward sums: signed zeros, a 1e-30f that vanishes when added to 3, and a last
  // point equal to kShifted plus kShiftedBack. In the ShiftedUnderShifted chain its inverse
  // cancels to zero, as in 3 - 3 and -2.5 + 2.5.
  const std::vector<glm::vec3> points = {{1.5f, -2, 3}, {0, 0, 0},         {-0.0f, 0, -0.0f},
                                         {0, 7, -0.0f}, {-4, 1e-30f, 250}, {-2.5f, 3, -0.125f}};

  auto expectPlain = [&](const std::string& when) {
    // Looked up on each call, because later steps move mover to another parent and back.
    const Transform& above = *mover.parent();
    for (const glm::vec3& p : points) {
      const std::string what = when + " at (" + std::to_string(p.x) + ", " + std::to_string(p.y) +
                               ", " + std::to_string(p.z) + ")";
      EXPECT_EQ(Bits(above.TransformPoint(p)), Bits(PlainTransformPoint(above, p))) << what;
      EXPECT_EQ(Bits(above.InverseTransformPoint(p)), Bits(PlainInverseTransformPoint(above, p)))
          << what;
      mover.SetPosition(p);
      EXPECT_EQ(Bits(mover.localPosition()), Bits(PlainInverseTransformPoint(above, p))) << what;
      EXPECT_EQ(Bits(mover.position()), Bits(PlainTransformPoint(above, mover.localPosition())))
          << what;
    }
  };
  expectPlain("as built");
  Transform& root = *chain.front();
  const glm::vec3 rootPosition = root.localPosition();
  // In chains whose root is kIdentity, this makes a plain node count, and moving it back makes it
  // plain again; a remembered shortcut must be dropped and found again.
  root.SetLocalPosition({0.5f, 0, -1});
  expectPlain("root moved");
  root.SetLocalPosition(rootPosition);
  expectPlain("root moved back");
  leaf.SetLocalRotation(EulerToQuat({0, 90, 0}));
  expectPlain("leaf turned");
  // The constructor takes w first, so this is no rotation. A chain ending in kTurned does not get
  // its own rotation back and is now only shifted and scaled.
  leaf.SetLocalRotation(glm::quat(1, 0, 0, 0));
  expectPlain("leaf turned back to none");
  Transform& plainRoot = world.CreateObject("plain root").transform();
  mover.SetParent(&plainRoot, false);
  expectPlain("moved under a plain root");
  mover.SetParent(&leaf, true);
  expectPlain("moved back under the leaf");
}

// The last argument puts each case's name into the test name, so names must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Chains, TransformChainTest,
    ::testing::Values(ChainCase{"Identity", {kIdentity}},
                      ChainCase{"IdentityUnderIdentity", {kIdentity, kIdentity}},
                      ChainCase{"TurnedUnderIdentity", {kIdentity, kIdentity, kTurned}},
                      ChainCase{"IdentityUnderTurned", {kTurned, kIdentity, kIdentity}},
                      ChainCase{"Mixed", {kIdentity, kShifted, kIdentity, kTurned, kIdentity}},
                      ChainCase{"NegativeZeroPosition", {kIdentity, kNegativeZero, kIdentity}},
                      ChainCase{"ShiftedUnderShifted", {kIdentity, kShifted, kShiftedBack}},
                      ChainCase{"ShiftedUnderTurned", {kTurned, kShiftedBack}},
                      ChainCase{"Turned", {kTurned}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
