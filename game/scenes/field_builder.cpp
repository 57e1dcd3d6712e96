#include "game/scenes/field_builder.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite.h"
#include "engine/render/trail_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/art/mesh_names.h"
#include "game/art/monster_kinds.h"
#include "game/art/particle_looks.h"
#include "game/core/game_prefab.h"
#include "game/core/game_value.h"
#include "game/field/blood_effect_move.h"
#include "game/field/boom_effect_manager.h"
#include "game/field/dead_effect.h"
#include "game/field/eat_effect_manager.h"
#include "game/field/hit_effect_manager.h"
#include "game/field/land_manager.h"
#include "game/field/map_scenery.h"
#include "game/field/money_anchor.h"
#include "game/field/money_fly.h"
#include "game/field/pe_destory_timed.h"
#include "game/field/slice_fly.h"
#include "game/field/slice_sink.h"

namespace game {
namespace {

// Where flying coins are collected until MoneyAnchor, at the scene's start, puts the anchor on
// the money counter's line of sight.
const glm::vec3 kMoneyAnchor{-2.4F, 16.3F, -10.5F};
// The wind layer sits so that the wind's reset point (0, 27, 0) is low over the far floor.
const glm::vec3 kWindLayer{0, -25.5F, 20};

std::shared_ptr<const engine::Material> Paint(const std::string& name, glm::vec4 color,
                                              bool transparent = false) {
  auto material = std::make_shared<engine::Material>(name, color);
  material->transparent = transparent;
  return material;
}

// The meshes carry their colours; white keeps them as they are.
std::shared_ptr<const engine::Material> VertexColoured(const std::string& name) {
  return Paint(name, {1, 1, 1, 1});
}

// Flat pictures laid in the field (the wind, the aim ring) glow the same under any light.
std::shared_ptr<const engine::Material> Decal(const std::string& name, const std::string& picture,
                                              glm::vec4 color) {
  auto material = std::make_shared<engine::Material>(name, color);
  material->texture = std::make_shared<const engine::Sprite>(picture);
  material->lit = false;
  material->transparent = true;
  return material;
}

// Far scenery paints its own light and haze.
std::shared_ptr<const engine::Material> Scenery(const std::string& name) {
  auto material = std::make_shared<engine::Material>(name);
  material->lit = false;
  material->fogged = false;
  return material;
}

// The first map's dressing until the title screen puts on the chosen map's.
std::shared_ptr<const engine::Material> FloorPattern(const std::string& name) {
  auto material = std::make_shared<engine::Material>(name);
  material->texture = std::make_shared<const engine::Sprite>("floor_pattern_0");
  material->tiled = true;
  return material;
}

engine::MeshRenderer& AddModel(engine::GameObject& object, const std::string& mesh,
                               const std::shared_ptr<const engine::Material>& material) {
  auto& renderer = object.AddComponent<engine::MeshRenderer>();
  renderer.mesh = std::make_shared<engine::Mesh>(mesh);
  renderer.material = material;
  return renderer;
}

// One burst: `count` particles let go within `emission` seconds, each shown `lifetime`.
struct Burst {
  // The last particle is let go by the time emission ends, so a burst is over after at most
  // emission + lifetime: 0.15 + 0.5 = 0.65 seconds for the eat effect.
  art::ParticleEffect effect;
  float emission;
  float lifetime;
  int count;
};

// The copy number goes into the seed and not into the look, so pooled copies of an effect share
// their appearance and differ in the random scatter.
engine::ParticleSystem& AddEmitter(engine::GameObject& object, const Burst& burst, int kind,
                                   uint32_t copy) {
  auto& particles = object.AddComponent<engine::ParticleSystem>();
  particles.duration = burst.emission;
  particles.startLifetime = burst.lifetime;
  particles.emissionCount = burst.count;
  particles.look = art::LookOf(burst.effect, kind);
  particles.seed = art::ParticleSeed(burst.effect, kind, copy);
  return particles;
}

// The effect's main burst on the object itself (the one its manager plays), the others on
// children that play as the pooled effect is shown again.
void AddBursts(engine::World& world, engine::GameObject& root, const std::vector<Burst>& bursts,
               int kind, uint32_t copy) {
  // List order matters: the first burst lands on the root and becomes the main one, and each
  // further burst gets a child named after the root. An empty list would leave the root without a
  // particle system.
  bool first = true;
  for (const Burst& burst : bursts) {
    engine::GameObject& holder =
        first ? root : world.CreateObject(root.name() + "_Layer", &root.transform());
    AddEmitter(holder, burst, kind, copy);
    first = false;
  }
  root.AddComponent<PEDestoryTimed>();
}

engine::Template EffectTemplate(std::string name, std::initializer_list<Burst> bursts,
                                int kind = -1) {
  // Counts the copies made, so pooled copies of one effect do not burst alike.
  auto copies = std::make_shared<uint32_t>(0);
  // The bursts are copied into a vector because an initializer_list does not own its elements,
  // which are gone by the time the template is called. The counter sits behind a shared_ptr so
  // that copies of the closure count together and a closure that is not mutable can still raise
  // it.
  return [name = std::move(name), layers = std::vector<Burst>(bursts), kind,
          copies](engine::World& world) -> engine::GameObject& {
    engine::GameObject& root = world.CreateObject(name);
    AddBursts(world, root, layers, kind, (*copies)++);
    return root;
  };
}

}  // namespace

engine::Template MakeMoneyTemplate() {
  return [](engine::World& world) -> engine::GameObject& {
    engine::GameObject& root = world.CreateObject("Money");
    auto& fly = root.AddComponent<MoneyFly>();
    auto& sound = root.AddComponent<engine::AudioSource>();
    fly._as = sound;
    engine::GameObject& model = world.CreateObject("Model", &root.transform());
    AddModel(model, "coin", VertexColoured("coin"));
    fly.moneyModel = model.transform();
    engine::GameObject& trail = world.CreateObject("Trail", &root.transform());
    auto& streak = trail.AddComponent<engine::TrailRenderer>();
    streak.time = 0.3F;
    streak.startWidth = 0.4F;
    streak.startColor = {1.0F, 0.9F, 0.4F, 1};
    // Off at first, so a new coin draws no streak until the trail is switched on.
    trail.SetActive(false);
    fly.trail = trail.transform();
    return root;
  };
}

engine::Template MakeSliceTemplate(int kind) {
  return [kind](engine::World& world) -> engine::GameObject& {
    engine::GameObject& root = world.CreateObject("Slice_" + std::to_string(kind));
    auto& fly = root.AddComponent<SliceFly>();
    fly.type = kind;
    root.AddComponent<SliceSink>();
    for (int variant = 0; variant < art::kSliceVariants; ++variant) {
      const std::string name = art::SliceMeshName(kind, variant);
      engine::GameObject& model =
          world.CreateObject("Model" + std::to_string(variant), &root.transform());
      AddModel(model, name, VertexColoured(name));
      model.SetActive(variant == 0);
    }
    return root;
  };
}

engine::Template MakeDeadEffectTemplate() {
  return [](engine::World& world) -> engine::GameObject& {
    engine::GameObject& root = world.CreateObject("DeadEffect");
    auto& rect = root.AddComponent<engine::RectTransform>();
    rect.sizeDelta = {3, 3};
    auto& image = root.AddComponent<engine::Image>();
    image.sprite = std::make_shared<engine::Sprite>("dead_stain");
    // The stain lies on the field as a UI image; without this it could catch touches.
    image.raycastTarget = false;
    root.AddComponent<DeadEffect>().img = image;
    return root;
  };
}

engine::Template MakeHitEffectTemplate() {
  return EffectTemplate("HitEffect", {{art::ParticleEffect::HitFlash, 0.02F, 0.25F, 1},
                                      {art::ParticleEffect::HitSparks, 0.05F, 0.3F, 6}});
}

engine::Template MakeBigHitEffectTemplate() {
  return EffectTemplate("BigHitEffect", {{art::ParticleEffect::BigHitRing, 0.02F, 0.4F, 1},
                                         {art::ParticleEffect::BigHitFlash, 0.05F, 0.35F, 2}});
}

// Builds its root by hand instead of going through EffectTemplate because the root also needs a
// turn and a BloodEffectMove, and so keeps a copy counter of its own.
engine::Template MakeBloodEffectTemplate(int kind) {
  return
      [kind, copies = std::make_shared<uint32_t>(0)](engine::World& world) -> engine::GameObject& {
        engine::GameObject& root = world.CreateObject("BloodEffect_" + std::to_string(kind));
        // Turned so that its own y runs the way the floor scrolls.
        root.transform().SetLocalEulerAngles({-90, 0, 0});
        AddBursts(world, root, {{art::ParticleEffect::Blood, 0.05F, 0.6F, 7}}, kind, (*copies)++);
        root.AddComponent<BloodEffectMove>();
        return root;
      };
}

// Uses the same two bursts as the hit effect, but passes the kind on to their look and has more
// sparks (8 against 6) that last longer (0.4 against 0.3 seconds).
engine::Template MakeBoomEffectTemplate(int kind) {
  // Shown where a dart strikes the monster and, larger, where it dies.
  return EffectTemplate("BoomEffect_" + std::to_string(kind),
                        {{art::ParticleEffect::HitFlash, 0.02F, 0.25F, 1},
                         {art::ParticleEffect::HitSparks, 0.05F, 0.4F, 8}},
                        kind);
}

engine::Template MakeEatEffectTemplate() {
  return EffectTemplate("EatEffect", {{art::ParticleEffect::Eat, 0.15F, 0.5F, 8}});
}

LandManager& BuildField(engine::World& world, SceneContext& context) {
  engine::Transform* root = context.fieldRoot;
  if (!root) {
    root = &world.CreateObject("Field").transform();
    context.fieldRoot = root;
  }

  // The floor's own mesh runs 135 units ahead of it and one 50-unit tile lies behind, so the
  // snap back to the origin after 50 units continues the pattern; the map's dressing goes on
  // both renderers.
  engine::GameObject& floor = world.CreateObject("Floor", root);
  AddModel(floor, "floor", FloorPattern("floor"));
  engine::GameObject& piece = world.CreateObject("Tile0", &floor.transform());
  piece.transform().SetLocalPosition({0, 0, -25.0F});
  AddModel(piece, "floor_tile", FloorPattern("floor_tile"));
  // On the floor's own object rather than new ones: the scenery is drawing only and adds
  // nothing to the scene the game counts.
  engine::MeshRenderer& props =
      AddModel(floor, art::SidePropsMeshName(0), VertexColoured("side_props"));
  engine::MeshRenderer& backdrop =
      AddModel(root->gameObject(), art::BackdropMeshName(0), Scenery("backdrop"));

  engine::GameObject& windLayer = world.CreateObject("WindLayer", root);
  windLayer.transform().SetLocalPosition(kWindLayer);
  engine::GameObject& wind = world.CreateObject("Wind", &windLayer.transform());
  wind.transform().SetLocalPosition({0, 27, 0});
  AddModel(wind, "wind", Decal("wind", "wind_streak", {1, 1, 1, 0.5F}));

  engine::GameObject& stage = world.CreateObject("LandManager", root);
  auto& land = stage.AddComponent<LandManager>();
  land.floor = floor.transform();
  land.wind = wind.transform();
  auto& scenery = stage.AddComponent<MapScenery>();
  scenery.sideProps = props;
  scenery.backdrop = backdrop;

  engine::GameObject& marker = world.CreateObject("TargetMaker", root);
  AddModel(marker, "target_ring", Decal("target_ring", "target_ring", {1, 1, 1, 0.9F}));
  marker.SetActive(false);
  land.targetMaker = marker.transform();

  engine::GameObject& slices = world.CreateObject("SliceParent", root);
  land.sliceParent = slices.transform();

  // The stains' layer lies on the floor: its negative y points the way the floor scrolls.
  engine::GameObject& stains = world.CreateObject("DeadEffectLayer", root);
  stains.transform().SetLocalPosition({0, 0.02F, 0});
  stains.transform().SetLocalEulerAngles({90, 0, 0});
  stains.AddComponent<engine::Canvas>().renderMode = engine::Canvas::RenderMode::WorldSpace;
  stains.AddComponent<engine::RectTransform>().sizeDelta = {40, 100};
  land.deadEffectParent = stains.transform();
  land.deadEffectPrefab = MakeDeadEffectTemplate();

  engine::GameObject& players = world.CreateObject("PlayerParent", root);
  players.transform().SetPosition({0, 0, GameValue::忍者位置Z坐标});
  land.playerParent = players.transform();
  context.playerParent = &players.transform();

  engine::GameObject& money = world.CreateObject("MoneyParent", root);
  money.transform().SetPosition(kMoneyAnchor);
  money.AddComponent<MoneyAnchor>();
  land.moneyParent = money.transform();

  engine::GameObject& effects = world.CreateObject("Effects", root);
  engine::Transform* managers = context.managers ? context.managers : &effects.transform();
  auto& hits = managers->gameObject().AddComponent<HitEffectManager>();
  hits.hitEffectPreb = MakeHitEffectTemplate();
  hits.bigHitEffectPreb = MakeBigHitEffectTemplate();
  hits.hitEffectParent = effects.transform();
  auto& booms = managers->gameObject().AddComponent<BoomEffectManager>();
  booms.boomEffectParent = effects.transform();
  auto& eats = managers->gameObject().AddComponent<EatEffectManager>();
  eats.eatEffectPreb = MakeEatEffectTemplate();
  eats.eatEffectParent = effects.transform();

  if (GamePrefab* prefab = GamePrefab::InstanceOrNull()) {
    prefab->money = MakeMoneyTemplate();
    prefab->enemySlicePrefabList.clear();
    prefab->enemyBloodEffectPrefabList.clear();
    prefab->enemyBoomEffectPrefabList.clear();
    for (int kind = 0; kind < art::kMonsterKinds; ++kind) {
      prefab->enemySlicePrefabList.push_back(MakeSliceTemplate(kind));
      prefab->enemyBloodEffectPrefabList.push_back(MakeBloodEffectTemplate(kind));
      prefab->enemyBoomEffectPrefabList.push_back(MakeBoomEffectTemplate(kind));
    }
    if (prefab->enemyDeadEffectImgList.empty()) {
      for (int kind = 0; kind < art::kMonsterKinds; ++kind) {
        prefab->enemyDeadEffectImgList.push_back(
            std::make_shared<engine::Sprite>("dead_stain_" + std::to_string(kind)));
      }
    }
  }
  return land;
}

}  // namespace game
