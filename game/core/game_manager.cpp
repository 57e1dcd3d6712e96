/*
 * Drives a run from the menu to its end and then into the next run. StartGame resets the shared
 * GameData, redraws the HUD from it, starts the countdown and focus routines and, after a delay,
 * calls LevelStart, which picks the level after the stored checkpoint. LevelFinish gives more
 * time, stores the checkpoint and requests the next wave. When the countdown reaches zero it calls
 * LevelFail, which clears the breakables and leads back to StartGame. The routines span many
 * levels, so each is stopped before it is started again.
 */
#include "game/core/game_manager.h"

#include <algorithm>
#include <climits>
#include <string>
#include <utility>

#include "engine/core/debug_log.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/storage/player_prefs.h"
#include "engine/tween/shortcuts.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/ads/new_sdk_manager.h"
#include "game/combat/player_controller.h"
#include "game/core/all_enum.h"
#include "game/core/asset_manager.h"
#include "game/core/data_cache.h"
#include "game/core/enemy_manager.h"
#include "game/core/game_data.h"
#include "game/core/game_prefab.h"
#include "game/core/game_value.h"
#include "game/core/level_lookup.h"
#include "game/core/run_stats.h"
#include "game/core/sound_manager.h"
#include "game/core/ui_util.h"
#include "game/field/enemy.h"
#include "game/field/land_manager.h"
#include "game/field/running_monster.h"
#include "game/field/surprise.h"
#include "game/ui/circle_draw_logic.h"
#include "game/ui/game_ui_logic.h"
#include "game/ui/tips_ui_logic.h"

