/*
 * Hooks into the input field's validation and weighs the existing text plus the typed character
 * before it is inserted, refusing it when the total would pass maxLimit.
 */
#include "game/core/input_filed_max_limit.h"

#include "engine/core/debug_log.h"
#include "engine/scene/game_object.h"
#include "engine/ui/utf8.h"

namespace game {

namespace {
// Both ends are included. Kana and full-width punctuation lie outside the range and count 1.
constexpr char32_t kFirstWideCharacter = U'\u4E01';
constexpr char32_t kLastWideCharacter = U'\u9FA4';
}  // namespace

int InputFiledMaxLimit::CharacterWeight(char32_t character) {
  return character >= kFirstWideCharacter && character <= kLastWideCharacter ? 2 : 1;
}

int InputFiledMaxLimit::WeightedLength(std::string_view utf8) {
  int weighted = 0;
  size_t offset = 0;
  while (offset < utf8.size()) {
    char32_t character = 0;
    // Decode moves offset forward, which is what ends the loop. "ab中" weighs 1 + 1 + 2 = 4.
    weighted += engine::utf8::Decode(utf8, offset, character) ? CharacterWeight(character) : 1;
  }
  return weighted;
}

void InputFiledMaxLimit::Start() {
  inputField = gameObject().GetComponent<engine::InputField>();
  if (!inputField) {
    engine::DebugLog::Log("InputFiledMaxLimit on " + gameObject().name() +
                          ": no input field on this object, nothing is limited");
    return;
  }
  // The field may outlive this component; then it stops limiting.
  engine::Ref<InputFiledMaxLimit> self(this);
  inputField->onValidateInput = [self](const std::string& text, int, char32_t added) {
    InputFiledMaxLimit* limit = self.Get();
    return limit ? limit->Validate(text, added) : added;
  };
}

// With maxLimit 4 and "中a" (3) typed, a letter fits at 4 but another ideograph would make 5 and is
// refused. A maxLimit left at 0 refuses every character.
char32_t InputFiledMaxLimit::Validate(const std::string& text, char32_t added) {
  length = WeightedLength(text) + CharacterWeight(added);
  return length > maxLimit ? 0 : added;
}

}  // namespace game
