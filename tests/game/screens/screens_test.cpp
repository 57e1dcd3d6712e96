// Screens drawn in a real window under a private X display: each shows what it should where
// it should. No golden images: Mesa versions draw a little differently, so every check compares
// the game's own frames with and without the thing it looks for.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <SDL2/SDL.h>
#include <stb/stb_image_write.h>

#include "engine/render/camera.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/utf8.h"
#include "game/combat/aim_controller.h"
#include "game/core/game_data.h"
#include "game/core/game_manager.h"
#include "game/field/enemy.h"
#include "game/field/money_fly.h"
#include "game/ui/circle_draw_logic.h"
#include "game/ui/circle_draw_view.h"
#include "game/ui/game_ui_logic.h"
#include "game/ui/game_ui_view.h"
#include "game/ui/main_ui_view.h"
#include "game/ui/notice_toast.h"
#include "game/ui/tips_ui_logic.h"
#include "game/ui/tips_ui_view.h"
#include "tests/game/screens/screen_fixture.h"

namespace game::testing {

void ScreenTest::Keep(const Frame& frame, const std::string& name) {
  const char* folder = std::getenv("DARTDOJO_SCREENSHOT_DIR");
  if (!folder || !*folder) return;
  const std::string file = std::string(folder) + "/" + name + ".png";
  stbi_write_png(file.c_str(), frame.shot.width, frame.shot.height, 4, frame.shot.rgba.data(),
                 frame.shot.width * 4);
}

namespace {

bool HasWideCharacter(const std::string& text) {
  for (unsigned char c : text) {
    if (c >= 0x80) return true;
  }
  return false;
}

// The first shown text on the canvas with Chinese in it and room to draw it.
engine::Text* ChineseText(const engine::Canvas& canvas) {
  for (engine::Text* text : canvas.gameObject().GetComponentsInChildren<engine::Text>()) {
    const auto* rect = text->rectTransform();
    if (text->isActiveAndEnabled() && rect && HasWideCharacter(text->text) && rect->size().x > 60 &&
        text->color.w > 0.5f) {
      return text;
    }
  }
  return nullptr;
}

class ScreensTest : public ScreenTest {
 protected:
  // The frame shows the text's glyphs inside its rect: it differs there from the same frame
  // with the text emptied.
  void ExpectTextDrawn(engine::Text& text) {
    glm::ivec2 min, max;
    ScreenBox(*text.rectTransform(), screen(), min, max);
    const std::string kept = text.text;
    const Frame with = Draw();
    text.text.clear();
    const Frame without = Draw();
    text.text = kept;
    EXPECT_GT(with.Difference(without, min, max), 0.01f) << "text \"" << kept << "\"";
  }

