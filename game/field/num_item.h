#pragma once

#include <memory>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace game {

// Writes a number with digit sprites, one child image per digit position.
class NumItem : public engine::Component {
 public:
  using Picture = std::shared_ptr<const engine::Sprite>;

  std::vector<Picture> styleList_1;
  std::vector<Picture> styleList_2;

  void CreatNum(int number, int style);
};

}  // namespace game
