#pragma once

#include <string>

#include "engine/scene/ref.h"
#include "engine/time/routine.h"
#include "game/core/button_wiring.h"
#include "game/core/mono_singleton.h"
#include "game/ui/main_ui_view.h"

namespace game {

// The title screen: spinning darts, the logo's fly-in, the blinking start button, the map
// buttons that dress the floor, the version and the button that erases all progress. Start
// fades the menu out and begins the first run.
class MainUILogic : public MonoSingleton<MainUILogic> {
 public:
  static constexpr float kMusicVolume = 0.4f;
  static constexpr float kStartFade = 1.0f;
  // Menu position of the icon advert.
  static constexpr int kIconAdPosition = 1;

  engine::Ref<MainUIView> view;
  engine::RoutineHandle dartAni_C;
  engine::RoutineHandle startBtnAni;
  engine::RoutineHandle logoAni;

  void OnEnable() override;

  void Init();
  void InitMapGroup();
  void ChangeMap(int ix);
  void OnStartBtnClick();
  void StartDartAni();
  void StartGameBeginBtnAni();
  void StartLogoAni();
  // Erases every key of the progress store; the battle state's mirrors of it go back to a new
  // player's at once.
  void ResetAllData();

  // "Ver: " and the version the build was made with.
  static std::string VersionText();

 private:
  // The chosen map's button wears its gold frame and stands a little larger.
  void MarkChosenMap(int ix);
  engine::Routine DartSpin();
  engine::Routine StartButtonBlink();
  engine::Routine LogoFlyIn();
  ButtonWiring buttons_;
};

}  // namespace game
