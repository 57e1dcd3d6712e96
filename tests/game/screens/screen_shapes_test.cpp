// The game on screens of every shape a player brings: tall phones, a phone with a notch, a
// squarer tablet-like window and a landscape one. The screen is filled, the HUD keeps to its
// edges (clear of the notch), nothing readable or pressable leaves the screen, the field's view
// fills the sides of a landscape window, and a press lands on the monster under it.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include <SDL2/SDL.h>

#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_offset.h"
#include "engine/ui/text.h"
#include "game/combat/aim_controller.h"
#include "game/combat/skill_book_ui_logic.h"
#include "game/combat/skill_book_ui_view.h"
#include "game/core/game_data.h"
#include "game/core/game_manager.h"
#include "game/field/enemy.h"
#include "game/field/money_fly.h"
#include "game/ui/game_ui_logic.h"
#include "game/ui/game_ui_view.h"
#include "game/ui/tips_ui_logic.h"
#include "game/ui/tips_ui_view.h"
#include "tests/game/screens/layout_probe.h"
#include "tests/game/screens/screen_fixture.h"

namespace game::testing {
namespace {

using namespace layout_probe;

// The measure of "at the edge": within 2 % of the screen's height.
constexpr float kEdgeShare = 0.02f;
// The window every other screen test expects, restored after each test.
constexpr glm::ivec2 kDefaultWindow{540, 960};

struct Shape {
  const char* name;
  glm::ivec2 window;
  // A notch and a home indicator, in screen pixels, as a phone's browser reports them.
  engine::RectOffset insets{};

  friend void PrintTo(const Shape& shape, std::ostream* out) { *out << shape.name; }
};

const Shape kShapes[] = {
    {"reference_540x960", {540, 960}},
    {"phone_390x844", {390, 844}},
    // 47 and 34 CSS pixels, as a notched phone of that size gives them.
    {"notched_390x844", {390, 844}, {0, 0, 47, 34}},
    {"tall_1080x2400", {1080, 2400}},
    {"square_600x800", {600, 800}},
    {"landscape_1140x600", {1140, 600}},
};

class ScreenShapesTest : public ScreenTest, public ::testing::WithParamInterface<Shape> {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    if (HasFatalFailure()) return;
    ScreenEnvironment::Get().platform().Resize(GetParam().window);
    engine.SetSafeInsets(GetParam().insets);
    Draw();
  }
  void TearDown() override {
    ScreenEnvironment::Get().platform().Resize(kDefaultWindow);
    ScreenEnvironment::Get().platform().PollEvents();
  }

  bool landscape() const { return GetParam().window.x > GetParam().window.y; }
  std::string Name(const std::string& what) const { return what + "_" + GetParam().name; }

  LayoutProbe Probe() {
    return LayoutProbe(engine.world(), engine.screenSize(), ScreenEnvironment::Get().art().font());
  }

  // The HUD canvas's safe part: the screen less the notch and the home indicator.
  engine::UiRect SafeRect() const {
    const engine::Text& counter = *GameUILogic::Instance().view->moneyText;
    return engine::Canvas::RootCanvasOf(counter.gameObject())->SafeRect(engine.screenSize());
  }

