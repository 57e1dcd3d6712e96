#pragma once

#include <string>

#include "engine/ui/graphic.h"

namespace engine {

// UTF-8 text with <color=#RRGGBB> markup.
class Text : public Graphic {
 public:
  enum class Alignment { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
                         LowerLeft, LowerCenter, LowerRight };

  std::string text;
  int fontSize = 40;
  Alignment alignment = Alignment::MiddleCenter;
  bool richText = true;
};

}  // namespace engine
