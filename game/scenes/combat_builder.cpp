/*
 * Builds the combat side of a scene in code: registry lists, camera, dart pool, ninjas, the
 * ultimate's launcher and big dart, and the touch surface. BuildCombat runs the steps in order and
 * first fills the gaps in the shared SceneContext, because the later steps hang their objects
 * under its roots. Darts and ninjas come from templates, functions that build a new object tree on
 * each call, while the big dart is built once in place. Components are wired by hand: the child
 * objects are made first, then stored in the fields of the component that drives them.
 */
#include "game/scenes/combat_builder.h"

#include <limits>
#include <memory>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/audio/audio_source.h"
#include "engine/core/debug_log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite.h"
#include "engine/render/trail_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "game/art/palette.h"
#include "game/art/particle_looks.h"
#include "game/combat/aim_controller.h"
#include "game/combat/big_skill_1.h"
#include "game/combat/big_skill_fire.h"
#include "game/combat/dart_base.h"
#include "game/combat/dart_pool.h"
#include "game/combat/line_item.h"
#include "game/combat/normal_dart.h"
#include "game/combat/player_controller.h"
#include "game/combat/power_gauge_glow.h"
#include "game/combat/ultimate_show.h"
#include "game/core/game_manager.h"
#include "game/core/game_prefab.h"
#include "game/core/game_value.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Transform;

// Pictures and materials per index of the combat lists of GamePrefab.
constexpr int kDartLevelPictures = 10;
// An inclusive upper bound: the ending pictures run from 1 to 9, nine entries, while the skill
// icons run from 0 to 9, ten entries.
constexpr int kSkillPictures = 9;
constexpr int kStarPictures = 5;
constexpr int kUltimates = 3;
// RankColor indexes the palette's kNinjaRanks with every rank below this, so the palette needs at
// least this many colours.
constexpr int kQualityRanks = 4;
constexpr int kDartTrailCopies = 4;
constexpr int kBigDartTrailCopies = 6;
// A volley dart moves one unit per step: with the monsters' own triggers this covers the gap.
constexpr float kDartRadius = 0.6f;
// Across the whole floor, so the sweep misses nothing between the walls.
const glm::vec3 kBigDartSize{30, 4, 2};
// Local to the field root. The dart hangs under this point at local z -10, so it starts ten units
// behind it.
const glm::vec3 kBigDartParent{0, 1, GameValue::忍者位置Z坐标};

std::shared_ptr<const engine::Sprite> Picture(const std::string& name) {
  return std::make_shared<const engine::Sprite>(name);
}

// Each call makes a new material, so two models painted under the same name still do not share one
// instance.
std::shared_ptr<const engine::Material> Paint(const std::string& name, glm::vec4 color,
                                              bool transparent = false) {
  auto material = std::make_shared<engine::Material>(name, color);
  material->transparent = transparent;
  return material;
}

// The mesh is given a name and no geometry here. MissingArtName looks such empty meshes up in the
// baked art, so a new name must be in the bake as well.
engine::MeshRenderer& AddModel(GameObject& object, const std::string& mesh,
                               const std::shared_ptr<const engine::Material>& material) {
  auto& renderer = object.AddComponent<engine::MeshRenderer>();
  renderer.mesh = std::make_shared<engine::Mesh>(mesh);
  renderer.material = material;
  return renderer;
}

// A small canvas floating in the field, for pictures that belong to a 3D object.
GameObject& WorldCanvas(engine::World& world, const std::string& name, Transform& parent,
                        glm::vec2 size, float unitsPerPixel) {
  GameObject& object = world.CreateObject(name, &parent);
  object.AddComponent<engine::Canvas>().renderMode = engine::Canvas::RenderMode::WorldSpace;
  object.AddComponent<engine::RectTransform>().sizeDelta = size;
  // Turns canvas units into field units: the big dart's 256 at 0.02 become 5.12 units, a normal
  // dart's 128 at 0.006 become 0.768. A scale on the parent multiplies this further.
  object.transform().SetLocalScale(glm::vec3(unitsPerPixel));
  return object;
}