  // Every mark a player reads or presses lies inside the safe part of the screen.
  void ExpectAllMarksInside(const std::string& screen) {
    const Quad safe = QuadOf(SafeRect());
    for (const Mark& mark : Probe().SeenMarks()) {
      EXPECT_TRUE(Inside(mark.quad, safe)) << screen << ": " << mark.name << " "
                                           << Describe(mark.quad) << " outside " << Describe(safe);
    }
  }
};

// No bars on a portrait screen; on a landscape one the game stands at full height and the
// field's own view, not ink, fills the sides.
TEST_P(ScreenShapesTest, TheGameFillsTheScreen) {
  StartBattle(5);
  const Frame frame = Draw();
  Keep(frame, Name("battle"));
  engine::SdlPlatform& platform = ScreenEnvironment::Get().platform();
  const glm::ivec2 drawable = platform.drawableSize();
  if (!landscape()) {
    EXPECT_EQ(platform.gameAreaSize(), drawable);
    return;
  }
  EXPECT_EQ(platform.gameAreaSize().y, drawable.y);
  EXPECT_LT(platform.gameAreaSize().x, drawable.x);
  // The left side: a strip of the drawable beside the area, from the sky down the floor.
  Frame side = frame;
  side.origin = {0, 0};
  side.size = {frame.origin.x, frame.shot.height};
  ASSERT_GT(side.size.x, 16);
  const glm::vec3 ink(30 / 255.0f, 27 / 255.0f, 46 / 255.0f);
  EXPECT_GT(glm::length(side.Mean({0, 0}, side.size) - ink), 0.2f) << "the side is ink";
  EXPECT_GT(side.Spread(), 0.03f) << "the side is one flat colour";
}

// The HUD's top row within 2 % of the top edge and the cards within 2 % of the bottom, both
// measured from the safe part; every text and button of the battle inside it.
TEST_P(ScreenShapesTest, TheHudKeepsToTheScreensEdges) {
  StartBattle(5);
  Keep(Draw(), Name("hud"));
  const engine::UiRect safe = SafeRect();
  const float edge = kEdgeShare * engine::Canvas::kReferenceResolution.y;
  const GameUIView& view = *GameUILogic::Instance().view;
  for (const engine::Transform* row :
       {view.moneyText->transform().parent(), &view.timeText->transform(),
        view.focusCount->transform().parent()}) {
    const engine::UiRect box = row->gameObject().GetComponent<engine::RectTransform>()->Rect();
    EXPECT_LE(safe.max.y - box.max.y, edge) << row->gameObject().name();
    EXPECT_GE(safe.max.y - box.max.y, 0) << row->gameObject().name() << " under the notch";
  }
  for (size_t i = 0; i < view.levelUpGroup->childCount(); ++i) {
    const engine::GameObject& card = view.levelUpGroup->GetChild(i).gameObject();
    const engine::UiRect box = card.GetComponent<engine::RectTransform>()->Rect();
    EXPECT_LE(box.min.y - safe.min.y, edge) << card.name();
    EXPECT_GE(box.min.y - safe.min.y, 0) << card.name() << " under the home indicator";
  }
  ExpectAllMarksInside("battle");
  // What waits off screen to slide in (the ultimate's banner) waits beyond the widest canvas.
  const engine::UiRect canvas =
      engine::Canvas::RootCanvasOf(view.moneyText->gameObject())->Rect(engine.screenSize());
  const TipsUIView& tips = *TipsUILogic::Instance().view;
  for (const engine::Image* waiting : {tips.bigSkillBg.Get(), tips.bigSkillName.Get()}) {
    const engine::UiRect box = waiting->rectTransform()->Rect();
    EXPECT_TRUE(box.max.x <= canvas.min.x || box.min.x >= canvas.max.x)
        << waiting->gameObject().name() << " shows at the side";
  }
}

// Screens with what the HUD and the pages show at their fullest: nothing drawn across anything,
// no text off the screen or out of its button, every mark inside the safe part.
TEST_P(ScreenShapesTest, EveryScreenKeepsItsWidgetsApartAndOnScreen) {
  struct Opened {
    std::string name;
    std::function<void()> open;
  };
  GameUILogic* hud = nullptr;
  const std::vector<Opened> screens = {
      {"title", [&] { engine.Advance(2); }},
      {"battle_late",
       [&] {
         StartBattle(5);
         hud = &GameUILogic::Instance();
         hud->view->bossInfoBtn->gameObject().SetActive(true);
         for (const auto& arrow : hud->view->arrowList) arrow->gameObject().SetActive(true);
         engine.Advance(0.5);
       }},
      {"skill_book",
       [&] {
         hud->view->skillBookBtn->Click();
         engine.Advance(1);
       }},
      {"ninja",
       [&] {
         GameManager::Instance().skillBookCanvas->gameObject().SetActive(false);
         hud->OpenRoleInfoPage(1);
         engine.Advance(1);
       }},
      {"end_of_level",
       [&] {
         GameManager::Instance().roleCanvas->gameObject().SetActive(false);
         hud->ShowValueChangePage(0, false);
         engine.Advance(1.5);
       }},
  };
  for (const Opened& screen : screens) {
    SCOPED_TRACE(screen.name);
    screen.open();
    Keep(Draw(), Name("layout_" + screen.name));
    const LayoutProbe probe = Probe();
    for (const std::string& collision : probe.Collisions()) ADD_FAILURE() << collision;
    for (const std::string& overrun : probe.Overruns()) ADD_FAILURE() << overrun;
    ExpectAllMarksInside(screen.name);
  }
}

// A coin that pays was last seen on the money counter, wherever the screen's shape puts it.
TEST_P(ScreenShapesTest, ACoinFlightEndsOnTheMoneyCounter) {
  StartBattle();
  const engine::RectTransform& counter = *GameUILogic::Instance()
                                              .view->moneyText->transform()
                                              .parent()
                                              ->gameObject()
                                              .GetComponent<engine::RectTransform>();
  glm::ivec2 min, max;
  ScreenBox(counter, screen(), min, max);
  const glm::vec2 field{screen().x / 2, screen().y * 0.45f};
  std::map<const MoneyFly*, glm::vec3> homing;  // the last place of each coin on its way in
  int paid = 0;
  for (int frame = 0; frame < 60 * 40 && paid < 3; ++frame) {
    if (frame % 30 == 0) Press(field);
    if (frame % 30 == 20) Release(field);
    engine.Frame(engine::Engine::kHeadlessFrame);
    for (auto it = homing.begin(); it != homing.end();) {
      if (it->first->gameObject().activeSelf()) {
        ++it;
        continue;
      }
      const glm::vec3 seen = engine::Camera::main()->WorldToScreenPoint(it->second);
      EXPECT_TRUE(seen.z > 0 && seen.x >= min.x && seen.x <= max.x && seen.y >= min.y &&
                  seen.y <= max.y)
          << "coin " << paid << " last seen at " << seen.x << "," << seen.y << ", the counter "
          << min.x << "," << min.y << " .. " << max.x << "," << max.y;
      ++paid;
      it = homing.erase(it);
    }
    for (const MoneyFly* coin : engine.world().FindObjectsOfType<MoneyFly>()) {
      if (coin->trail && coin->trail->gameObject().activeSelf()) {
        homing[coin] = coin->transform().position();
      }
    }
  }
  EXPECT_GE(paid, 3);
}

// The monster a touch at its own screen point picks, by the game's rule (nearest across the
// field at the touch depth), so the check does not hang on two monsters standing in a line.
const Enemy* UnambiguousMonster(const engine::Camera& camera) {
  const AimController& aim = AimController::Instance();
  for (const auto& monster : GameData::Instance().场上怪物列表) {
    if (!monster || !monster->gameObject().activeInHierarchy()) continue;
    const glm::vec3 screen = camera.WorldToScreenPoint(monster->transform().position());
    if (screen.z <= 0) continue;
    const glm::vec3 touch =
        camera.ScreenToWorldPoint(glm::vec3(screen.x, screen.y, AimController::kTouchDepth));
    if (aim.CalculateClosedTarget(touch) == &monster->transform()) return monster.Get();
  }
  return nullptr;
}

void PushMouse(Uint32 type, glm::vec2 windowPoint) {
  SDL_Event event{};
  event.type = type;
  event.button.button = SDL_BUTTON_LEFT;
  event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  event.button.clicks = 1;
  event.button.x = static_cast<int>(windowPoint.x);
  event.button.y = static_cast<int>(windowPoint.y);
  SDL_PushEvent(&event);
}

void TakeTheWindowsPointers(engine::Engine& engine) {
  for (const engine::PointerEvent& pointer :
       ScreenEnvironment::Get().platform().PollEvents().pointers) {
    engine.PushPointer(pointer);
  }
}

// A real mouse press in the window where a monster is drawn aims at that monster: the drawn view,
// the window's mapping and the aim agree on every shape.
TEST_P(ScreenShapesTest, APressWhereAMonsterIsDrawnAimsAtIt) {
  StartBattle();
  const Enemy* target = nullptr;
  for (int wait = 0; wait < 20 && !target; ++wait) {
    engine.Advance(0.5);
    target = UnambiguousMonster(*engine::Camera::main());
  }
  ASSERT_NE(target, nullptr);
  const glm::vec3 at = engine::Camera::main()->WorldToScreenPoint(target->transform().position());
  const Frame frame = Draw();
  // Area pixels to window points: the area's place in the drawable, the drawable's density.
  const glm::vec2 ratio =
      glm::vec2(ScreenEnvironment::Get().platform().drawableSize()) / glm::vec2(GetParam().window);
  PushMouse(SDL_MOUSEBUTTONDOWN, (glm::vec2(frame.origin) + glm::vec2(at)) / ratio);
  TakeTheWindowsPointers(engine);
  engine.Frame(engine::Engine::kHeadlessFrame);
  engine.Frame(engine::Engine::kHeadlessFrame);
  EXPECT_EQ(AimController::Instance().enemy.Get(), &target->transform());
  PushMouse(SDL_MOUSEBUTTONUP, (glm::vec2(frame.origin) + glm::vec2(at)) / ratio);
  TakeTheWindowsPointers(engine);
  engine.Advance(0.1);
}

class ScreenResizeTest : public ScreenTest {
 protected:
  void TearDown() override {
    ScreenEnvironment::Get().platform().Resize(kDefaultWindow);
    ScreenEnvironment::Get().platform().PollEvents();
  }
};

// Dragging the window to another shape with a page open lays the page out on the next frame, and
// its close button works where it is now drawn.
TEST_F(ScreenResizeTest, APageOpenWhileTheWindowChangesShapeStaysUsable) {
  StartBattle();
  GameUILogic::Instance().view->skillBookBtn->Click();
  engine.Advance(1);
  Draw();
  const engine::Canvas& book = *GameManager::Instance().skillBookCanvas;
  ASSERT_TRUE(book.gameObject().activeInHierarchy());
  for (const glm::ivec2 window : {glm::ivec2(1140, 600), glm::ivec2(390, 844)}) {
    ScreenEnvironment::Get().platform().Resize(window);
    const Frame frame = Draw();
    Keep(frame, "resized_skill_book_" + std::to_string(window.x) + "x" + std::to_string(window.y));
    EXPECT_EQ(glm::ivec2(engine.screenSize()), frame.size) << "laid out for the new shape";
    const Quad screen = QuadOf(book.Rect(engine.screenSize()));
    for (const Mark& mark :
         LayoutProbe(engine.world(), engine.screenSize(), ScreenEnvironment::Get().art().font())
             .SeenMarks()) {
      EXPECT_TRUE(Inside(mark.quad, screen)) << mark.name << " " << Describe(mark.quad);
    }
  }
  const engine::Button& close = *SkillBookUILogic::Instance().view->closeBtn;
  glm::ivec2 min, max;
  ScreenBox(*close.gameObject().GetComponent<engine::RectTransform>(), engine.screenSize(), min,
            max);
  const Frame frame = Draw();
  const glm::vec2 at = glm::vec2(frame.origin) + glm::vec2(min + max) / 2.0f;
  PushMouse(SDL_MOUSEBUTTONDOWN, at);
  PushMouse(SDL_MOUSEBUTTONUP, at);
  TakeTheWindowsPointers(engine);
  engine.Advance(0.5);
  EXPECT_FALSE(book.gameObject().activeInHierarchy()) << "the close button closed the page";
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenShapesTest, ::testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::testing
