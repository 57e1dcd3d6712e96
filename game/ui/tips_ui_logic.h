#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/ref.h"
#include "engine/time/routine.h"
#include "engine/tween/tween.h"
#include "game/core/all_enum.h"
#include "game/core/button_wiring.h"
#include "game/core/mono_singleton.h"
#include "game/ui/tips_ui_view.h"

namespace game {

// The overlay above every page: text tips, progress and ultimate banners, the coin prize tip,
// the low-time warning and the guide picture. Callers show the tips canvas first.
class TipsUILogic : public MonoSingleton<TipsUILogic> {
 public:
  using Callback = std::function<void()>;

  engine::Ref<TipsUIView> view;
  // A progress banner or the ultimate banner is on screen.
  bool isTipWorking = false;
  bool isTimeTipWorking = false;
  engine::Tween normalTips_T;
  engine::Tween timeTipAni_T;
  engine::RoutineHandle timeTipAni_C;

  // Real time; a new tip replaces the current one and only the last callback runs.
  void ShowNormalTips(const std::string& text, float duration, Callback cb = {});
  // Dropped, not queued, while another banner runs. Type is an AllEnum::游戏流程提示组 value.
  void StartShowGameProgressTips(int type, Callback cb = {});
  void StartShowBigSkillTips(Callback cb = {});
  // Lasts 0.5 s + stayTime of real time.
  void ShowMoneyTipsOneShot(int num, float stayTime, Callback callback = {});
  void PlayMoneyTipStarBoomAni();
  void StartTimeTipAni();
  void EndTimeTipAni();
  // Stays until the player closes it; the time is not used.
  void ShowGuideTip(float time);

  // A banner cut short by hiding the overlay puts its widgets back and frees the slot, so later
  // banners are not dropped for ever.
  void OnDisable() override;

 private:
  // Puts the running banner's widgets back where they started; empty when none runs.
  std::function<void()> restoreBanner_;
  // The running banner's fades and slides.
  std::vector<engine::Tween> bannerTweens_;
  // Where each star's flight ends, taken before the first burst: a burst that starts while
  // another is still in flight would otherwise take a mid-flight point for the star's place.
  std::vector<glm::vec3> starEnds_;
  std::vector<engine::Tween> starTweens_;

  void RestoreBanner();
  engine::Routine ShowGameProgressTips(int type, Callback cb);
  engine::Routine ShowBigSkillTips(Callback cb);
  engine::Routine MoneyTipStarBoomAni(float time, float fadeTime);
  engine::Routine TimeTipAni(float time);
  ButtonWiring buttons_;
};

}  // namespace game
