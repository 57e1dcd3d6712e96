#pragma once

#include <string_view>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/input_field.h"

namespace game {

// Limits the input field on its own object to a weighted length: a common CJK ideograph
// counts 2, every other character 1.
class InputFiledMaxLimit : public engine::Component {
 public:
  engine::Ref<engine::InputField> inputField;
  // Set in the scene.
  int maxLimit = 0;
  // The weighted length the last typed character would have made.
  int length = 0;

  void Start() override;

  static int CharacterWeight(char32_t character);
  // Each malformed byte counts 1.
  static int WeightedLength(std::string_view utf8);

 private:
  // 0 refuses the character, as the input field expects.
  char32_t Validate(const std::string& text, char32_t added);
};

}  // namespace game