engine::Image& AddImage(engine::World& world, const std::string& name, Transform& parent,
                        const std::string& picture, glm::vec2 size) {
  GameObject& object = world.CreateObject(name, &parent);
  object.AddComponent<engine::RectTransform>().sizeDelta = size;
  auto& image = object.AddComponent<engine::Image>();
  image.sprite = Picture(picture);
  // These pictures are only for show; as raycast targets they could take touches meant for the
  // touch surface.
  image.raycastTarget = false;
  return image;
}

// The aim line's strip, 1400 canvas units long, lies flat along its object's forward axis
// (the aim, tilted up) with its far end (canvas -x, where the texture scrolls to) ahead and its
// near end at the ninja.
constexpr float kLineUnitsPerPixel = 0.005f;
// 1400 * 0.005 = 7 field units.
constexpr float kLineLength = 1400 * kLineUnitsPerPixel;

// The matrix columns say where the canvas axes go: x to -z, y to -x, z to +y. They form a
// right-handed rotation without scale, which quat_cast needs. The strip reaches 3.5 units to both
// sides of its centre, so moving it 3.5 forward puts the near end (canvas +x) at 0 and the far end
// at z 7.
void LayAlongAim(Transform& canvas) {
  const glm::mat3 axes(glm::vec3(0, 0, -1), glm::vec3(-1, 0, 0), glm::vec3(0, 1, 0));
  canvas.SetLocalRotation(glm::quat_cast(axes));
  canvas.SetLocalPosition({0, 0, kLineLength / 2});
}

// The rank is not checked, so it must be a valid index of kNinjaRanks. The channels are taken over
// as they are, without rescaling, and alpha is set to full.
glm::vec4 RankColor(int rank) {
  const art::palette::Rgb rgb = art::palette::kNinjaRanks[static_cast<size_t>(rank)];
  return {static_cast<float>(rgb.red()), static_cast<float>(rgb.green()),
          static_cast<float>(rgb.blue()), 1};
}

void AddTrailCopies(engine::World& world, Transform& group, int copies, const std::string& mesh,
                    glm::vec4 color) {
  for (int i = 0; i < copies; ++i) {
    GameObject& copy = world.CreateObject("Ghost_" + std::to_string(i), &group);
    // The caller's alpha is replaced. Later copies are more solid: four copies get 0.15, 0.25,
    // 0.35 and 0.45, and six end at 0.65. A tenth copy would go past 1.
    color.w = 0.15f + 0.1f * static_cast<float>(i);
    AddModel(copy, mesh, Paint(mesh + "_ghost", color, true));
  }
}

// Does nothing when the world has no registry. Each list is cleared before it is filled, so a
// second run replaces the entries instead of doubling them. Apart from the skill icons, the
// picture lists start with picture 1 at index 0: the picture of dart level 3 is entry 2.
void FillPrefabLists(engine::World& world) {
  GamePrefab* prefab = world.FindObjectOfType<GamePrefab>(true);
  if (!prefab) return;
  prefab->dartIconImgList.clear();
  for (int level = 1; level <= kDartLevelPictures; ++level) {
    prefab->dartIconImgList.push_back(Picture("dart_level_" + std::to_string(level)));
  }
  prefab->endingDartImgList.clear();
  for (int skill = 1; skill <= kSkillPictures; ++skill) {
    prefab->endingDartImgList.push_back(Picture("ending_dart_" + std::to_string(skill)));
  }
  // Indexed by the skill id itself: entry 0 stands for no skill.
  prefab->skillIconImgList.clear();
  for (int skill = 0; skill <= kSkillPictures; ++skill) {
    prefab->skillIconImgList.push_back(Picture("skill_icon_" + std::to_string(skill)));
  }
  prefab->skillLevelImgList.clear();
  for (int stars = 1; stars <= kStarPictures; ++stars) {
    prefab->skillLevelImgList.push_back(Picture("skill_stars_" + std::to_string(stars)));
  }
  prefab->bigSkillImgList.clear();
  for (int id = 1; id <= kUltimates; ++id) {
    prefab->bigSkillImgList.push_back(Picture("big_dart_" + std::to_string(id)));
  }
  // The rank colours the ninja's clothes (the white first run of its meshes); skin and mask
  // keep their own colours in the second run, which the rank material leaves empty.
  prefab->ninjaMaterialList.clear();
  // The entry index is the rank. The template paints new ninjas under the name of rank 0, but with
  // materials of their own and not with these instances.
  for (int rank = 0; rank < kQualityRanks; ++rank) {
    prefab->ninjaMaterialList.push_back(
        Paint("ninja_rank_" + std::to_string(rank), RankColor(rank)));
  }
}

