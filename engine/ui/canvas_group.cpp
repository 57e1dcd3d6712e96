/*
 * Combines the enabled groups on an object and its ancestors into one answer. The three queries
 * share a walk up to the root and differ in the field they fold in.
 */
#include "engine/ui/canvas_group.h"

#include "engine/scene/game_object.h"

namespace engine {
namespace {

template <class Visit>
void ForEachGroupAbove(const GameObject& object, Visit visit) {
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    for (const CanvasGroup* group : t->gameObject().GetComponents<CanvasGroup>()) {
      if (group->enabled()) visit(*group);
    }
  }
}

}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
  float alpha = 1;
  // Nested groups of 0.5 and 0.5 give 0.25; without a group the result stays 1.
  ForEachGroupAbove(object, [&](const CanvasGroup& group) { alpha *= group.alpha; });
  return alpha;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
  bool allows = true;
  ForEachGroupAbove(object, [&](const CanvasGroup& group) { allows &= group.interactable; });
  return allows;
}

bool CanvasGroup::AllowsRaycasts(const GameObject& object) {
  bool allows = true;
  ForEachGroupAbove(object, [&](const CanvasGroup& group) { allows &= group.blocksRaycasts; });
  return allows;
}

}  // namespace engine
