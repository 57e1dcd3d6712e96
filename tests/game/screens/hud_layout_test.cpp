// Where the heroes and the HUD stand on screen: the ninjas whole above the bottom HUD at every
// rank, and no two widgets drawn across each other on any screen the player meets.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/render/camera.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/combat/player_controller.h"
#include "game/core/enemy_manager.h"
#include "game/core/game_manager.h"
#include "game/ui/game_ui_logic.h"
#include "game/ui/game_ui_view.h"
#include "game/ui/tips_ui_logic.h"
#include "game/ui/tips_ui_view.h"
#include "tests/game/screens/screen_fixture.h"

namespace game::testing {
namespace {

// Shown at least this much, a widget counts as seen.
constexpr float kSeenAlpha = 0.1f;
// Drawn this opaque, a panel (a picture that takes the pointer) hides what lies under it.
// Stretched pictures (dims, the guide) and bands are see-through art and hide nothing.
constexpr float kOpaqueAlpha = 0.95f;
// Edges this close (canvas units) count as touching, not overlapping.
constexpr float kSlack = 2;
// Larger images are backdrops and panels, not pictures that carry meaning on their own.
constexpr float kIconMaxSide = 320;

// A widget's outline on the canvas: its four corners in order, turned as it is drawn.
using Quad = std::array<glm::vec2, 4>;

// One thing the player reads or presses, as drawn on the canvas.
struct Mark {
  std::string name;
  const engine::GameObject* object = nullptr;
  const engine::Canvas* canvas = nullptr;
  Quad quad{};
  int drawOrder = 0;
  bool opaqueCover = false;  // an image that hides what lies under it
  bool wrapped = false;      // a text broken onto more lines than it asks for
};

std::string PathOf(const engine::GameObject& object) {
  std::string path = object.name();
  for (const engine::Transform* t = object.transform().parent(); t; t = t->parent()) {
    path = t->gameObject().name() + "/" + path;
  }
  return path;
}

bool IsAncestor(const engine::GameObject& above, const engine::GameObject& below) {
  for (const engine::Transform* t = below.transform().parent(); t; t = t->parent()) {
    if (&t->gameObject() == &above) return true;
  }
  return false;
}

Quad QuadOf(const engine::RectTransform::Placement& placement, glm::vec2 min, glm::vec2 max) {
  return {placement.ToCanvas(min), placement.ToCanvas({max.x, min.y}), placement.ToCanvas(max),
          placement.ToCanvas({min.x, max.y})};
}

Quad QuadOf(const engine::UiRect& box) {
  return {box.min, glm::vec2(box.max.x, box.min.y), box.max, glm::vec2(box.min.x, box.max.y)};
}

glm::vec2 Centre(const Quad& q) {
  return (q[0] + q[1] + q[2] + q[3]) * 0.25f;
}

// How far `point` lies inside the quad's edge from corner i to i + 1 (negative: outside).
float Depth(const Quad& q, size_t i, glm::vec2 point) {
  const glm::vec2 a = q[i], b = q[(i + 1) % 4];
  const glm::vec2 edge = b - a;
  const float length = glm::length(edge);
  if (length <= 0) return 0;
  const glm::vec2 inward = glm::vec2(-edge.y, edge.x) / length;
  // Corners may wind either way (a flipped scale): inward is towards the centre.
  const float sign = glm::dot(Centre(q) - a, inward) >= 0 ? 1.0f : -1.0f;
  return sign * glm::dot(point - a, inward);
}

bool Contains(const Quad& q, glm::vec2 point, float slack) {
  for (size_t i = 0; i < 4; ++i) {
    if (Depth(q, i, point) < -slack) return false;
  }
  return true;
}

bool Inside(const Quad& inner, const Quad& outer) {
  return std::all_of(inner.begin(), inner.end(),
                     [&](glm::vec2 corner) { return Contains(outer, corner, kSlack); });
}

// Separating axes: the two convex quads overlap by more than the slack along every edge normal.
bool Overlap(const Quad& a, const Quad& b) {
  for (const Quad* q : {&a, &b}) {
    for (size_t i = 0; i < 4; ++i) {
      const glm::vec2 edge = (*q)[(i + 1) % 4] - (*q)[i];
      if (glm::length(edge) <= 0) continue;
      const glm::vec2 axis = glm::normalize(glm::vec2(-edge.y, edge.x));
      float aLow = 1e9f, aHigh = -1e9f, bLow = 1e9f, bHigh = -1e9f;
      for (glm::vec2 p : a) {
        aLow = std::min(aLow, glm::dot(p, axis));
        aHigh = std::max(aHigh, glm::dot(p, axis));
      }
      for (glm::vec2 p : b) {
        bLow = std::min(bLow, glm::dot(p, axis));
        bHigh = std::max(bHigh, glm::dot(p, axis));
      }
      if (std::min(aHigh, bHigh) - std::max(aLow, bLow) <= 2 * kSlack) return false;
    }
  }
  return true;
}

std::string Describe(const Quad& q) {
  glm::vec2 low = glm::min(glm::min(q[0], q[1]), glm::min(q[2], q[3]));
  glm::vec2 high = glm::max(glm::max(q[0], q[1]), glm::max(q[2], q[3]));
  std::ostringstream out;
  out << "[" << static_cast<int>(low.x) << "," << static_cast<int>(low.y) << " .. "
      << static_cast<int>(high.x) << "," << static_cast<int>(high.y) << "]";
  return out.str();
}

// The marks of every shown screen canvas, in drawing order, in canvas units.
class LayoutProbe {
 public:
  LayoutProbe(const engine::World& world, glm::vec2 screenSize, const engine::FontAtlas& font)
      : screenSize_(screenSize), font_(font) {
    for (const engine::Canvas* canvas :
         engine::Canvas::RootCanvases(world, engine::Canvas::RenderMode::ScreenSpace)) {
      screen_ = canvas->Rect(screenSize);
      Walk(canvas->transform(), *canvas);
    }
  }