void EnsureCamera(engine::World& world, SceneContext& context) {
  // An existing camera, even an inactive one, is kept with its own settings; the battle view's
  // constants apply only to a camera made here.
  if (world.FindObjectOfType<engine::Camera>(true)) return;
  GameObject& object = world.CreateObject("Main Camera");
  object.SetTag(engine::Camera::kMainCameraTag);
  auto& view = object.AddComponent<engine::Camera>();
  view.fieldOfView = kBattleCameraFieldOfView;
  view.referenceAspect = kBattleCameraReferenceAspect;
  object.transform().SetPosition(kBattleCameraPosition);
  object.transform().SetEulerAngles({kBattleCameraPitch, 0, 0});
  (void)context;
}

// The ultimate's look beyond its blade: a broad violet streak behind it and a ring that bursts
// where it is launched.
UltimateShow& AddUltimateShow(GameObject& dart, GameObject& launchPoint) {
  auto& streak = dart.AddComponent<engine::TrailRenderer>();
  streak.time = 0.35f;
  streak.startWidth = 3.5f;
  streak.endWidth = 0.4f;
  streak.startColor = {0.85f, 0.7f, 1, 0.85f};
  streak.endColor = {0.55f, 0.36f, 0.96f, 0};
  // Starts silent, so the dart leaves no streak while it waits to be launched.
  streak.emitting = false;
  auto& show = dart.AddComponent<UltimateShow>();
  show.streak = streak;
  for (const art::ParticleEffect effect :
       {art::ParticleEffect::BigHitRing, art::ParticleEffect::BigHitFlash}) {
    auto& flash = launchPoint.AddComponent<engine::ParticleSystem>();
    // The flashes must not go off when the scene loads; they wait in launchFlashes to be played.
    flash.playOnAwake = false;
    flash.duration = 0;
    flash.emissionCount = 1;
    flash.startLifetime = 0.5f;
    flash.look = art::LookOf(effect);
    // Must follow the assignment of the look, which would overwrite this colour.
    flash.look.endColor = {0.55f, 0.36f, 0.96f, 0};
    flash.scale = 3;
    // A copy number no pooled copy of these effects reaches, so the seeds stay apart.
    flash.seed = art::ParticleSeed(effect, -1, std::numeric_limits<uint32_t>::max());
    // The emitters sit on the launch point and not on the dart, so the burst does not travel along
    // with the blade.
    show.launchFlashes.emplace_back(flash);
  }
  return show;
}

