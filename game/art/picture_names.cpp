/*
 * Builds the list of picture names once and hands out that same list on later calls. The list
 * starts with names written out by group, and AddNumbered then appends the families that differ
 * only in a trailing number. Two of those families take their size from the monster constants, so
 * they grow when the constants do. Nothing here sorts the names or removes duplicates.
 */
#include "game/art/picture_names.h"

#include "game/art/monster_kinds.h"

namespace game::art {
namespace {

// Numbered families: `stem` followed by first..last.
void AddNumbered(std::vector<std::string>& names, const std::string& stem, int first, int last) {
  // Both ends count and the number gets no leading zeros: "dart_level_" with 1 and 10 gives
  // dart_level_1 to dart_level_10, ten names. When last is below first, nothing is added.
  for (int i = first; i <= last; ++i) names.push_back(stem + std::to_string(i));
}

std::vector<std::string> CollectNames() {
  std::vector<std::string> names = {
      // Buttons.
      "startBtn", "startBtn_label", "closeBtn", "closeBtn_gameOver", "closeBtn_guideTip",
      "videoBtn", "videroButton", "levelUpBtn", "levelUpButton", "getBtn", "changeBtn", "drawBtn",
      "reStartBtn", "reStartBtn_gameOver", "nextBtn", "pauseBtn", "resetAllDataBtn", "skillBookBtn",
      "dartInfoBtn", "bigSkillBtn", "tanlentBtn", "bossInfoBtn", "bigDartBtn",
      // Panels, cards, frames and full-screen dims.
      "panel", "pagePanel", "moneyBg", "focusBg", "cardBg", "roleInfoBg", "normalTipRoot",
      "currentGroup", "nextGroup", "pageDim", "bg", "pageBg", "mask", "background",
      "skillBookItemBg", "skillBookItemFrame", "bigSkillItemBg_locked", "bigSkillItemBg_unlocked",
      "bigSkillItemFrame", "revertSkillCard",
      // Bar tracks and fills.
      "powerFrame", "bossHpBg", "bossHpFill", "cardSliderBg", "cardSlider", "sliderBg", "slider",
      "slash0", "slash1", "loadProgressSlider", "hp_bar_back", "hp_bar_fill", "power_gauge_bg",
      "power_gauge_fill", "power_gauge_full", "power_gauge_glow",
      // Slots that the pages fill with a skill's pictures.
      "icon", "levelImg", "name",
      // Heads, coins and small HUD pictures.
      "bossHead", "coin", "coin1", "coin2", "coinIcon", "costIcon", "clock", "tipArrow", "arrow",
      "focusIcon", "aim", "aimBg", "bgCircle", "lightCircle", "dart1", "dart2",
      // The lucky wheel (also the loading spinner).
      "circle", "pointer",
      // Title, banners and picture texts.
      "logo", "logo_1", "logo_2", "gameProgressBg", "gameProgressText", "bigSkillBg",
      "bigSkillName", "timeTipImg", "guideTip", "next_finish", "next_fail",
      // Field textures and particle sprites.
      "dead_stain", "wind_streak", "target_ring", "aim_line_mask", "aim_line_texture", "fx_dot",
      "fx_star", "fx_spark", "fx_ring", "fx_puff", "fx_splash", "fx_sparkle", "fx_glow"};
  AddNumbered(names, "bigSkillSlider_", 0, 2);
  AddNumbered(names, "dart_level_", 1, 10);
  AddNumbered(names, "ending_dart_", 1, 9);
  AddNumbered(names, "skill_icon_", 0, 9);
  AddNumbered(names, "skill_stars_", 1, 5);
  AddNumbered(names, "bigSkillIcon_", 0, 3);
  AddNumbered(names, "big_dart_", 1, 3);
  AddNumbered(names, "bigSkillName_", 1, 3);
  AddNumbered(names, "bigSkillNameGray_", 1, 3);
  AddNumbered(names, "ninjaHead_", 0, 3);
  // The last index is inclusive, hence the - 1: a count of n gives the numbers 0 to n - 1. The
  // stains per monster kind below follow the same rule.
  AddNumbered(names, "bossHead_", 0, kBossHeads - 1);
  AddNumbered(names, "star_", 0, 7);
  AddNumbered(names, "map_", 0, 3);
  AddNumbered(names, "map_selected_", 0, 3);
  AddNumbered(names, "gameProgressBg_", 1, 4);
  AddNumbered(names, "gameProgressText_", 1, 4);
  AddNumbered(names, "resultEmblem_", 0, 1);
  AddNumbered(names, "dead_stain_", 0, kMonsterKinds - 1);
  AddNumbered(names, "floor_pattern_", 0, 3);
  return names;
}

}  // namespace

const std::vector<std::string>& RequiredPictureNames() {
  // A local static is built on the first call, and C++ makes other threads wait while that
  // happens. Callers share this one vector by reference, so they pay for no copy.
  static const std::vector<std::string> names = CollectNames();
  return names;
}

}  // namespace game::art
