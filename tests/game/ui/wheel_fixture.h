/*
 * Sets up a scene in which tests can open the prize wheel, spin it and read what it shows. The
 * constructor fills the tables and icon lists, wires up the HUD view and sets the level before it
 * calls Open, since InitPage works out the sectors from that state. Tests may call Open again for
 * a fresh page. The other methods read the views: the turn angle, a sector's label or icon, and
 * whether the wheel or the HUD page is active.
 */
#pragma once

#include <cmath>
#include <memory>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/engine.h"
#include "engine/render/sprite.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ui/game_ui_logic.h"
#include "game/ui/game_ui_view.h"
#include "tests/game/ui/tips_fixture.h"

namespace game::testing {

// The wheel opened after finished level 4 (the flow has moved on to level 5), with three
// ultimates of which only the first is unlocked, and a HUD holding the money counter and the
// end-of-level page.
class Wheel : public TipsScene {
 protected:
  Wheel() {
    tables.Ultimates(3);
    for (int i = 0; i < 8; ++i) {
      prefab.bigSkillIconList.push_back(
          std::make_shared<const engine::Sprite>("ultimate_" + std::to_string(i)));
      prefab.dartIconImgList.push_back(
          std::make_shared<const engine::Sprite>("dart_" + std::to_string(i + 1)));
    }
    hudView.moneyText =
        world.CreateObject("moneyText", &hudObject.transform()).AddComponent<engine::Text>();
    hudView.moneyText->text = "0";
    engine::GameObject& page = world.CreateObject("valueChangePage", &hudObject.transform());
    // Starts hidden, so PageShown turns true once something opens the page.
    page.SetActive(false);
    hudView.valueChangePage = page.transform();
    hud.view = hudView;

    battle.当前关卡ID = 5;
    Open();
  }

  void Open() {
    context.wheelCanvas->gameObject().SetActive(true);
    wheel = &CircleDrawLogic::Instance();
    wheelView = wheel->view.Get();
    wheel->InitPage();
  }

  // Clockwise turn of the wheel from rest, in [0, 360).
  float Turned() const {
    const glm::quat rotation = wheelView->circle->localRotation();
    // For a rotation about z, z is sin(a/2) and w is cos(a/2), so twice the arctangent gives the
    // counter-clockwise angle and the minus makes it clockwise. A quarter turn counter-clockwise
    // comes out as -90 and is returned as 270.
    float degrees = -glm::degrees(2.0f * std::atan2(rotation.z, rotation.w));
    degrees = std::fmod(degrees, 360.0f);
    return degrees < 0 ? degrees + 360.0f : degrees;
  }

  bool PageShown() const { return hudView.valueChangePage->gameObject().activeSelf(); }
  bool WheelShown() const { return context.wheelCanvas->gameObject().activeSelf(); }
  // Sectors count from 1, the circle's children from 0.
  const std::string& Label(int sector) const {
    return wheelView->circle->GetChild(sector - 1)
        .Find("Text")
        ->gameObject()
        .GetComponent<engine::Text>()
        ->text;
  }
  const engine::Sprite* Icon(int sector) const {
    return wheelView->circle->GetChild(sector - 1)
        .Find("icon")
        ->gameObject()
        .GetComponent<engine::Image>()
        ->sprite.get();
  }

  engine::GameObject& hudObject = world.CreateObject("hud");
  GameUIView& hudView = hudObject.AddComponent<GameUIView>();
  GameUILogic& hud = hudObject.AddComponent<GameUILogic>();
  CircleDrawLogic* wheel = nullptr;
  CircleDrawView* wheelView = nullptr;
};

}  // namespace game::testing
