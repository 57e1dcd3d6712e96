#pragma once

#include <string>
#include <vector>

#include "engine/scene/ref.h"
#include "engine/time/routine.h"
#include "game/core/mono_singleton.h"

namespace engine {
class Canvas;
class Transform;
}  // namespace engine

namespace game {

class PlayerController;
class RunningMonster;

// The hub of a run: start-up, run start, the countdown and focus counter, power, level finish
// and failure. Everything else reads and writes the battle state in GameData directly. A page or
// manager the scene lacks is skipped, so the flow also runs in a scene built in part.
class GameManager : public MonoSingleton<GameManager> {
 public:
  // The list index is the ninja's position id.
  std::vector<engine::Ref<PlayerController>> playerControllerList;
  // Parent of the menu's running monsters.
  engine::Ref<engine::Transform> enemyParent;
  // Pages are shown and hidden through their canvases' objects.
  engine::Ref<engine::Canvas> mainUICanvas;
  engine::Ref<engine::Canvas> gameUICanvas;
  engine::Ref<engine::Canvas> skillBookCanvas;
  engine::Ref<engine::Canvas> circleDrawCanvas;
  engine::Ref<engine::Canvas> roleCanvas;
  engine::Ref<engine::Canvas> tipsCanvas;
  engine::Ref<engine::Canvas> bossInfoCanvas;
  engine::Ref<engine::Canvas> dartInfoCanvas;
  engine::Ref<engine::Canvas> revertCanvas;
  engine::Ref<engine::Canvas> bigSKillCanvas;
  std::vector<engine::Ref<RunningMonster>> runningMonsterList;
  engine::RoutineHandle powerAdd_C;
  engine::RoutineHandle focusAdd_C;
  engine::RoutineHandle timer_C;

  // Asks the engine for the quality the game is tuned for.
  void Awake() override;
  void Start() override;

  void StartGame();
  void LevelFinish();
  void LevelFail();
  void AddPower(int value);
  void AddFocusCount(int value);
  void StartAutoFocusCountAdd();
  void StopAutoFocusCountAdd();
  void StartAutoPowerAdd();
  // The lucky wheel after boss levels 4, 12, 20, ...; the end-of-level page after the others.
  void ShowDrawPage(int level);
  void ClearMap();
  void InitGameData();
  void InitAllUI();
  void StartTimer();
  // False when a table could not be loaded completely (the reason is logged).
  bool InitJsonConfig();
  void CreatRuningMoster();
  void StartRuningMosterAni();

  // "mm:ss", each with at least two digits.
  static std::string FormatTime(int seconds);

 private:
  enum class LevelEvent { Start, Finish, Fail };

  // 3.2 s after StartGame.
  void LevelStart();
  engine::Routine TimerRoutine();
  engine::Routine FocusCountRoutine();
  engine::Routine PowerRoutine();
  static void CloseAds();
  static void SendEvent(const std::string& id);
  static void SendLevelEvent(LevelEvent kind, int level);
  static void StoreCheckpoint(int level);
  static void ShowCanvas(const engine::Ref<engine::Canvas>& canvas, bool show);
};

}  // namespace game
