#pragma once

#include <string>
#include <vector>

namespace game::art {

// Every picture the game refers to by name: the widgets, the registry's picture lists, the
// templates, the floor and particle textures. The picture baker draws each of them and fails
// on a name it has no drawing for.
const std::vector<std::string>& RequiredPictureNames();

}  // namespace game::art