  // What a player sees of it: its middle not under an opaque image drawn later.
  std::vector<Mark> SeenMarks() const {
    std::vector<Mark> seen;
    for (const Mark& mark : marks_) {
      if (mark.opaqueCover) continue;
      const bool hidden = std::any_of(marks_.begin(), marks_.end(), [&](const Mark& cover) {
        return cover.opaqueCover && cover.drawOrder > mark.drawOrder &&
               !IsAncestor(*mark.object, *cover.object) &&
               Contains(cover.quad, Centre(mark.quad), 0);
      });
      if (!hidden) seen.push_back(mark);
    }
    return seen;
  }

  // Pairs drawn across each other. On one canvas a mark may lie wholly inside another (a label on
  // its button, a fill in its track); across canvases, or cut at an edge, it may not.
  std::vector<std::string> Collisions() const {
    const std::vector<Mark> seen = SeenMarks();
    std::vector<std::string> found;
    for (size_t i = 0; i < seen.size(); ++i) {
      for (size_t j = i + 1; j < seen.size(); ++j) {
        const Mark& a = seen[i];
        const Mark& b = seen[j];
        if (a.object == b.object || IsAncestor(*a.object, *b.object) ||
            IsAncestor(*b.object, *a.object) || !Overlap(a.quad, b.quad)) {
          continue;
        }
        const bool nested = Inside(a.quad, b.quad) || Inside(b.quad, a.quad);
        if (a.canvas == b.canvas && nested) continue;
        found.push_back(a.name + " " + Describe(a.quad) + " x " + b.name + " " + Describe(b.quad));
      }
    }
    return found;
  }

  // Texts running off the screen, and button labels running out of their buttons or broken
  // onto a second line.
  std::vector<std::string> Overruns() const {
    std::vector<std::string> found;
    for (const Mark& mark : SeenMarks()) {
      if (!mark.object->GetComponent<engine::Text>()) continue;
      if (!Inside(mark.quad, QuadOf(screen_))) {
        found.push_back(mark.name + " off screen " + Describe(mark.quad));
      }
      const engine::Transform* parent = mark.object->transform().parent();
      const engine::Button* button =
          parent ? parent->gameObject().GetComponentInParent<engine::Button>() : nullptr;
      if (!button) continue;
      const engine::RectTransform::Placement at =
          button->gameObject().GetComponent<engine::RectTransform>()->PlacementIn(screenSize_);
      const Quad buttonQuad = QuadOf(at, at.layout.min, at.layout.max);
      if (mark.wrapped) found.push_back(mark.name + " broken onto a second line");
      if (!Inside(mark.quad, buttonQuad)) {
        found.push_back(mark.name + " " + Describe(mark.quad) + " out of its button " +
                        Describe(buttonQuad));
      }
    }
    return found;
  }

 private:
  void Walk(const engine::Transform& node, const engine::Canvas& canvas) {
    const engine::GameObject& object = node.gameObject();
    if (!object.activeInHierarchy()) return;
    Visit(object, canvas);
    for (size_t i = 0; i < node.childCount(); ++i) Walk(node.GetChild(i), canvas);
  }

