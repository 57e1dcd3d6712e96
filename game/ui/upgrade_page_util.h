#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "engine/render/sprite.h"
#include "engine/scene/transform.h"
#include "engine/ui/graphic.h"
#include "game/core/button_wiring.h"

namespace game {

class LevelUpPageView;

// What the boss reward, dart and ninja pages share: the HUD's money count-up, the coin prize
// tip, the level groups and the ninja level purchase (also made from the HUD's cards).
class UpgradePageUtil {
 public:
  UpgradePageUtil() = delete;

  // Counts the HUD's money text to the stored money; nothing without a HUD.
  static void PlayHudMoneyChangeAni();
  // Shows the tips canvas and the coin prize tip; `done` runs when the tip ends, or at once
  // without a tips overlay.
  static void ShowCoinPrize(int coins, float stayTime, std::function<void()> done = {});
  // Children "icon" (image), "level" and "attack" (texts); a missing child is skipped.
  static void FillLevelGroup(engine::Transform& group, std::shared_ptr<const engine::Sprite> icon,
                             int level, int attack);
  // Each button gets exactly one handler, with the click sound; the video level-up is not open
  // yet, so its button only says so.
  // The page's own wiring holds them, so they go with the page.
  static void RegisterLevelUpButtons(ButtonWiring& wiring, LevelUpPageView& view,
                                     std::function<void()> levelUp, std::function<void()> close);
  // Spends `cost` and raises the ninja on the position one step, in one store transaction; then
  // plays the level-up sound, counts the HUD's money up and re-initialises the ninja on the
  // field from its stored record. False, with nothing bought, when the coins do not reach (after
  // the tip "金币不足") or the store did not keep the purchase.
  static bool BuyNinjaLevel(int positionID, int cost, std::string_view buyer);

  // A price in red when the coins do not reach it, else in white: the same on every page.
  static engine::Color PriceColor(int cost);
  // The dart and ninja pages' price and buy button: out of reach, the price is red and the
  // button dimmed (it still answers, with "金币不足").
  static void PaintPrice(LevelUpPageView& view, int cost);
  // What was just bought answers: it pops up and settles back, on real time so that it shows
  // while the game stands still too.
  static void Pop(engine::Transform& bought);
};

}  // namespace game
