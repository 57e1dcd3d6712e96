/*
 * Makes the factories that spawn monsters, bosses, jars and bombs, and puts them in the scene's
 * GamePrefab. Nothing is spawned here: each template builds a complete new object, with collider,
 * behaviour, models and effects, in the world it is called with. A template's place in its list
 * equals the type written into the objects it makes. Templates for objects with particles also
 * count their copies, and that number goes into the particle seeds.
 */
#include "game/scenes/monster_builder.h"

#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/debug_log.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/animator.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/art/mesh_names.h"
#include "game/art/monster_kinds.h"
#include "game/art/particle_looks.h"
#include "game/core/game_prefab.h"
#include "game/field/bomb.h"
#include "game/field/boss_1.h"
#include "game/field/enemy.h"
#include "game/field/jar.h"
#include "game/scenes/scene_context.h"

namespace game {
namespace {

// Darts move up to one unit per physics step, so every target is wider than that.
constexpr float kMonsterRadius = 1.2f;
constexpr float kBossRadius = 2.2f;
// The narrowest target: 2 units across, twice the longest dart step. Under 0.5 a dart could cross
// even its middle between two steps.
constexpr float kBreakableRadius = 1.0f;

// Each call makes a new material, so models with the same name do not share one.
std::shared_ptr<const engine::Material> Paint(const std::string& name, glm::vec4 color,
                                              bool transparent = false) {
  auto material = std::make_shared<engine::Material>(name, color);
  material->transparent = transparent;
  return material;
}

// The model is a child object, so it can be scaled or switched off without touching the parent's
// collider.
engine::GameObject& AddModel(engine::World& world, engine::Transform& parent,
                             const std::string& name, const std::string& mesh,
                             const std::shared_ptr<const engine::Material>& material) {
  engine::GameObject& model = world.CreateObject(name, &parent);
  auto& renderer = model.AddComponent<engine::MeshRenderer>();
  renderer.mesh = std::make_shared<engine::Mesh>(mesh);
  renderer.material = material;
  return model;
}

// The meshes carry their colours; white keeps them as they are.
std::shared_ptr<const engine::Material> VertexColoured(const std::string& name) {
  return Paint(name, {1, 1, 1, 1});
}

// Emitters of one template differ from copy to copy, so a crowd of one kind does not glow alike.
void SetLook(engine::ParticleSystem& particles, art::ParticleEffect effect, int kind,
             uint32_t copy) {
  // The look depends on effect and kind alone; the copy number enters only the seed.
  particles.look = art::LookOf(effect, kind);
  particles.seed = art::ParticleSeed(effect, kind, copy);
}

// The world-space canvas over the monster's head with its filled health bar.
engine::Image& AddHealthBar(engine::World& world, engine::Transform& root, float height) {
  // Returns the fill image, not the canvas; the canvas starts inactive, so setting the fill alone
  // does not make the bar appear.
  engine::GameObject& canvasObject = world.CreateObject("UICanvas", &root);
  canvasObject.transform().SetLocalPosition({0.0f, height, 0.0f});
  // Canvas units are a hundredth of a world unit: the bar is 2 units wide.
  canvasObject.transform().SetLocalScale(glm::vec3(0.01f));
  auto& canvas = canvasObject.AddComponent<engine::Canvas>();
  canvas.renderMode = engine::Canvas::RenderMode::WorldSpace;
  // The bar turns to the player as the monster walks.
  canvas.faceCamera = true;
  canvasObject.AddComponent<engine::RectTransform>().sizeDelta = {200, 24};

  engine::GameObject& back = world.CreateObject("hpBack", &canvasObject.transform());
  back.AddComponent<engine::RectTransform>().sizeDelta = {200, 24};
  auto& backImage = back.AddComponent<engine::Image>();
  backImage.sprite = std::make_shared<engine::Sprite>("hp_bar_back");
  // Neither image takes the pointer, so a press over a health bar is not caught by it.
  backImage.raycastTarget = false;

  engine::GameObject& fill = world.CreateObject("hpSlider", &canvasObject.transform());
  // Two units smaller than the back on every side, which leaves a rim; made after it so that it is
  // drawn on top.
  fill.AddComponent<engine::RectTransform>().sizeDelta = {196, 20};
  auto& image = fill.AddComponent<engine::Image>();
  image.sprite = std::make_shared<engine::Sprite>("hp_bar_fill");
  image.type = engine::Image::Type::Filled;
  image.fillMethod = engine::Image::FillMethod::Horizontal;
  image.raycastTarget = false;
  canvasObject.SetActive(false);
  return image;
}

engine::GameObject& BuildMonster(engine::World& world, int type, uint32_t copy) {
  const bool boss = art::IsBossKind(type);
  const float radius = boss ? kBossRadius : kMonsterRadius;
  const std::string name = (boss ? "Boss_" : "Monster_") + std::to_string(type);
  engine::GameObject& root = world.CreateObject(name);
  root.SetTag("enemy");
  // The centre is half a radius up, so the sphere reaches below the root: -0.6 to 1.8 for a
  // monster, -1.1 to 3.3 for a boss.
  root.AddComponent<engine::SphereCollider>(radius, glm::vec3(0.0f, radius * 0.5f, 0.0f));

  auto& animator = root.AddComponent<engine::Animator>();
  animator.AddState("Run", 0.8f, true);
  animator.AddState("Hit", 0.3f);
  // The trigger is Hitted and the state it enters is Hit; code that fires it must use the first
  // name.
  animator.AddTrigger("Hitted", "Hit");
  auto& sound = root.AddComponent<engine::AudioSource>();

  // Both arms are references, so enemy refers to the Boss_1 component itself and the fields below
  // are set on it, not on a copy.
  Enemy& enemy = boss ? root.AddComponent<Boss_1>() : root.AddComponent<Enemy>();
  enemy.type = type;
  enemy.ani = animator;
  enemy.audioSource = sound;

  engine::GameObject& model = AddModel(world, root.transform(), "Model", art::MonsterMeshName(type),
                                       VertexColoured(art::MonsterMeshName(type)));
  // Only the model is doubled; the collider on the root already has the boss's radius. The shadow
  // radius set next is 2.2 * 0.5 = 1.1, which this scale brings back to 2.2, so the two factors
  // must change together. An unscaled monster gets 1.2 * 0.85 = 1.02.
  if (boss) model.transform().SetLocalScale(glm::vec3(2.0f));
  // The collider's radius is about the body's; the boss's model is scaled, its shadow with it.
  model.GetComponent<engine::MeshRenderer>()->blobShadowRadius =
      boss ? kBossRadius * 0.5f : kMonsterRadius * 0.85f;

  engine::GameObject& effects = world.CreateObject("EffectRoot", &root.transform());
  effects.transform().SetLocalPosition({0.0f, radius, 0.0f});
  auto& aura = effects.AddComponent<engine::ParticleSystem>();
  aura.loop = true;
  aura.emissionCount = 8;
  aura.startLifetime = 0.9f;
  SetLook(aura, art::ParticleEffect::MonsterAura, type, copy);
  // The aura loops, so it is kept off until something activates EffectRoot.
  effects.SetActive(false);

  // Just over the top of the body: 1.2 * 2 + 0.3 = 2.7 for a monster, 4.7 for a boss.
  enemy.hpSlider = AddHealthBar(world, root.transform(), radius * 2.0f + 0.3f);

  // The point under the monster where aiming shows its ring.
  engine::GameObject& marker = world.CreateObject("TargetMarker", &root.transform());
  marker.SetActive(false);
  return root;
}

engine::GameObject& BuildJar(engine::World& world) {
  engine::GameObject& root = world.CreateObject("Jar");
  root.SetTag("surprise");
  // Raised by a full radius, so unlike a monster's sphere it rests on the root's level, from 0 to
  // 2.
  auto& collider = root.AddComponent<engine::SphereCollider>(
      kBreakableRadius, glm::vec3(0.0f, kBreakableRadius, 0.0f));
  auto& animator = root.AddComponent<engine::Animator>();
  animator.AddState("Idle", 1.0f, true);
  animator.AddState("Boom", 0.6f);
  animator.AddTrigger("Boom", "Boom");
  Jar& jar = root.AddComponent<Jar>();
  jar.type = 0;
  jar.ani = animator;
  jar._collider = collider;
  engine::GameObject& intact =
      AddModel(world, root.transform(), "Intact", "jar", VertexColoured("jar"));
  engine::GameObject& broken =
      AddModel(world, root.transform(), "Broken", "jar_broken", VertexColoured("jar_broken"));
  // Both models exist from the start and only the intact one shows, so breaking the jar needs no
  // new object.
  broken.SetActive(false);
  for (engine::GameObject* piece : {&intact, &broken}) {
    piece->GetComponent<engine::MeshRenderer>()->blobShadowRadius = kBreakableRadius * 0.8f;
  }
  // The order counts: the intact model is entry 0, the broken one entry 1.
  jar.modelList = {intact, broken};
  return root;
}

engine::GameObject& BuildBomb(engine::World& world, uint32_t copy) {
  engine::GameObject& root = world.CreateObject("Bomb");
  root.SetTag("surprise");
  auto& collider = root.AddComponent<engine::SphereCollider>(
      kBreakableRadius, glm::vec3(0.0f, kBreakableRadius, 0.0f));
  Bomb& bomb = root.AddComponent<Bomb>();
  // Matches the bomb's place in surprisePrefabList; the jar is 0.
  bomb.type = 1;
  bomb._collider = collider;
  engine::GameObject& model =
      AddModel(world, root.transform(), "Model", "bomb", VertexColoured("bomb"));
  model.GetComponent<engine::MeshRenderer>()->blobShadowRadius = kBreakableRadius * 0.8f;
  // The smoke puff and the blast shown when it goes off.
  engine::GameObject& smoke = world.CreateObject("Smoke", &root.transform());
  smoke.transform().SetLocalPosition({0.0f, 1.5f, 0.0f});
  auto& puff = smoke.AddComponent<engine::ParticleSystem>();
  // Emission lasts 0.2 s and a particle lives 0.8 s, so the puff is gone after about a second; the
  // blast below takes about 0.53 s.
  puff.duration = 0.2f;
  puff.startLifetime = 0.8f;
  puff.emissionCount = 6;
  // The smoke object stays active, unlike the blast, so without this the bomb would puff as soon
  // as it is spawned.
  puff.playOnAwake = false;
  // Monster kinds start at 0, so -1 stands for none of them.
  SetLook(puff, art::ParticleEffect::Smoke, -1, copy);
  engine::GameObject& blast = world.CreateObject("Explosion", &root.transform());
  blast.transform().SetLocalPosition({0.0f, 1.0f, 0.0f});
  auto& burst = blast.AddComponent<engine::ParticleSystem>();
  burst.duration = 0.08f;
  burst.startLifetime = 0.45f;
  burst.emissionCount = 10;
  burst.playOnAwake = false;
  SetLook(burst, art::ParticleEffect::Explosion, -1, copy);
  blast.SetActive(false);
  // The order is model, smoke, blast, and code that picks entries by index relies on it.
  bomb.modelList = {model, smoke, blast};
  return root;
}

}  // namespace

// The counter sits behind a shared pointer, so copies of the template go on with one numbering
// instead of each restarting at 0. The first monster gets copy 0, the next 1.
engine::Template MonsterTemplate(int type) {
  return
      [type, copies = std::make_shared<uint32_t>(0)](engine::World& world) -> engine::GameObject& {
        return BuildMonster(world, type, (*copies)++);
      };
}

// Any kind other than 1 gives a jar, which has no particles and so needs no counter.
engine::Template SurpriseTemplate(int kind) {
  if (kind == 1) {
    return [copies = std::make_shared<uint32_t>(0)](engine::World& world) -> engine::GameObject& {
      return BuildBomb(world, (*copies)++);
    };
  }
  return [](engine::World& world) -> engine::GameObject& { return BuildJar(world); };
}

void BuildMonsters(engine::World& world, SceneContext& context) {
  (void)context;
  GamePrefab* prefab = world.FindObjectOfType<GamePrefab>(true);
  if (!prefab) {
    engine::DebugLog::Warn("BuildMonsters: the scene has no GamePrefab to fill");
    return;
  }
  // Cleared first, so a repeated call replaces the templates; appending would break the match
  // between index and type.
  prefab->enemyPrefabList.clear();
  for (int type = 0; type < art::kMonsterKinds; ++type) {
    prefab->enemyPrefabList.push_back(MonsterTemplate(type));
  }
  prefab->surprisePrefabList = {SurpriseTemplate(0), SurpriseTemplate(1)};
}

}  // namespace game