  void Visit(const engine::GameObject& object, const engine::Canvas& canvas) {
    const auto* rect = object.GetComponent<engine::RectTransform>();
    if (!rect) return;
    const float groupAlpha = engine::CanvasGroup::EffectiveAlpha(object);
    const engine::RectTransform::Placement placement = rect->PlacementIn(screenSize_);
    Mark mark{PathOf(object), &object, &canvas,
              QuadOf(placement, placement.layout.min, placement.layout.max), order_++};
    if (const auto* text = object.GetComponent<engine::Text>()) {
      if (!text->isActiveAndEnabled() || text->color.w * groupAlpha < kSeenAlpha) return;
      const engine::TextLayout& layout = text->Layout(placement.layout.size(), font_);
      if (layout.glyphs().empty()) return;
      mark.wrapped =
          layout.lineCount() > 1 + std::count(text->text.begin(), text->text.end(), '\n');
      glm::vec2 low(1e9f), high(-1e9f);
      for (const engine::LaidOutGlyph& glyph : layout.glyphs()) {
        low = glm::min(low, glyph.min);
        high = glm::max(high, glyph.max);
      }
      // The ink, not the rectangle: a wide text box with a short line covers little.
      mark.quad = QuadOf(placement, placement.layout.min + low, placement.layout.min + high);
      marks_.push_back(mark);
      return;
    }
    const auto* image = object.GetComponent<engine::Image>();
    if (!image || !image->isActiveAndEnabled() || !image->sprite) return;
    const float alpha = image->color.w * groupAlpha;
    if (alpha < kSeenAlpha) return;
    const glm::vec2 size = placement.layout.size() * placement.scale();
    const bool stretched = rect->anchorMin != rect->anchorMax;
    if (object.GetComponent<engine::Button>() && !stretched) {
      marks_.push_back(mark);
    } else if (!stretched && size.x <= kIconMaxSide && size.y <= kIconMaxSide) {
      marks_.push_back(mark);
    } else if (!stretched && image->raycastTarget && alpha >= kOpaqueAlpha) {
      mark.opaqueCover = true;
      marks_.push_back(mark);
    }
  }

  glm::vec2 screenSize_;
  const engine::FontAtlas& font_;
  engine::UiRect screen_;
  std::vector<Mark> marks_;
  int order_ = 0;
};

class HudLayoutTest : public ScreenTest {
 public:
  engine::Engine& game() { return engine; }

  // The game in battle, the guide closed and the level's banner gone.
  void StartBattle() { ScreenTest::StartBattle(5); }

