// The game's sounds reach the speakers when their events happen: the bot plays with every clip
// synthesised, a mixer stands in for the speakers, and each frame's mix is measured beside the
// mix of the sound listened for alone.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/mixer.h"
#include "engine/core/engine.h"
#include "engine/scene/world.h"
#include "engine/storage/temp_folder.h"
#include "game/bot/auto_player.h"
#include "game/core/game_manager.h"
#include "game/core/run_stats.h"
#include "game/scenes/game_scene_builder.h"
#include "tests/game/scenes/scene_options_fixture.h"

namespace game {
namespace {

constexpr int kRate = 48000;
constexpr size_t kFrameSamples = kRate / 60;

// Speakers that keep each frame's mix, and beside it the mix of the listened-for clips alone.
class ListeningDevice final : public engine::AudioDevice {
 public:
  explicit ListeningDevice(std::set<std::string> listened) : listened_(std::move(listened)) {}

  uint64_t Play(std::shared_ptr<const engine::AudioClip> clip, float volume, bool loop,
                engine::AudioBus bus, float pitch) override {
    if (clip && listened_.contains(clip->name())) {
      started_[clip->name()].push_back(frames_);
      const uint64_t voice = all_.Play(clip, volume, loop, bus, pitch);
      alone_[voice] = solo_.Play(clip, volume, loop, bus, pitch);
      return voice;
    }
    return all_.Play(std::move(clip), volume, loop, bus, pitch);
  }
  void SetVolume(uint64_t voice, float volume) override {
    all_.SetVolume(voice, volume);
    if (const auto found = alone_.find(voice); found != alone_.end()) {
      solo_.SetVolume(found->second, volume);
    }
  }
  void Stop(uint64_t voice) override {
    all_.Stop(voice);
    if (const auto found = alone_.find(voice); found != alone_.end()) solo_.Stop(found->second);
  }
  void SetBusVolume(engine::AudioBus bus, float volume) override {
    all_.SetBusVolume(bus, volume);
    solo_.SetBusVolume(bus, volume);
  }

  // One frame's worth of sound, as the audio thread would pull it.
  void MixFrame() {
    mixEnergy_.push_back(Energy(all_));
    soloEnergy_.push_back(Energy(solo_));
    ++frames_;
  }

  // The frames in which a clip of that name started.
  const std::vector<size_t>& starts(const std::string& name) { return started_[name]; }
  double mixEnergy(size_t frame) const { return mixEnergy_.at(frame); }
  double soloEnergy(size_t frame) const { return soloEnergy_.at(frame); }
  size_t frames() const { return frames_; }

 private:
  static double Energy(engine::Mixer& mixer) {
    std::vector<float> stereo(2 * kFrameSamples);
    mixer.Mix(stereo.data(), kFrameSamples);
    double sum = 0;
    for (size_t i = 0; i < kFrameSamples; ++i) sum += double(stereo[2 * i]) * stereo[2 * i];
    return sum / kFrameSamples;
  }

  std::set<std::string> listened_;
  engine::Mixer all_{kRate};
  engine::Mixer solo_{kRate};
  std::map<uint64_t, uint64_t> alone_;
  std::map<std::string, std::vector<size_t>> started_;
  std::vector<double> mixEnergy_;
  std::vector<double> soloEnergy_;
  size_t frames_ = 0;
};

struct HeardRun {
  HeardRun() : engine(5) {
    auto owned = std::make_unique<ListeningDevice>(
        std::set<std::string>{"getMoney", "addTime", "levelSuccess"});
    device = owned.get();
    engine.SetAudioDevice(std::move(owned));
    GameSceneOptions options = testing::SceneOptions(data.path());
    options.synthesizeSounds = true;
    std::string error;
    started = StartGameScene(engine, options, &error);
    EXPECT_TRUE(started) << error;
    if (!started) return;
    engine.world().CreateObject("AutoPlayer").AddComponent<AutoPlayer>();
    GameManager::Instance().StartGame();
  }

  // Frame by frame until each watched figure has grown once, noting the frame it grew in.
  void PlayUntilEachEvent(double gameSeconds) {
    const RunStats& stats = RunStats::Instance();
    const int64_t coins = stats.coins_paid;
    const int64_t levels = stats.levels_cleared;
    const int64_t bosses = stats.bosses_cleared;
    while (engine.clock().time() < gameSeconds && !(firstCredit && firstLevel && firstBoss)) {
      engine.Frame(engine::Engine::kHeadlessFrame);
      device->MixFrame();
      const size_t frame = device->frames() - 1;
      if (!firstCredit && stats.coins_paid > coins) firstCredit = frame;
      // A boss level's finish counts as a cleared level too: only the first ones are told apart.
      if (!firstBoss && stats.bosses_cleared > bosses) firstBoss = frame;
      if (!firstLevel && !firstBoss && stats.levels_cleared > levels) firstLevel = frame;
    }
  }

  engine::Engine engine;
  engine::TempFolder data;
  ListeningDevice* device = nullptr;
  bool started = false;
  std::optional<size_t> firstCredit;
  std::optional<size_t> firstLevel;
  std::optional<size_t> firstBoss;
};

// The sound starts in the event's own frame and, over the next tenth of a second, is a share of
// everything heard that a listener picks out (not buried under the battle).
void ExpectHeardAt(ListeningDevice& device, const std::string& name, size_t eventFrame,
                   double share) {
  const std::vector<size_t>& starts = device.starts(name);
  ASSERT_FALSE(starts.empty()) << name << " never played";
  EXPECT_EQ(starts.front(), eventFrame) << name << " did not start with its event";
  double alone = 0;
  double all = 0;
  for (size_t frame = eventFrame; frame < eventFrame + 6 && frame < device.frames(); ++frame) {
    alone += device.soloEnergy(frame);
    all += device.mixEnergy(frame);
  }
  EXPECT_GT(alone, 0) << name << " is silent";
  EXPECT_GT(alone / all, share) << name << " is buried in the mix";
}

// A cleared level adds time, with its sound; a cleared boss level is the hunt's success.
TEST(HeardEventsTest, ACoinCreditAndALevelClearedAreHeardWhenTheyHappen) {
  HeardRun run;
  ASSERT_TRUE(run.started);
  run.PlayUntilEachEvent(400);
  ASSERT_TRUE(run.firstCredit) << "no coin reached the counter";
  ASSERT_TRUE(run.firstLevel) << "no level was cleared";
  ASSERT_TRUE(run.firstBoss) << "no boss was beaten";
  ExpectHeardAt(*run.device, "getMoney", *run.firstCredit, 0.1);
  ExpectHeardAt(*run.device, "addTime", *run.firstLevel, 0.3);
  ExpectHeardAt(*run.device, "levelSuccess", *run.firstBoss, 0.3);
}

}  // namespace
}  // namespace game