namespace game {
namespace {

using Sound = AllEnum::音效类型;

constexpr int kRunningMonsters = 5;
// The countdown is already running during this delay, so it costs the first level 3.2 s of its
// time.
constexpr float kLevelStartDelay = 3.2f;
// Replaces the remaining seconds instead of adding to them: 3 s or 55 s left both become 40.
constexpr int kBossClearTime = 40;

// A scene built in part (tests, tools) may lack a page or manager; the flow goes on without it.
template <class T, class F>
void With(F&& action) {
  if (T* found = T::InstanceOrNull()) action(*found);
}

void Play(Sound kind) {
  With<SoundManager>([&](SoundManager& sound) { sound.PlaySound(kind, 1.0f); });
}

// Does not show the tips canvas itself; callers switch it on first.
void Banner(AllEnum::游戏流程提示组 kind) {
  With<TipsUILogic>(
      [&](TipsUILogic& tips) { tips.StartShowGameProgressTips(static_cast<int>(kind)); });
}

constexpr int kRenderQualityLevel = 3;

// Pads 0 to 9 only: 7 gives "07", 12 gives "12" and 125 stays "125".
std::string TwoDigits(int value) {
  std::string text = value >= 0 && value < 10 ? std::string("0") : std::string();
  text += std::to_string(value);
  return text;
}

}  // namespace

void GameManager::Awake() {
  engine().SetQualityLevel(kRenderQualityLevel);
}

// The result of the table load is ignored here: a failure is logged and the menu's runners are
// still created.
void GameManager::Start() {
  InitJsonConfig();
  CreatRuningMoster();
}

bool GameManager::InitJsonConfig() {
  AssetManager* assets = AssetManager::InstanceOrNull();
  if (!assets) {
    engine::DebugLog::Log(
        "GameManager: no AssetManager; the configuration tables stay as they are");
    return false;
  }
  std::string error;
  if (!assets->LoadConfigTables(&error)) {
    engine::DebugLog::Log("GameManager: configuration tables not loaded: " + error);
    return false;
  }
  return true;
}

// Can be called again: the old references and the objects under enemyParent go first, so runners
// do not pile up.
void GameManager::CreatRuningMoster() {
  runningMonsterList.clear();
  if (enemyParent) UIUtil::DestroyChid(*enemyParent);
  GamePrefab* prefab = GamePrefab::InstanceOrNull();
  if (!prefab) return;
  // Bounded by the template list as well, so the index below cannot run past its end.
  const int count =
      std::min<int>(kRunningMonsters, static_cast<int>(prefab->enemyPrefabList.size()));
  if (count < kRunningMonsters) {
    engine::DebugLog::Log("GameManager: only " + std::to_string(count) +
                          " monster templates for the menu's runners");
  }
  engine::World& world = engine::Engine::Current().world();
  engine::Random& random = engine::Engine::Current().random();
  for (int index = 0; index < count; ++index) {
    engine::GameObject& runner =
        world.Instantiate(prefab->enemyPrefabList[static_cast<size_t>(index)], enemyParent.Get());
    // The templates are battle monsters. The runner swaps its Enemy component for a
    // RunningMonster, which StartRuningMosterAni later sets going.
    runner.RemoveComponent<Enemy>();
    auto& running = runner.AddComponent<RunningMonster>();
    // Five runners stand 3.5 apart, centred on zero: x is -7, -3.5, 0, 3.5 and 7. Only the depth
    // is random.
    runner.transform().SetPosition(
        {static_cast<float>(index) * 3.5f - 7.0f, 1.5f, random.Range(-1.5f, 3.5f)});
    runningMonsterList.emplace_back(running);
  }
}

void GameManager::StartRuningMosterAni() {
  for (const engine::Ref<RunningMonster>& runner : runningMonsterList) {
    if (runner) runner->StartRun();
  }
}

// Entry point of both the first run and the restart after a failure, so everything it calls has to
// cope with state left by an earlier run.
void GameManager::StartGame() {
  if (RunStats* stats = RunStats::InstanceOrNull()) ++stats->runs_started;
  CloseAds();
  // The stored key makes this a one-time event: later runs find it and send nothing.
  if (!UIUtil::判断是否存在这个持久化数据("level1")) {
    SendEvent("level1");
    UIUtil::写入一个持久化数据("level1");
  }
  ShowCanvas(mainUICanvas, false);
  ShowCanvas(gameUICanvas, true);
  // Must come before the HUD and the routines: InitAllUI draws the values set here, and the
  // countdown reads its starting time from them.
  InitGameData();
  InitAllUI();
  StartTimer();
  StartAutoFocusCountAdd();
  With<EnemyManager>([](EnemyManager& spawner) { spawner.InitEnemyPool(); });
  engine::tween::DelayedCall(*this, kLevelStartDelay, [this] { LevelStart(); });
  With<DataCache>([&](DataCache& store) {
    // The list index is also the key of the stored ninja data, so an empty slot is skipped without
    // shifting the ninjas after it.
    for (size_t position = 0; position < playerControllerList.size(); ++position) {
      if (PlayerController* ninja = playerControllerList[position].Get()) {
        const int id = static_cast<int>(position);
        ninja->Init(id, store.GetNinjaData(id));
      }
    }
  });
  With<GameUILogic>([](GameUILogic& hud) { hud.FlushTipArrow(); });
  With<LandManager>([](LandManager& land) { land.Init(); });
  With<GameUILogic>([](GameUILogic& hud) { hud.Init(); });
  StartRuningMosterAni();
}

// Loads the dart and money values from DataCache and resets the rest of the run's state.
// isGameOver, set by LevelFail, is cleared here and nowhere else in this class.
void GameManager::InitGameData() {
  With<SoundManager>([](SoundManager& sound) { sound.PlayBGM(AllEnum::BGM类型::普通战斗, 0.6f); });
  GameData& data = GameData::Instance();
  data.isGameOver = false;
  // Read again for each run, because an ultimate unlocked since the last one raises the cap.
  data.当前最大能量 = data.GetMaxPowerNum();
  data.当前能量 = 0;
  data.当前奥义总加成 = 1.0f;
  data.当前集火数量 = 0;
  DataCache& store = DataCache::Instance();
  const DartDataType dart = store.GetDartData();
  data.当前飞镖等级 = dart.level;
  data.当前飞镖升级进度 = dart.progress;
  data.当前剩余时间 = GameValue::初始时间;
  // Emptied with their room kept: the next run's field needs as much.
  data.场上怪物列表.clear();
  data.场上宝箱列表.clear();
  data.当前总金钱数目 = store.GetCurrentMoneyNum();
}

void GameManager::InitAllUI() {
  With<GameUILogic>([](GameUILogic& hud) {
    hud.FlushPowerGroup();
    hud.FlushFocusCount();
    hud.FlushMoneyText();
    hud.StopBigDartBtnAni(0.5f);
    hud.AutoSwitchBossInfoPageBtn();
  });
  engine::PlayerPrefs& prefs = engine::Engine::Current().prefs();
  // The key is written before the tip is requested, so the guide is asked for once per stored
  // profile, even if the tips page is absent at that moment.
  if (!prefs.HasKey("guideShow")) {
    prefs.SetString("guideShow", "true");
    With<TipsUILogic>([](TipsUILogic& tips) { tips.ShowGuideTip(3.5f); });
  }
}

// Stopping the old routine first keeps a single countdown; two of them would take two seconds off
// per second.
void GameManager::StartTimer() {
  StopRoutine(timer_C);
  timer_C = StartRoutine(TimerRoutine());
}

void GameManager::StartAutoFocusCountAdd() {
  StopRoutine(focusAdd_C);
  focusAdd_C = StartRoutine(FocusCountRoutine());
}

void GameManager::StopAutoFocusCountAdd() {
  StopRoutine(focusAdd_C);
}

void GameManager::StartAutoPowerAdd() {
  StopRoutine(powerAdd_C);
  powerAdd_C = StartRoutine(PowerRoutine());
}

// Minutes do not roll over into hours: 75 gives "01:15" and 3600 gives "60:00".
std::string GameManager::FormatTime(int seconds) {
  const int minutes = seconds / 60;
  const int rest = seconds < 60 ? seconds : seconds % 60;
  return TwoDigits(minutes) + ":" + TwoDigits(rest);
}

// One pass per second: warn, show, test, then subtract. Starting from 30 with no time added, it
// shows 30 at once and 00:00 thirty seconds later, where it fails the run.
engine::Routine GameManager::TimerRoutine() {
  With<GameUILogic>([](GameUILogic& hud) {
    if (hud.view && hud.view->timeText) hud.view->timeText->color = {1, 1, 1, 1};
  });
  for (;;) {
    GameData& data = GameData::Instance();
    // Looked up anew on each pass, since the HUD may disappear while the routine waits.
    GameUIView* view = nullptr;
    if (GameUILogic* hud = GameUILogic::InstanceOrNull()) view = hud->view.Get();
    // Covers the passes showing 9 down to 0. The sound plays on each of them, while the tip
    // animation is started only if it is not already working.
    if (data.当前剩余时间 <= 9) {
      With<TipsUILogic>([](TipsUILogic& tips) {
        if (!tips.isTimeTipWorking) tips.StartTimeTipAni();
      });
      Play(Sound::时间紧张);
      if (view && view->timeText2) {
        // Held as a Ref because the text may be destroyed before the first fade completes. Half a
        // second in and half a second out fill the one-second pass, giving one pulse per tick.
        engine::Ref<engine::Text> pulse = view->timeText2;
        engine::tween::Fade(*pulse, 1.0f, 0.5f).OnComplete([pulse] {
          if (pulse) engine::tween::Fade(*pulse, 0.0f, 0.5f);
        });
      }
    }
    const std::string shown = FormatTime(data.当前剩余时间);
    if (view) {
      if (view->timeText) view->timeText->text = shown;
      if (view->timeText2) view->timeText2->text = shown;
    }
    // Tested after the text is written, so the player sees 00:00 before the failure. The routine
    // ends here; the next StartGame starts a new one.
    if (data.当前剩余时间 < 1) {
      LevelFail();
      co_return;
    }
    data.当前剩余时间 -= 1;
    co_await engine::Wait(1.0);
  }
}

// From zero, the first 3 layers arrive after 2.2 s, then one more every 0.2 s, reaching the cap of
// 20 after 5.6 s if nothing spends them. At the cap it keeps running, so spent layers refill.
engine::Routine GameManager::FocusCountRoutine() {
  if (GameData::Instance().当前集火数量 <= 0) co_await engine::Wait(2.0);
  for (;;) {
    co_await engine::Wait(0.2);
    AddFocusCount(GameData::Instance().当前集火数量 <= 0 ? 3 : 1);
  }
}

// Adds 20 power per second and has no exit of its own: it runs until powerAdd_C is stopped.
engine::Routine GameManager::PowerRoutine() {
  for (;;) {
    AddPower(1);
    co_await engine::Wait(0.05);
  }
}

void GameManager::AddFocusCount(int value) {
  GameData& data = GameData::Instance();
  // Summed in long long so that an extreme value cannot overflow before the clamp to 0..20.
  // Negative values spend layers.
  const long long sum = static_cast<long long>(data.当前集火数量) + value;
  data.当前集火数量 = static_cast<int>(std::clamp<long long>(sum, 0, GameValue::集火最大层数));
  With<GameUILogic>([](GameUILogic& hud) { hud.FlushFocusCount(); });
}

// With a cap of 100, going from 99 to 100 leaves isPowerFull false; the next point is cut back to
// 100 and sets it. The flag also keeps the button animation from being started again by every
// further addition.
void GameManager::AddPower(int value) {
  GameData& data = GameData::Instance();
  const long long sum = static_cast<long long>(data.当前能量) + value;
  if (sum > data.当前最大能量) {
    data.当前能量 = data.当前最大能量;
    // Only an addition that would pass the cap counts as filling it; landing on it does not.
    if (!data.isPowerFull) {
      data.isPowerFull = true;
      With<GameUILogic>([](GameUILogic& hud) { hud.StartBigDartBtnAni(0.5f); });
    }
  } else if (sum < 0) {
    data.当前能量 = 0;
  } else {
    data.当前能量 = static_cast<int>(sum);
  }
  With<GameUILogic>([](GameUILogic& hud) { hud.FlushPowerGroup(); });
}

void GameManager::LevelStart() {
  ShowCanvas(tipsCanvas, true);
  Banner(AllEnum::游戏流程提示组::讨伐开始);
  Play(Sound::讨伐开始);
  GameData& data = GameData::Instance();
  // The checkpoint is the last cleared level, so a stored 7 starts the run at level 8.
  data.当前关卡ID = DataCache::Instance().GetCurrentLevelData() + 1;
  SendLevelEvent(LevelEvent::Start, data.当前关卡ID);
  const int level = data.当前关卡ID;
  With<GameUILogic>([&](GameUILogic& hud) { hud.WaveTipBeginAni(level); });
  With<EnemyManager>([&](EnemyManager& spawner) { spawner.StartCreatEnemyCoroutine(level); });
}

// Handles the cleared level and moves on to the next. The number is copied first because the
// shared level ID changes before the end, while the checkpoint, the event and the draw page still
// need the old one.
void GameManager::LevelFinish() {
  GameData& data = GameData::Instance();
  const int level = data.当前关卡ID;
  const bool boss = LevelLookup::IsBossLevel(level);
  if (RunStats* stats = RunStats::InstanceOrNull()) {
    ++stats->levels_cleared;
    if (boss) ++stats->bosses_cleared;
  }
  Sound sound = Sound::增加时间;
  if (boss) {
    engine::DebugLog::Log("current: " + std::to_string(level));
    // Captures the level by value: two seconds later the shared ID already names the next level.
    engine::tween::DelayedCall(*this, 2.0f, [this, level] { ShowDrawPage(level); });
    data.当前剩余时间 = kBossClearTime;
    ShowCanvas(tipsCanvas, true);
    Banner(AllEnum::游戏流程提示组::讨伐成功);
    sound = Sound::讨伐成功;
  } else {
    // Added to what is left, without a cap: 12 s become 32 s.
    data.当前剩余时间 += GameValue::过一波加的时间;
    With<GameUILogic>([](GameUILogic& hud) { hud.TimeAddTip({}); });
  }
  Play(sound);
  // Both branches have just raised the time above the warning threshold, so the hurry tip must
  // end.
  With<TipsUILogic>([](TipsUILogic& tips) { tips.EndTimeTipAni(); });
  StoreCheckpoint(level);
  SendLevelEvent(LevelEvent::Finish, level);
  data.当前关卡ID = level + 1;
  With<EnemyManager>([&](EnemyManager& spawner) { spawner.StartCreatEnemyCoroutine(level + 1); });
  if (boss) {
    // Reads the shared ID only when it fires, so the tip announces the new level, not the boss
    // level just cleared.
    engine::tween::DelayedCall(*this, 2.0f, [] {
      With<GameUILogic>(
          [](GameUILogic& hud) { hud.WaveTipBeginAni(GameData::Instance().当前关卡ID); });
    });
  }
  With<GameUILogic>([](GameUILogic& hud) { hud.AutoSwitchBossInfoPageBtn(); });
}

void GameManager::ShowDrawPage(int level) {
  if (!UIUtil::起始关卡间隔关卡工具(4, 8, level)) {
    With<GameUILogic>([](GameUILogic& hud) { hud.ShowValueChangePage(0, true); });
    return;
  }
  // Only the wheel pauses the game; the end-of-level page above opens without a pause.
  UIUtil::PauseGame();
  ShowCanvas(circleDrawCanvas, true);
  With<CircleDrawLogic>([](CircleDrawLogic& wheel) { wheel.InitPage(); });
}

// Timeline: banner at once, map cleared and walk-off started after 1 s, floor slowed after 4 s.
// The next run begins when the walk-off reports its end, or 5 s after the failure when there is no
// stage.
void GameManager::LevelFail() {
  GameData& data = GameData::Instance();
  data.isGameOver = true;
  if (RunStats* stats = RunStats::InstanceOrNull()) ++stats->runs_failed;
  With<TipsUILogic>([](TipsUILogic& tips) { tips.EndTimeTipAni(); });
  SendLevelEvent(LevelEvent::Fail, data.当前关卡ID);
  With<GameUILogic>([](GameUILogic& hud) {
    hud.CloseBossHpPage();
    hud.WaveTipEndAni();
  });
  ShowCanvas(tipsCanvas, true);
  Banner(AllEnum::游戏流程提示组::讨伐失败);
  engine::tween::DelayedCall(*this, 1.0f, [this] {
    ClearMap();
    // The stage runs this after the walk-off, so it checks that the flow is still there.
    engine::Ref<GameManager> self(this);
    auto restart = [self] {
      if (!self) return;
      With<GameUILogic>([](GameUILogic& hud) { hud.ShowValueChangePage(1, true); });
      self->StartGame();
    };
    if (LandManager* land = LandManager::InstanceOrNull()) {
      land->忍者出屏(restart);
    } else {
      // Without a stage nobody walks off; keep the walk-off's 4 s before the next run.
      engine::tween::DelayedCall(*this, 4.0f, restart);
    }
  });
  engine::tween::DelayedCall(*this, 4.0f, [] {
    With<LandManager>([](LandManager& land) { land.StartFloorSpeedDown(0.0f, {}); });
  });
  Play(Sound::讨伐失败);
}

// Removes the breakables only; the monster list is left for InitGameData to empty.
void GameManager::ClearMap() {
  GameData& data = GameData::Instance();
  // The list is moved out first, so the loop stays valid even if destroying an object changes the
  // shared list. The clear after it guarantees an empty list, which a move alone does not promise.
  std::vector<engine::Ref<Surprise>> breakables = std::move(data.场上宝箱列表);
  data.场上宝箱列表.clear();
  engine::World& world = engine::Engine::Current().world();
  for (const engine::Ref<Surprise>& breakable : breakables) {
    data.当前宝箱数量 -= 1;
    if (breakable) world.Destroy(breakable->gameObject());
  }
}

void GameManager::CloseAds() {
  With<NewSDKManager>([](NewSDKManager& ads) { ads.CloseIconAD(); });
}

void GameManager::SendEvent(const std::string& id) {
  NewSDKManager::SendEvent(id);
}

void GameManager::SendLevelEvent(LevelEvent kind, int level) {
  const std::string text = std::to_string(level);
  switch (kind) {
    case LevelEvent::Start:
      NewSDKManager::LevelStart(text);
      break;
    case LevelEvent::Finish:
      NewSDKManager::LevelFinish(text);
      break;
    case LevelEvent::Fail:
      NewSDKManager::LevelFail(text);
      break;
  }
}

// Receives the level just cleared, not the next one; LevelStart adds the 1.
void GameManager::StoreCheckpoint(int level) {
  DataCache::Instance().SetLevelData(level);
}

void GameManager::ShowCanvas(const engine::Ref<engine::Canvas>& canvas, bool show) {
  if (canvas) canvas->gameObject().SetActive(show);
}

}  // namespace game
