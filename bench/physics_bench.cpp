#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/world.h"

namespace {

class EnterCounter : public engine::Component {
 public:
  explicit EnterCounter(int64_t& enters) : enters_(enters) {}
  void OnTriggerEnter(engine::Collider&) override { ++enters_; }

 private:
  int64_t& enters_;
};

// Spheres drifting over a 10 x 30 floor, wrapping at its edges; each step moves every one
// and then runs trigger detection. Reported per fixed step.
void BM_PhysicsStepMovingSpheres(benchmark::State& state) {
  engine::Engine engine;
  const int count = static_cast<int>(state.range(0));
  constexpr float kWidth = 10;
  constexpr float kLength = 30;
  std::mt19937 random(7);
  std::uniform_real_distribution<float> across(0, kWidth);
  std::uniform_real_distribution<float> along(0, kLength);
  std::uniform_real_distribution<float> speed(-0.2f, 0.2f);

  int64_t enters = 0;
  std::vector<engine::Transform*> bodies;
  std::vector<glm::vec3> velocities;
  for (int i = 0; i < count; ++i) {
    engine::GameObject& object = engine.world().CreateObject("body");
    object.transform().SetPosition({across(random), 0, along(random)});
    object.AddComponent<engine::SphereCollider>(0.3f);
    object.AddComponent<EnterCounter>(enters);
    bodies.push_back(&object.transform());
    velocities.push_back({speed(random), 0, speed(random)});
  }

  engine::PhysicsWorld& physics = engine.physics();
  for (auto _ : state) {
    for (size_t i = 0; i < bodies.size(); ++i) {
      glm::vec3 p = bodies[i]->localPosition() + velocities[i];
      p.x = p.x < 0 ? p.x + kWidth : (p.x > kWidth ? p.x - kWidth : p.x);
      p.z = p.z < 0 ? p.z + kLength : (p.z > kLength ? p.z - kLength : p.z);
      bodies[i]->SetLocalPosition(p);
    }
    physics.Step();
  }
  state.counters["enters_per_step"] =
      benchmark::Counter(static_cast<double>(enters) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_PhysicsStepMovingSpheres)
    ->Arg(100)
    ->Arg(300)
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond);

// One hundred spheres in play among a pool of deactivated ones, as the game keeps its darts and
// monsters: the step's cost should follow what is in play, not the pool's size.
void BM_PhysicsStepAmongPooled(benchmark::State& state) {
  engine::Engine engine;
  const int pooled = static_cast<int>(state.range(0));
  std::mt19937 random(11);
  std::uniform_real_distribution<float> place(0, 20);
  int64_t enters = 0;
  for (int i = 0; i < 100 + pooled; ++i) {
    engine::GameObject& object = engine.world().CreateObject("body");
    object.transform().SetPosition({place(random), 0, place(random)});
    object.AddComponent<engine::SphereCollider>(0.3f);
    object.AddComponent<EnterCounter>(enters);
    // The ones in play are spread through the pool's creation order.
    if (i % (1 + pooled / 100) != 0) object.SetActive(false);
  }
  engine::PhysicsWorld& physics = engine.physics();
  for (auto _ : state) physics.Step();
  state.counters["colliders"] = static_cast<double>(physics.colliders().size());
}
BENCHMARK(BM_PhysicsStepAmongPooled)->Arg(0)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace
