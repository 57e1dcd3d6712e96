/*
 * Chooses between parsing the markup and keeping it literal.
 */
#include "engine/ui/text.h"

namespace engine {

RichText Text::Runs() const {
  return richText ? RichText::Parse(text, color) : RichText::Literal(text, color);
}

}  // namespace engine
