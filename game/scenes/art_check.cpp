/*
 * Compares the picture and mesh names that a built world refers to with the names the baked art
 * holds. The search runs through UI images, mesh renderers, particle emitters and last the prefab
 * registry, and stops at the first gap, so one run reports one name even if more are lacking. The
 * helpers share a convention: an empty string means nothing is missing, and any other result is
 * the kind and name, ready to show.
 */
#include "game/scenes/art_check.h"

#include <memory>
#include <vector>

#include "engine/render/baked_art.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "game/core/game_prefab.h"

namespace game {
namespace {

// A null sprite asks for nothing and so counts as present.
std::string MissingPicture(const engine::Sprite* sprite, const engine::BakedArt& art) {
  if (!sprite || art.FindPicture(sprite->name())) return {};
  return "picture " + sprite->name();
}

std::string MissingTexture(const engine::Material* material, const engine::BakedArt& art) {
  return material ? MissingPicture(material->texture.get(), art) : std::string();
}

// A mesh that already has content is accepted without a lookup; an empty one must be in the bake.
// The mesh is tested before the materials, so it is the name reported when both are lacking.
std::string MissingInRenderer(const engine::MeshRenderer& renderer, const engine::BakedArt& art) {
  if (renderer.mesh && renderer.mesh->empty() && !art.FindMesh(renderer.mesh->name())) {
    return "mesh " + renderer.mesh->name();
  }
  for (size_t slot = 0; slot < renderer.materialCount(); ++slot) {
    if (std::string missing = MissingTexture(renderer.GetMaterial(slot).get(), art);
        !missing.empty()) {
      return missing;
    }
  }
  return {};
}

// These lists need a walk of their own, because an entry need not hang on any widget or renderer
// yet.
std::string MissingInRegistry(const GamePrefab& prefab, const engine::BakedArt& art) {
  const std::vector<const std::vector<GamePrefab::Picture>*> pictureLists = {
      &prefab.dartIconImgList,   &prefab.enemyDeadEffectImgList,
      &prefab.skillIconImgList,  &prefab.skillLevelImgList,
      &prefab.bigSkillIconList,  &prefab.bigSkillSliderList,
      &prefab.bigSkillImgList,   &prefab.mapImgList,
      &prefab.endingDartImgList, &prefab.ninjaHeadIconList};
  for (const auto* list : pictureLists) {
    for (const GamePrefab::Picture& picture : *list) {
      if (std::string missing = MissingPicture(picture.get(), art); !missing.empty()) {
        return missing;
      }
    }
  }
  // A local copy, so that both lists and the single grey material share one loop while the
  // registry stays as it is.
  std::vector<GamePrefab::MaterialRef> materials = prefab.mapMaterialList;
  materials.insert(materials.end(), prefab.ninjaMaterialList.begin(),
                   prefab.ninjaMaterialList.end());
  materials.push_back(prefab.imgGray);
  for (const GamePrefab::MaterialRef& material : materials) {
    if (std::string missing = MissingTexture(material.get(), art); !missing.empty()) {
      return missing;
    }
  }
  return {};
}

}  // namespace

std::string MissingArtName(const engine::World& world, const engine::BakedArt& art) {
  for (const engine::Image* image : world.FindObjectsOfType<engine::Image>(true)) {
    if (std::string missing = MissingPicture(image->sprite.get(), art); !missing.empty()) {
      return missing;
    }
  }
  for (const engine::MeshRenderer* renderer : world.FindObjectsOfType<engine::MeshRenderer>(true)) {
    if (std::string missing = MissingInRenderer(*renderer, art); !missing.empty()) return missing;
  }
  for (const engine::ParticleSystem* particles :
       world.FindObjectsOfType<engine::ParticleSystem>(true)) {
    // The look holds its sprite as a name, so there is no null case to let through as in
    // MissingPicture.
    if (!art.FindPicture(particles->look.sprite)) return "picture " + particles->look.sprite;
  }
  if (const GamePrefab* prefab = world.FindObjectOfType<GamePrefab>(true)) {
    return MissingInRegistry(*prefab, art);
  }
  return {};
}

}  // namespace game