// Needs context.fieldRoot to be set, which BuildCombat sees to. The launcher lives apart from the
// dart, among the managers, and is given the dart at the very end, once its parts are wired.
void BuildBigDart(engine::World& world, SceneContext& context) {
  GameObject& launcherObject =
      world.CreateObject("BigSkillFire", context.managers ? context.managers : context.fieldRoot);
  auto& launcher = launcherObject.AddComponent<BigSkillFire>();

  GameObject& root = world.CreateObject("BigDartRoot", context.fieldRoot);
  root.transform().SetLocalPosition(kBigDartParent);
  GameObject& dart = world.CreateObject("BigDart", &root.transform());
  dart.SetTag("bigSkill");
  dart.transform().SetLocalPosition({0, 0, -10});
  auto& collider = dart.AddComponent<engine::BoxCollider>();
  collider.SetSize(kBigDartSize);
  // A trigger reports what it touches without pushing it, so the dart can sweep through its
  // targets.
  collider.SetTrigger(true);
  GameObject& weapon = world.CreateObject("Weapon", &dart.transform());
  weapon.transform().SetLocalScale(glm::vec3(3));
  AddModel(weapon, "big_dart_blade", Paint("big_dart_blade", {1, 1, 1, 1}));
  // A sibling of the dart rather than its child, so the copies are not carried along when the dart
  // moves.
  GameObject& ghosts = world.CreateObject("GhostGroup", &root.transform());
  AddTrailCopies(world, ghosts.transform(), kBigDartTrailCopies, "big_dart_blade",
                 {0.55f, 0.75f, 1, 1});
  GameObject& canvas = WorldCanvas(world, "ImgCanvas", dart.transform(), {256, 256}, 0.02f);
  engine::Image& img = AddImage(world, "Img", canvas.transform(), "big_dart_1", {256, 256});

  auto& show = AddUltimateShow(dart, root);
  show.bladePicture = img;
  // Runs after the blade and the copies have been added, since it collects only what exists by
  // now: one blade and six copies, seven models. A model added further down would be left out of
  // the show.
  for (engine::MeshRenderer* model : root.GetComponentsInChildren<engine::MeshRenderer>(true)) {
    show.bladeModels.emplace_back(*model);
  }
  auto& bigSkill = dart.AddComponent<BigSkill_1>();
  bigSkill.weapon = weapon.transform();
  bigSkill.GhostGroup = ghosts.transform();
  bigSkill.img = img;
  launcher.bigSkill_1_obj = dart;
}

// Makes an invisible sheet that catches the touches no button takes. The canvas object is stored
// in the context when it has to be made here, so that the HUD's builder continues with the same
// one.
engine::GameObject& BuildTouchSurface(engine::World& world, SceneContext& context) {
  if (!context.hudCanvas) {
    // The HUD's builder adds the canvas itself when it runs.
    context.hudCanvas = &world.CreateObject("GameUICanvas").transform();
  }
  GameObject& surface = world.CreateObject("TouchSurface", context.hudCanvas);
  // Drawn first, so every button of the HUD lies over it and takes its own presses.
  surface.transform().SetAsFirstSibling();
  auto& rect = surface.AddComponent<engine::RectTransform>();
  // Anchors at opposite corners with no extra size make the surface follow its parent's rectangle
  // at any screen shape.
  rect.anchorMin = {0, 0};
  rect.anchorMax = {1, 1};
  rect.sizeDelta = {0, 0};
  auto& image = surface.AddComponent<engine::Image>();
  // Alpha 0 hides the image, yet it stays a raycast target; without an image here there would be
  // nothing to hit.
  image.color = {1, 1, 1, 0};
  image.raycastTarget = true;
  surface.AddComponent<AimController>();
  return surface;
}

}  // namespace

// Captures nothing, so the template can be copied freely and called at any later time. Every call
// makes its own sprites, materials and objects.
engine::Template MakeNormalDartTemplate() {
  return [](engine::World& world) -> GameObject& {
    GameObject& root = world.CreateObject("NormalDart");
    root.SetTag("dart");
    root.AddComponent<engine::SphereCollider>(kDartRadius).SetTrigger(true);
    root.AddComponent<DartBase>();
    GameObject& weapon = world.CreateObject("Weapon", &root.transform());
    AddModel(weapon, "dart_blade", Paint("dart_blade", {1, 1, 1, 1}));
    GameObject& ghosts = world.CreateObject("GhostGroup", &root.transform());
    AddTrailCopies(world, ghosts.transform(), kDartTrailCopies, "dart_blade", {0.7f, 0.85f, 1, 1});
    GameObject& canvas = WorldCanvas(world, "IconCanvas", root.transform(), {128, 128}, 0.006f);
    // Level 1 is just the starting picture; the icon is stored in the dart below so that it can be
    // changed.
    engine::Image& icon = AddImage(world, "Icon", canvas.transform(), "dart_level_1", {128, 128});
    auto& dart = root.AddComponent<NormalDart>();
    dart.weapon = weapon.transform();
    dart.GhostGroup = ghosts.transform();
    dart.icon = icon;
    return root;
  };
}

