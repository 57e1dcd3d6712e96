/*
 * Feeds typed text to an InputField, both directly and through the event system, and checks what
 * it keeps. The text passes character by character through the optional validator and the
 * character limit, while the whole call counts as one change. The fixture collects log lines, so
 * the tests can count the messages that bad characters cause.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/debug_log.h"
#include "engine/ui/input_field.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::testing {
namespace {

class InputFieldTest : public UiTest {
 protected:
  void SetUp() override {
    // The listener writes to lines, so it goes in once the members exist and comes out in TearDown
    // before they go.
    previous_ = DebugLog::SetListener([this](std::string_view line) { lines.emplace_back(line); });
  }
  void TearDown() override { DebugLog::SetListener(previous_); }

  InputField& field = Panel(NewCanvas(), "name", {0, 0}, {400, 100}).AddComponent<InputField>();
  std::vector<std::string> lines;

 private:
  DebugLog::Sink previous_;
};

struct TypingCase {
  const char* name;
  int characterLimit;
  bool upperCaseLettersOnly;
  std::string typed;
  std::string expected;
};

TEST_F(InputFieldTest, TypingKeepsToTheLimitAndTheValidator) {
  // The refused-characters case shows the order of the checks: 1, 2 and 3 are turned down without
  // using room, so A, B and C fill the limit of 3 and d is dropped.
  const TypingCase cases[] = {
      {"no limit", 0, false, "ninja 忍者", "ninja 忍者"},
      {"limit in code points", 3, false, "忍者abc", "忍者a"},
      {"validator changes and refuses", 0, true, "a1b-c", "ABC"},
      {"refused characters take no room", 3, true, "1a2b3c4d", "ABC"},
      {"malformed UTF-8 is skipped", 0, false,
       "a\xFF"
       "b\xE5\xBF",
       "ab"},
  };
  for (const TypingCase& c : cases) {
    SCOPED_TRACE(c.name);
    field.text.clear();
    field.characterLimit = c.characterLimit;
    field.onValidateInput = nullptr;
    if (c.upperCaseLettersOnly) {
      field.onValidateInput = [](const std::string&, int, char32_t added) -> char32_t {
        if (added >= 'a' && added <= 'z') return added - 'a' + 'A';
        return 0;
      };
    }
    field.AppendInput(c.typed);
    EXPECT_EQ(field.text, c.expected);
  }
  EXPECT_EQ(lines.size(), 1u);  // one message for the malformed input
}

TEST_F(InputFieldTest, TheValidatorSeesTheTextAndTheIndexOfEachCharacter) {
  std::vector<std::string> seen;
  field.text = "ab";
  field.onValidateInput = [&](const std::string& text, int index, char32_t added) -> char32_t {
    seen.push_back(text + "|" + std::to_string(index) + "|" + std::to_string(added));
    return added == U'x' ? 0x110000 : added;  // no UTF-8 form: skipped with a message
  };
  int changes = 0;
  field.onValueChanged = [&](const std::string&) { ++changes; };
  field.AppendInput("者xc");
  // The index counts characters, not bytes: 者 (32773) takes three bytes yet moves it from 2 to 3,
  // and the skipped x leaves it there.
  EXPECT_EQ(seen, (std::vector<std::string>{"ab|2|32773", "ab者|3|120", "ab者|3|99"}));
  EXPECT_EQ(field.text, "ab者c");
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(lines.size(), 1u);

  // Each call removes one whole character: first c, then the three bytes of 者.
  field.DeleteBackward();
  field.DeleteBackward();
  EXPECT_EQ(field.text, "ab");
  field.interactable = false;
  field.AppendInput("z");
  EXPECT_EQ(field.text, "ab");
  // One for the append and one for each deletion; typing into the field that is not interactable
  // adds none.
  EXPECT_EQ(changes, 3);
}

TEST_F(InputFieldTest, ClickingTheFieldSendsTypedTextToIt) {
  engine.events().TypeText("lost");
  Tap({100, 50});
  engine.events().TypeText("kai");
  EXPECT_EQ(field.text, "kai");

  Tap({900, 900});  // a press elsewhere ends the typing
  engine.events().TypeText("!");
  EXPECT_EQ(field.text, "kai");
}

}  // namespace
}  // namespace engine::testing
