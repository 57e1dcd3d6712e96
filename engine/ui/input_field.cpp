/*
 * Edits the field's UTF-8 text by whole code points and reports changes through one callback.
 * AppendInput decodes, checks the limit, validates and appends in that order; DeleteBackward
 * removes from the end. Both stop early when the field is not interactable.
 */
#include "engine/ui/input_field.h"

#include <string>

#include "engine/core/debug_log.h"
#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/event_system.h"
#include "engine/ui/utf8.h"

namespace engine {

bool InputField::AcceptsTyping() const {
  if (interactable) return true;
  DebugLog::Log("InputField " + gameObject().name() + " is not interactable; input ignored");
  return false;
}

void InputField::AppendInput(std::string_view utf8) {
  if (!AcceptsTyping()) return;
  const std::string before = text;
  auto length = static_cast<int>(utf8::Length(text));
  size_t offset = 0;
  int malformed = 0;
  while (offset < utf8.size()) {
    char32_t added = 0;
    // The loop ends only if Decode moves the offset forward on failure too.
    if (!utf8::Decode(utf8, offset, added)) {
      ++malformed;
      continue;
    }
    // Leaves the rest of the input unread, so malformed bytes beyond this point are not counted.
    if (characterLimit > 0 && length >= characterLimit) break;
    if (onValidateInput) added = onValidateInput(text, length, added);
    // Also drops a zero character in the input itself when there is no validator.
    if (added == 0) continue;
    if (!utf8::IsEncodable(added)) {
      DebugLog::Log("InputField " + gameObject().name() +
                    ": the validator returned a code point with no UTF-8 form; skipped");
      continue;
    }
    utf8::Append(text, added);
    ++length;
  }
  if (malformed > 0) {
    DebugLog::Log("InputField " + gameObject().name() + ": skipped " + std::to_string(malformed) +
                  " malformed UTF-8 byte(s)");
  }
  // Comparing with the copy gives one callback per call, and none when everything was refused.
  if (text != before) Changed();
}

void InputField::DeleteBackward() {
  if (AcceptsTyping() && utf8::PopBack(text)) Changed();
}

void InputField::OnPointerClick(const PointerEventData& event) {
  (void)event;
  if (interactable) engine().events().SetSelectedGameObject(&gameObject());
}

void InputField::Changed() {
  if (onValueChanged) onValueChanged(text);
}

}  // namespace engine