engine::Template MakeNinjaTemplate() {
  // The counter sits behind a shared pointer for two reasons: a lambda that is not mutable cannot
  // change a captured number, and copies of the template must go on counting together. Another
  // call of MakeNinjaTemplate starts again at 0.
  return [copies = std::make_shared<uint32_t>(0)](engine::World& world) -> GameObject& {
    GameObject& root = world.CreateObject("Ninja");
    root.SetTag("Player");
    // The ninjas run on the spot while the floor scrolls under them.
    root.AddComponent<engine::Animator>().AddState("Run", 0.5f, true);
    // Radius 1 around a centre at height 1: the sphere reaches from the ninja's feet at 0 up to 2.
    root.AddComponent<engine::SphereCollider>(1.0f, glm::vec3(0, 1, 0)).SetTrigger(true);
    auto& ninja = root.AddComponent<PlayerController>();
    ninja.audioSource = root.AddComponent<engine::AudioSource>();

    GameObject& body = world.CreateObject("Body", &root.transform());
    ninja.meshList.emplace_back(AddModel(body, "ninja_body", Paint("ninja_rank_0", RankColor(0))));
    // back() is the body only as long as the head has not been added. The head gets no radius
    // here, so the ninja asks for one blob shadow.
    ninja.meshList.back()->blobShadowRadius = 0.9f;
    GameObject& head = world.CreateObject("Head", &root.transform());
    head.transform().SetLocalPosition({0, 1.6f, 0});
    ninja.meshList.emplace_back(AddModel(head, "ninja_head", Paint("ninja_rank_0", RankColor(0))));

    GameObject& fire = world.CreateObject("FirePosition", &root.transform());
    fire.transform().SetLocalPosition({0, 1.2f, 0.5f});
    ninja.firePosition = fire.transform();

    GameObject& trail = world.CreateObject("Trail", &root.transform());
    auto& streak = trail.AddComponent<engine::TrailRenderer>();
    streak.time = 0.3f;
    // Starts switched off, like the aim line and the full-power effect below; the references kept
    // in the ninja are the way to switch them on.
    trail.SetActive(false);
    ninja.trailGroup = trail;

    // The aim line: a tilted strip whose texture scrolls inside a mask.
    GameObject& lineObject = world.CreateObject("Line", &root.transform());
    lineObject.transform().SetLocalPosition({0, 0.8f, 0});
    // The canvas is 2800 wide, twice the mask, but the mask decides what is seen: 1400 units, or 7
    // in the field.
    GameObject& lineCanvas =
        WorldCanvas(world, "LineCanvas", lineObject.transform(), {2800, 60}, kLineUnitsPerPixel);
    LayAlongAim(lineCanvas.transform());
    engine::Image& mask =
        AddImage(world, "Mask", lineCanvas.transform(), "aim_line_mask", {1400, 60});
    mask.gameObject().AddComponent<engine::Mask>();
    // A child of the mask, so it is cut to the mask's shape. It is three mask lengths wide: with
    // its left edge at -2100 its right edge is at 2100, still beyond the mask's right edge at 700.
    engine::Image& texture =
        AddImage(world, "MoveRoot", mask.transform(), "aim_line_texture", {4200, 60});
    // Hung by its left edge, so its scroll from x -700 to -2100 always covers the mask.
    texture.rectTransform()->pivot = {0, 0.5f};
    auto& line = lineObject.AddComponent<LineItem>();
    line.moveRoot = texture.transform();
    line.mask = mask;
    lineObject.SetActive(false);
    ninja.line = line;

    GameObject& gaugeCanvas = WorldCanvas(world, "GaugeCanvas", root.transform(), {160, 24}, 0.01f);
    // The gauge reads flat to the player wherever the ninja stands.
    gaugeCanvas.GetComponent<engine::Canvas>()->faceCamera = true;
    // Clear above the hood's top (y 2.35), so it reads as the ninja's own bar.
    gaugeCanvas.transform().SetLocalPosition({0, 2.75f, 0});
    // The background is made before the fill, because later siblings are drawn over earlier ones.
    engine::Image& gaugeBack =
        AddImage(world, "GaugeBg", gaugeCanvas.transform(), "power_gauge_bg", {160, 24});
    // Four units smaller than the background in both directions, which leaves a rim of two all
    // round.
    engine::Image& gauge =
        AddImage(world, "GaugeFill", gaugeCanvas.transform(), "power_gauge_fill", {156, 20});
    gauge.type = engine::Image::Type::Filled;
    gauge.fillMethod = engine::Image::FillMethod::Horizontal;
    gauge.SetFillAmount(0);
    ninja.powerSlider = gauge;
    auto& gaugeGlow = gaugeCanvas.AddComponent<PowerGaugeGlow>();
    gaugeGlow.ninja = ninja;
    gaugeGlow.fill = gauge;
    gaugeGlow.back = gaugeBack;
    gaugeGlow.fullFill = Picture("power_gauge_full");
    gaugeGlow.glowBack = Picture("power_gauge_glow");
    // Larger than the 160 by 24 background by 18 units on every side, which leaves room for the
    // glow.
    gaugeGlow.glowSize = {196, 60};

    GameObject& full = world.CreateObject("PowerFullEffect", &root.transform());
    full.transform().SetLocalPosition({0, 1, 0});
    auto& glow = full.AddComponent<engine::ParticleSystem>();
    glow.loop = true;
    glow.duration = 1;
    glow.emissionCount = 16;
    glow.startLifetime = 0.8f;
    glow.look = art::LookOf(art::ParticleEffect::PowerFull);
    // Each ninja takes the next number, so the three built from one template get 0, 1 and 2 and
    // their particles do not move in step.
    glow.seed = art::ParticleSeed(art::ParticleEffect::PowerFull, -1, (*copies)++);
    full.SetActive(false);
    ninja.powerFullEffect = full;

    // Stores the recipe only; no dart is built here.
    ninja.dart1_preb = MakeNormalDartTemplate();
    return root;
  };
}

