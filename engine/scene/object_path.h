#pragma once

#include <string>
#include <string_view>

namespace engine {

class GameObject;
class World;

// Names an object by its place in the hierarchy, "Root#k/Child#i/...", where the number is the
// index among same-named siblings (or same-named roots), so a recorded click finds its button
// again in a scene built the same way.
class ObjectPath {
 public:
  static std::string Of(const GameObject& object);
  static GameObject* Find(const World& world, std::string_view path);
};

}  // namespace engine
