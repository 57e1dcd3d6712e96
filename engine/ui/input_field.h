#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/scene/component.h"
#include "engine/ui/pointer_click_handler.h"

namespace engine {

// A text-input field. Typing goes through AppendInput, one code point at a time: past the
// character limit a character is refused, then onValidateInput may change or refuse it.
// A click on the field selects it, so the event system's TypeText reaches it.
class InputField : public Component, public PointerClickHandler {
 public:
  // The text before the character, the index (in code points) it would take, the character;
  // returns the character to insert, or 0 to refuse it.
  using ValidateInput =
      std::function<char32_t(const std::string& text, int charIndex, char32_t addedChar)>;

  // UTF-8.
  std::string text;
  // In code points; 0 means no limit.
  int characterLimit = 0;
  bool interactable = true;
  ValidateInput onValidateInput;
  // Called once after an edit that changed the text.
  std::function<void(const std::string& text)> onValueChanged;

  // Malformed UTF-8 is skipped with a message; the well-formed characters still go in.
  void AppendInput(std::string_view utf8);
  // Removes the last character (a backspace).
  void DeleteBackward();

  void OnPointerClick(const PointerEventData& event) override;

 private:
  bool AcceptsTyping() const;
  void Changed();
};

}  // namespace engine