// The two roots are made first when the context lacks them, because the steps below use them
// without a check.
AimController& BuildCombat(engine::World& world, SceneContext& context) {
  if (!context.fieldRoot) context.fieldRoot = &world.CreateObject("Field").transform();
  if (!context.managers) context.managers = &world.CreateObject("GameManagers").transform();
  FillPrefabLists(world);
  EnsureCamera(world, context);

  GameObject& dartParent = world.CreateObject("DartParent", context.fieldRoot);
  GameObject& poolObject = world.CreateObject("DartPool", context.managers);
  poolObject.AddComponent<DartPool>().parent = dartParent.transform();

  Transform* ninjaParent = context.playerParent ? context.playerParent : context.fieldRoot;
  // One template serves all three ninjas, so they share its effect counter; a template per ninja
  // would give them all the same seed.
  const engine::Template ninjaTemplate = MakeNinjaTemplate();
  GameManager* manager = context.gameManager;
  // The list index is the ninja's position, so leftovers of an earlier build would shift the new
  // entries.
  if (manager) manager->playerControllerList.clear();
  for (int position = 0; position < 3; ++position) {
    GameObject& ninja = world.Instantiate(ninjaTemplate, ninjaParent);
    // The template names every ninja alike; the position is added here to tell them apart.
    ninja.SetName("Ninja_" + std::to_string(position));
    ninja.transform().SetLocalPosition({kNinjaX[position], 0, 0});
    if (manager) manager->playerControllerList.emplace_back(ninja.GetComponent<PlayerController>());
  }

  BuildBigDart(world, context);
  // The component cannot be null: BuildTouchSurface has just added it.
  return *BuildTouchSurface(world, context).GetComponent<AimController>();
}

}  // namespace game
