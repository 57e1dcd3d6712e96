#include "game/core/button_wiring.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/scene/world.h"

namespace game {
namespace {

using Kind = AllEnum::音效类型;

// A page that answers a button on another object, the way the game's pages do.
struct Page {
  ButtonWiring buttons;
  std::vector<std::string>* calls = nullptr;
  void Close() { calls->push_back("close"); }
};

class ButtonWiringTest : public ::testing::Test {
 protected:
  engine::Button& NewButton(const std::string& name) {
    return engine.world().CreateObject(name).AddComponent<engine::Button>();
  }
  engine::Engine engine{7};
  std::vector<std::string> calls;
};

TEST_F(ButtonWiringTest, AClickAfterItsOwnerIsGoneCallsNothing) {
  engine::Button& button = NewButton("close");
  auto page = std::make_unique<Page>();
  page->calls = &calls;
  page->buttons.Wire(button, *page, &Page::Close, Kind::按钮点击);
  button.Click();
  page.reset();
  button.Click();  // under the sanitizers, a kept raw owner would be a use after free here
  EXPECT_EQ(calls, std::vector<std::string>{"close"});
  EXPECT_EQ(button.onClick.listenerCount(), 0u);
}

TEST_F(ButtonWiringTest, WiringAgainReplacesAndGoneButtonsAreLetGo) {
  Page page;
  page.calls = &calls;
  engine::Button& button = NewButton("next");
  page.buttons.Wire(
      button, [&] { calls.push_back("first"); }, Kind::按钮点击);
  page.buttons.Wire(
      button, [&] { calls.push_back("second"); }, Kind::按钮点击);
  button.Click();
  EXPECT_EQ(calls, std::vector<std::string>{"second"});
  EXPECT_EQ(button.onClick.listenerCount(), 2u);  // the action and its click sound
  EXPECT_EQ(page.buttons.wiredCount(), 1u);

  // A rebuilt list: its old buttons are destroyed, the new ones wired.
  engine::Button& item = NewButton("item");
  page.buttons.Wire(item, page, &Page::Close, Kind::按钮点击);
  engine.world().Destroy(item.gameObject());
  engine.RunFixedSteps(1);
  page.buttons.Wire(NewButton("item again"), page, &Page::Close, Kind::按钮点击);
  EXPECT_EQ(page.buttons.wiredCount(), 2u);
  page.buttons.ReleaseAll();
  EXPECT_EQ(button.onClick.listenerCount(), 0u);
}

}  // namespace
}  // namespace game