  LayoutProbe Probe() {
    return LayoutProbe(engine.world(), engine.screenSize(), ScreenEnvironment::Get().art().font());
  }
};

// The three ninjas stand at z -9 at rest. Each must show whole: from its shadow's near edge to its
// gauge's top, clear of every widget the battle HUD shows, at every rank's look.
TEST_F(HudLayoutTest, EachNinjaStandsWholeAboveTheHudAtEveryRank) {
  StartBattle();
  engine.Advance(3);  // the wave's rush over, the ninjas back in their row
  const engine::Camera& camera = *engine::Camera::main();
  const std::vector<engine::Ref<PlayerController>>& ninjas =
      GameManager::Instance().playerControllerList;
  ASSERT_EQ(ninjas.size(), 3u);
  for (int rank = 0; rank < 4; ++rank) {
    SCOPED_TRACE("rank " + std::to_string(rank));
    for (const auto& ninja : ninjas) ninja->SetNinjaMaterial(rank);
    Keep(Draw(), "ninjas_rank_" + std::to_string(rank));
  }
  const std::vector<Mark> hud = Probe().SeenMarks();
  for (size_t i = 0; i < ninjas.size(); ++i) {
    SCOPED_TRACE("ninja " + std::to_string(i));
    const glm::vec3 feet = ninjas[i]->transform().position();
    EXPECT_NEAR(feet.z, -9, 0.01f);
    // The shadow's near rim, the shoulders' width and the gauge's top, in canvas units.
    engine::UiRect body{glm::vec2(1e9f), glm::vec2(-1e9f)};
    for (glm::vec3 offset : {glm::vec3(-0.9f, 0, -0.9f), glm::vec3(0.9f, 0, -0.9f),
                             glm::vec3(-0.9f, 2.9f, 0), glm::vec3(0.9f, 2.9f, 0)}) {
      const glm::vec3 at = camera.WorldToScreenPoint(feet + offset);
      ASSERT_GT(at.z, 0);
      const glm::vec2 point = engine::Canvas::ScreenToCanvas({at.x, at.y}, engine.screenSize());
      body.min = glm::min(body.min, point);
      body.max = glm::max(body.max, point);
    }
    for (const Mark& mark : hud) {
      if (mark.object->name() == "TouchSurface") continue;
      EXPECT_FALSE(Overlap(mark.quad, QuadOf(body)))
          << mark.name << " " << Describe(mark.quad) << " over the ninja "
          << Describe(QuadOf(body));
    }
  }
}

// A screen the player meets, opened from a fresh game, and how long to let it settle.
struct Screen {
  std::string name;
  std::function<void(HudLayoutTest&)> open;
};

class HudLayoutTable : public HudLayoutTest, public ::testing::WithParamInterface<Screen> {};

TEST_P(HudLayoutTable, NoTwoWidgetsAreDrawnAcrossEachOther) {
  GetParam().open(*this);
  Keep(Draw(), "layout_" + GetParam().name);
  const LayoutProbe probe = Probe();
  for (const std::string& collision : probe.Collisions()) ADD_FAILURE() << collision;
  for (const std::string& overrun : probe.Overruns()) ADD_FAILURE() << overrun;
}

void Battle(HudLayoutTest& t) {
  t.StartBattle();
}
// With every button the HUD can show: the boss reward waiting, full power, arrows up.
void BattleLate(HudLayoutTest& t) {
  t.StartBattle();
  GameUIView& view = *GameUILogic::Instance().view;
  view.bossInfoBtn->gameObject().SetActive(true);
  for (const auto& arrow : view.arrowList) arrow->gameObject().SetActive(true);
  t.game().Advance(0.5);
}
void BossFight(HudLayoutTest& t) {
  t.StartBattle();
  EnemyManager::Instance().StartCreatEnemyCoroutine(4);
  t.game().Advance(6);
}
void Page(HudLayoutTest& t, const std::function<void()>& open) {
  t.StartBattle();
  open();
  t.game().Advance(1);
}

const Screen kScreens[] = {
    {"title", [](HudLayoutTest& t) { t.game().Advance(2); }},
    {"battle", Battle},
    {"battle_late", BattleLate},
    {"boss_fight", BossFight},
    {"ultimates",
     [](HudLayoutTest& t) { Page(t, [] { GameUILogic::Instance().ShowBigSkillInfoPage(); }); }},
    {"skill_book",
     [](HudLayoutTest& t) {
       Page(t, [] { GameUILogic::Instance().view->skillBookBtn->Click(); });
     }},
    {"reroll",
     [](HudLayoutTest& t) { Page(t, [] { GameUILogic::Instance().OpenRevertSkillPage(1); }); }},
    {"boss_reward",
     [](HudLayoutTest& t) { Page(t, [] { GameUILogic::Instance().ShowBossInfoPage(); }); }},
    {"dart", [](HudLayoutTest& t) { Page(t, [] { GameUILogic::Instance().ShowDartInfoPage(); }); }},
    {"ninja",
     [](HudLayoutTest& t) { Page(t, [] { GameUILogic::Instance().OpenRoleInfoPage(1); }); }},
    {"wheel", [](HudLayoutTest& t) { Page(t, [] { GameManager::Instance().ShowDrawPage(4); }); }},
    {"guide",
     [](HudLayoutTest& t) {
       GameManager::Instance().StartGame();
       t.game().Advance(3.5);  // the level's number shows under the guide
     }},
    {"start_banner",
     [](HudLayoutTest& t) {
       GameManager::Instance().StartGame();
       t.game().Advance(0.1);
       TipsUILogic::Instance().view->closeBtn_guideTip->Click();
       t.game().Advance(3.6);
     }},
    {"ultimate_banner",
     [](HudLayoutTest& t) {
       t.StartBattle();
       TipsUILogic::Instance().StartShowBigSkillTips();
       t.game().Advance(1.1);
     }},
    {"coin_prize",
     [](HudLayoutTest& t) {
       t.StartBattle();
       TipsUILogic::Instance().ShowMoneyTipsOneShot(1800, 0.5f);
       t.game().Advance(0.8);  // the burst's stars gone, the amount still up
     }},
    {"low_time",
     [](HudLayoutTest& t) {
       t.StartBattle();
       TipsUILogic::Instance().StartTimeTipAni();
       GameUIView& view = *GameUILogic::Instance().view;
       view.timeAddTipGroup->gameObject().SetActive(true);
       // The clock's red pulse at its height, as the timer shows it in the last ten seconds.
       view.timeText2->text = "00:09";
       view.timeText2->color.w = 1;
       t.game().Advance(0.45);
     }},
    {"text_tip",
     [](HudLayoutTest& t) {
       t.StartBattle();
       TipsUILogic::Instance().ShowNormalTips("金币不足", 1);
       t.game().Advance(0.2);
     }},
    {"end_of_level",
     [](HudLayoutTest& t) {
       t.StartBattle();
       GameUILogic::Instance().ShowValueChangePage(0, false);
       t.game().Advance(1.5);
     }},
};

INSTANTIATE_TEST_SUITE_P(Screens, HudLayoutTable, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace game::testing