  // Opens a page, draws it and checks it is a screen of its own.
  Frame ExpectPage(const std::string& name, const engine::Ref<engine::Canvas>& canvas,
                   const std::function<void()>& open, const Frame& battle) {
    open();
    engine.Advance(1.0);
    const Frame page = Draw();
    Keep(page, name);
    EXPECT_GT(page.Spread(), 0.05f) << name << " is flat";
    EXPECT_GT(page.Difference(battle), 0.03f) << name << " looks like the battle";
    if (canvas) {
      engine::Text* text = ChineseText(*canvas);
      EXPECT_NE(text, nullptr) << name << " shows no Chinese text";
      if (text) ExpectTextDrawn(*text);
    }
    return page;
  }
};

TEST_F(ScreensTest, TheTitleScreenShowsItsStartButtonWhereItStands) {
  engine.Advance(2);
  const Frame title = Draw();
  Keep(title, "title");
  EXPECT_EQ(title.shot.width, 540);
  EXPECT_EQ(title.shot.height, 960);
  EXPECT_GT(title.Spread(), 0.05f);
  auto* view = engine.world().FindObjectOfType<MainUIView>();
  ASSERT_NE(view, nullptr);
  engine::Button* start = view->startBtn.Get();
  ASSERT_NE(start, nullptr);
  glm::ivec2 min, max;
  const auto* rect = start->gameObject().GetComponent<engine::RectTransform>();
  ASSERT_NE(rect, nullptr);
  ScreenBox(*rect, screen(), min, max);
  EXPECT_GT(ShownDifference(start->gameObject(), min, max), 0.05f);
}

TEST_F(ScreensTest, EachMapDressesTheFloorInItsOwnColours) {
  engine.Advance(2);
  auto* view = engine.world().FindObjectOfType<MainUIView>();
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(view->mapGroup);
  engine::Transform& maps = view->mapGroup->transform();
  ASSERT_EQ(maps.childCount(), 4u);
  // The floor between the logo and the start button, clear of monsters and widgets.
  const glm::ivec2 min(20, static_cast<int>(screen().y * 0.55f));
  const glm::ivec2 max(static_cast<int>(screen().x) - 20, static_cast<int>(screen().y * 0.6f));
  std::vector<glm::vec3> floors;
  for (size_t map = 0; map < maps.childCount(); ++map) {
    maps.GetChild(map).gameObject().GetComponent<engine::Button>()->Click();
    engine.Advance(0.2);
    const Frame frame = Draw();
    Keep(frame, "map_" + std::to_string(map));
    floors.push_back(frame.Mean(min, max));
  }
  for (size_t a = 0; a < floors.size(); ++a) {
    for (size_t b = a + 1; b < floors.size(); ++b) {
      const glm::vec3 d = glm::abs(floors[a] - floors[b]);
      EXPECT_GT(d.x + d.y + d.z, 0.1f) << "maps " << a << " and " << b << " look alike";
    }
  }
}

TEST_F(ScreensTest, ABattleInFlightShowsMonstersDartsAndCoins) {
  StartBattle();
  const glm::vec2 field{screen().x / 2, screen().y * 0.45f};
  bool coinFlying = false;
  for (int hold = 0; hold < 40 && !coinFlying; ++hold) {
    Press(field);
    engine.Advance(0.5);
    for (const MoneyFly* coin : engine.world().FindObjectsOfType<MoneyFly>()) {
      coinFlying = coinFlying || coin->isWorking;
    }
  }
  EXPECT_TRUE(coinFlying);
  const Frame battle = Draw();
  Keep(battle, "battle");
  EXPECT_GT(battle.Spread(), 0.05f);

  // A monster is drawn at its projected place: hiding it changes the pixels there.
  const std::vector<engine::Ref<Enemy>>& monsters = GameData::Instance().场上怪物列表;
  const Enemy* shown = nullptr;
  for (const auto& monster : monsters) {
    if (monster && monster->gameObject().activeInHierarchy()) shown = monster.Get();
  }
  ASSERT_NE(shown, nullptr);
  const glm::vec3 at = engine::Camera::main()->WorldToScreenPoint(shown->transform().position() +
                                                                  glm::vec3(0, 1, 0));
  ASSERT_GT(at.z, 0);
  const glm::ivec2 centre(at.x, at.y);
  const glm::ivec2 half(12, 12);
  EXPECT_GT(ShownDifference(const_cast<Enemy*>(shown)->gameObject(), centre - half, centre + half),
            0.05f);
  Release(field);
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

// A real mouse press in the window: through SDL's queue, the platform's letterbox mapping and
// the event system, as a player's click arrives.
void PushMouse(Uint32 type, glm::vec2 windowPoint) {
  SDL_Event event{};
  event.type = type;
  if (type == SDL_MOUSEMOTION) {
    event.motion.x = static_cast<int>(windowPoint.x);
    event.motion.y = static_cast<int>(windowPoint.y);
    event.motion.state = SDL_BUTTON_LMASK;
  } else {
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = static_cast<int>(windowPoint.x);
    event.button.y = static_cast<int>(windowPoint.y);
  }
  SDL_PushEvent(&event);
}

TEST_F(ScreensTest, AClickAtAMonstersScreenPointInTheWindowAimsAtThatMonster) {
  StartBattle();
  const Enemy* target = nullptr;
  for (int wait = 0; wait < 20 && !target; ++wait) {
    engine.Advance(0.5);
    target = UnambiguousMonster(*engine::Camera::main());
  }
  ASSERT_NE(target, nullptr);
  const glm::vec3 at = engine::Camera::main()->WorldToScreenPoint(target->transform().position());
  Draw();
  // The game area fills the default window, so its pixels are the window's.
  PushMouse(SDL_MOUSEBUTTONDOWN, {at.x, at.y});
  for (const engine::PointerEvent& pointer :
       ScreenEnvironment::Get().platform().PollEvents().pointers) {
    engine.PushPointer(pointer);
  }
  engine.Frame(engine::Engine::kHeadlessFrame);
  engine.Frame(engine::Engine::kHeadlessFrame);
  AimController& aim = AimController::Instance();
  EXPECT_EQ(aim.enemy.Get(), &target->transform());
  PushMouse(SDL_MOUSEBUTTONUP, {at.x, at.y});
  for (const engine::PointerEvent& pointer :
       ScreenEnvironment::Get().platform().PollEvents().pointers) {
    engine.PushPointer(pointer);
  }
  engine.Advance(0.1);
}

TEST_F(ScreensTest, EveryPageIsAScreenOfItsOwnWithItsTexts) {
  StartBattle();
  const Frame battle = Draw();
  GameManager& manager = GameManager::Instance();
  GameUILogic& hud = GameUILogic::Instance();
  std::vector<Frame> pages;
  auto close = [&](const engine::Ref<engine::Canvas>& canvas) {
    if (canvas) canvas->gameObject().SetActive(false);
    engine.Advance(0.3);
  };
  struct Page {
    std::string name;
    engine::Ref<engine::Canvas> canvas;
    std::function<void()> open;
  };
  const std::vector<Page> table = {
      {"ultimates", manager.bigSKillCanvas, [&] { hud.ShowBigSkillInfoPage(); }},
      {"skill_book", manager.skillBookCanvas, [&] { hud.view->skillBookBtn->Click(); }},
      {"reroll", manager.revertCanvas, [&] { hud.OpenRevertSkillPage(0); }},
      {"boss_reward", manager.bossInfoCanvas, [&] { hud.ShowBossInfoPage(); }},
      {"dart", manager.dartInfoCanvas, [&] { hud.ShowDartInfoPage(); }},
      {"ninja", manager.roleCanvas, [&] { hud.OpenRoleInfoPage(0); }},
  };
  for (const Page& page : table) {
    SCOPED_TRACE(page.name);
    pages.push_back(ExpectPage(page.name, page.canvas, page.open, battle));
    close(page.canvas);
  }
  pages.push_back(ExpectPage(
      "wheel", manager.circleDrawCanvas, [&] { manager.ShowDrawPage(4); }, battle));
  for (size_t a = 0; a < pages.size(); ++a) {
    for (size_t b = a + 1; b < pages.size(); ++b) {
      EXPECT_GT(pages[a].Difference(pages[b]), 0.01f) << table[std::min(a, table.size() - 1)].name;
    }
  }
}

TEST_F(ScreensTest, TheGuideAndTheBattleBannerAreDrawnWhereTheyRest) {
  GameManager::Instance().StartGame();
  engine.Advance(0.5);
  TipsUIView& tips = *TipsUILogic::Instance().view;
  ASSERT_TRUE(tips.guideTip);
  const Frame guide = Draw();
  Keep(guide, "guide");
  glm::ivec2 min, max;
  ScreenBox(*tips.guideTip->rectTransform(), screen(), min, max);
  EXPECT_GT(ShownDifference(tips.guideTip->gameObject(), min, max), 0.05f);
  tips.closeBtn_guideTip->Click();

  // The level's start banner (3.2 s after the start) drops in to its rest place: drawn off it
  // first, then there.
  engine.Advance(2.78);
  ASSERT_TRUE(tips.gameProgressBg);
  engine::GameObject& banner = tips.gameProgressBg->gameObject();
  ASSERT_TRUE(banner.activeInHierarchy());
  ScreenBox(*tips.gameProgressBg->rectTransform(), screen(), min, max);
  const glm::ivec2 arriving = (min + max) / 2;
  engine.Advance(0.45);
  const Frame shown = Draw();
  Keep(shown, "banner");
  ScreenBox(*tips.gameProgressBg->rectTransform(), screen(), min, max);
  EXPECT_NE(arriving, (min + max) / 2) << "the banner did not move";
  EXPECT_GT(ShownDifference(banner, min, max), 0.05f);
}

TEST_F(ScreensTest, TheWheelTurnsOnScreenWithItsPrizes) {
  StartBattle();
  engine.Advance(2);  // past the level's banner, which the wheel's stopped time would freeze
  GameManager& manager = GameManager::Instance();
  manager.ShowDrawPage(4);
  engine.Advance(0.5);
  auto* view = engine.world().FindObjectOfType<CircleDrawView>();
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(view->circle && view->drawBtn);
  view->drawBtn->Click();
  engine.Advance(0.5);
  const auto* rect = view->circle->gameObject().GetComponent<engine::RectTransform>();
  ASSERT_NE(rect, nullptr);
  glm::ivec2 min, max;
  ScreenBox(*rect, screen(), min, max);
  const Frame turning = Draw();
  engine.Advance(0.3);
  const Frame later = Draw();
  Keep(later, "wheel_turning");
  // The box holds the turned wheel's corners too, so the change is spread thinner.
  EXPECT_GT(turning.Difference(later, min, max), 0.02f) << "the wheel stood still on screen";
}

// The sound keys' answer shows over the wheel, whose stopped time must not freeze it, and is
// gone once its moment has passed.
TEST_F(ScreensTest, TheNoticeShowsItsLineOverThePausedWheelAndFades) {
  StartBattle();
  engine.Advance(2);
  GameManager::Instance().ShowDrawPage(4);
  engine.Advance(0.5);
  NoticeToast& toast = NoticeToast::Instance();
  toast.Show(NoticeToast::SoundSwitchLine(true, false));
  engine.Advance(0.3);
  const Frame shown = Draw();
  Keep(shown, "notice");
  ASSERT_TRUE(toast.text);
  ExpectTextDrawn(*toast.text);
  glm::ivec2 min, max;
  ScreenBox(*toast.group->gameObject().GetComponent<engine::RectTransform>(), screen(), min, max);
  // A longer line widens the panel to hold it.
  const float narrow = toast.panel->sizeDelta.x;
  toast.Show(NoticeToast::SaveFailingLine(), NoticeToast::kWarningSeconds);
  engine.Advance(0.3);
  Keep(Draw(), "notice_save_failing");
  ExpectTextDrawn(*toast.text);
  EXPECT_GT(toast.panel->sizeDelta.x, narrow);
  toast.Show(NoticeToast::SoundSwitchLine(true, false));
  engine.Advance(NoticeToast::kShownSeconds + NoticeToast::kFadeSeconds);
  EXPECT_FALSE(toast.group->gameObject().activeSelf());
  EXPECT_GT(shown.Difference(Draw(), min, max), 0.05f) << "the notice stayed on screen";
}

TEST_F(ScreensTest, TheEndOfLevelPageShowsItsNextButton) {
  StartBattle();
  engine.Advance(2);  // past the level's banner, which the page's stopped time would freeze
  const Frame battle = Draw();
  GameUILogic& hud = GameUILogic::Instance();
  hud.ShowValueChangePage(0, false);
  engine.Advance(1.5);
  const Frame page = Draw();
  Keep(page, "end_of_level");
  EXPECT_GT(page.Difference(battle), 0.03f);
  engine::Button* next = hud.view->nextBtn.Get();
  ASSERT_NE(next, nullptr);
  glm::ivec2 min, max;
  ScreenBox(*next->gameObject().GetComponent<engine::RectTransform>(), screen(), min, max);
  EXPECT_GT(ShownDifference(next->gameObject(), min, max), 0.05f);
}

}  // namespace
}  // namespace game::testing
