#include "engine/render/mesh_renderer.h"

#include <utility>

#include "engine/core/engine.h"

namespace engine {

// Its place among the renderers in play is made with it, so a pooled object shown again at a
// busier moment than ever never grows the list.
MeshRenderer::MeshRenderer() {
  if (Engine* engine = Engine::CurrentOrNull()) {
    seat_ = &engine->meshRenderers();
    seat_->Seat();
  }
}

MeshRenderer::~MeshRenderer() {
  // The world's own teardown drops objects without taking them out of play first.
  if (isActiveAndEnabled()) engine().meshRenderers().Remove(*this);
  if (seat_) seat_->Unseat();
}

void MeshRenderer::InPlayChanged() {
  engine().meshRenderers().Follow(*this);
}

std::shared_ptr<const Material> MeshRenderer::GetMaterial(size_t slot) const {
  if (slot == 0) return material;
  if (slot - 1 < extraMaterials_.size()) return extraMaterials_[slot - 1];
  return nullptr;
}

void MeshRenderer::SetMaterial(size_t slot, std::shared_ptr<const Material> slotMaterial) {
  if (slot == 0) {
    material = std::move(slotMaterial);
    return;
  }
  // Setting slot 3 with no extras leaves slots 1 and 2 null; the list only grows, so setting a low
  // slot keeps the higher ones.
  if (extraMaterials_.size() < slot) extraMaterials_.resize(slot);
  extraMaterials_[slot - 1] = std::move(slotMaterial);
}

void MeshRenderer::SetAllMaterials(const std::shared_ptr<const Material>& allMaterial) {
  material = allMaterial;
  for (auto& extra : extraMaterials_) extra = allMaterial;
}

bool MeshRenderer::visible() const {
  return isActiveAndEnabled() && mesh != nullptr && material != nullptr;
}

}  // namespace engine
