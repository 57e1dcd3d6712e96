#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene/component.h"
#include "engine/scene/in_play_index.h"

namespace engine {

// Draws a mesh with one material per slot (sub-mesh). `material` is slot 0; further slots are
// reached through GetMaterial / SetMaterial. Switched off through Component::SetEnabled.
class MeshRenderer : public Component {
 public:
  std::shared_ptr<const Mesh> mesh;
  std::shared_ptr<const Material> material;
  // A soft dark spot on the ground (y = 0) under the object, this many units in radius; 0 casts
  // none. Drawing only: nothing the game reads.
  float blobShadowRadius = 0;

  MeshRenderer();
  ~MeshRenderer() override;

  // Slot count, at least 1 (slot 0 is `material`).
  size_t materialCount() const { return 1 + extraMaterials_.size(); }
  // Null for an empty slot or a slot past the end.
  std::shared_ptr<const Material> GetMaterial(size_t slot) const;
  // Sets one slot, adding empty slots up to it when needed.
  void SetMaterial(size_t slot, std::shared_ptr<const Material> slotMaterial);
  // Gives every slot the same material.
  void SetAllMaterials(const std::shared_ptr<const Material>& allMaterial);

  // Would be drawn: active and enabled, with a mesh and a material in slot 0.
  bool visible() const;

 private:
  void InPlayChanged() override;

  std::vector<std::shared_ptr<const Material>> extraMaterials_;
  // The engine's list of renderers in play, holding a seat for this one while it exists.
  InPlayIndex<MeshRenderer>* seat_ = nullptr;
};

}  // namespace engine
