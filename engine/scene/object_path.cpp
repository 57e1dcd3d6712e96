/*
 * Turns an object into a textual path and finds the object for such a path. Of climbs from the
 * object to its root, while Find walks the path downwards one segment at a time. Both number
 * same-named siblings in the same order and leave out destroyed ones; the round trip depends on
 * these two counts agreeing.
 */
#include "engine/scene/object_path.h"

#include <charconv>
#include <vector>

#include "engine/scene/world.h"

namespace engine {
namespace {

// Objects of `candidates` named `name`, in order.
template <class Range, class ObjectOf>
GameObject* NthNamed(const Range& candidates, ObjectOf objectOf, std::string_view name, int n) {
  for (const auto& candidate : candidates) {
    GameObject& object = objectOf(candidate);
    if (object.destroyed() || object.name() != name) continue;
    if (n-- == 0) return &object;
  }
  return nullptr;
}

// With live siblings A, B, A, A the last one gets 2. Destroyed siblings do not count, so a path
// can change when an earlier namesake goes.
int SameNamedBefore(const GameObject& object) {
  int index = 0;
  if (const Transform* parent = object.transform().parent()) {
    for (const Transform* sibling : parent->children()) {
      if (&sibling->gameObject() == &object) break;
      if (!sibling->gameObject().destroyed() && sibling->gameObject().name() == object.name()) {
        ++index;
      }
    }
    return index;
  }
  // The world's list is not limited to one level, so the parent test is what restricts this count
  // to roots.
  for (const auto& root : object.world().objects()) {
    if (root.get() == &object) break;
    if (!root->destroyed() && !root->transform().parent() && root->name() == object.name()) {
      ++index;
    }
  }
  return index;
}

}  // namespace

std::string ObjectPath::Of(const GameObject& object) {
  std::string segment = object.name() + "#" + std::to_string(SameNamedBefore(object));
  const Transform* parent = object.transform().parent();
  return parent ? Of(parent->gameObject()) + "/" + segment : segment;
}

GameObject* ObjectPath::Find(const World& world, std::string_view path) {
  GameObject* current = nullptr;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view segment = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    // The last '#' splits the segment, so a name may hold one itself: "Door#2#0" is the first
    // object named "Door#2".
    const size_t hash = segment.rfind('#');
    if (hash == std::string_view::npos) return nullptr;
    int index = 0;
    const std::string_view digits = segment.substr(hash + 1);
    if (std::from_chars(digits.data(), digits.data() + digits.size(), index).ec != std::errc()) {
      return nullptr;
    }
    const std::string_view name = segment.substr(0, hash);
    if (!current) {
      std::vector<GameObject*> roots;
      for (const auto& object : world.objects()) {
        if (!object->transform().parent() && !object->destroyed()) roots.push_back(object.get());
      }
      current = NthNamed(
          roots, [](GameObject* o) -> GameObject& { return *o; }, name, index);
    } else {
      current = NthNamed(
          current->transform().children(),
          [](Transform* t) -> GameObject& { return t->gameObject(); }, name, index);
    }
    if (!current) return nullptr;
  }
  return current;
}

}  // namespace engine
