/*
 * Checks that an audio source keeps its own playing time and passes the right calls to the sound
 * device. The fixture puts one source on an object in a live engine, and tests move time on by
 * stepping frames, so no real waiting is involved. The timing tests install no device and read the
 * source's state alone. The device tests hand the engine a recorder that turns each call into a
 * line of text, then compare the whole list, so a missing, extra or reordered call fails.
 */
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/core/engine.h"
#include "engine/scene/world.h"
#include "tests/engine/storage/log_capture.h"

namespace engine {
namespace {

// Writes down what a source asks of the sound device.
class RecordingDevice final : public AudioDevice {
 public:
  // The log belongs to the test and is held by reference, since the device itself is moved into
  // the engine and the test keeps no handle to it.
  explicit RecordingDevice(std::vector<std::string>& calls) : calls_(calls) {}
  uint64_t Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop, AudioBus bus,
                float pitch) override {
    // Loop, music bus and pitch are written only when they differ from a plain play, as in "play
    // hit 50 #1" against "play hit 25 loop #3". The voice number goes up inside this expression,
    // so the id returned below is the one just logged, and the first is 1.
    calls_.push_back("play " + clip->name() + " " + Number(volume) + (loop ? " loop" : "") +
                     (bus == AudioBus::kMusic ? " music" : "") +
                     (pitch != 1 ? " pitch " + Number(pitch) : "") + " #" +
                     std::to_string(++lastVoice_));
    return lastVoice_;
  }
  void SetVolume(uint64_t voice, float volume) override {
    calls_.push_back("volume #" + std::to_string(voice) + " " + Number(volume));
  }
  void Stop(uint64_t voice) override { calls_.push_back("stop #" + std::to_string(voice)); }
  void SetBusVolume(AudioBus bus, float volume) override {
    calls_.push_back(std::string(bus == AudioBus::kMusic ? "music " : "effects ") + Number(volume));
  }

 private:
  // Volumes and pitches are logged in whole hundredths with the rest cut off, so 0.25 reads as 25.
  static std::string Number(float value) { return std::to_string(static_cast<int>(value * 100)); }
  std::vector<std::string>& calls_;
  uint64_t lastVoice_ = 0;
};

class AudioSourceTest : public ::testing::Test {
 protected:
  // Frames of 1/60 s: `frames` of them cover frames/60 seconds of real time.
  void Frames(int frames) {
    for (int i = 0; i < frames; ++i) engine.Frame(1.0 / 60);
  }

  Engine engine;
  // Members are initialised in the order declared: the object needs the engine's world and the
  // source needs the object, so these lines can't be reordered.
  GameObject& object = engine.world().CreateObject("speaker");
  AudioSource& source = object.AddComponent<AudioSource>();
  std::shared_ptr<const AudioClip> halfSecond = std::make_shared<AudioClip>("hit", 0.5f);
};

TEST(AudioClipTest, LengthComesFromTheSamplesOrIsGiven) {
  EXPECT_FLOAT_EQ(AudioClip("a", std::vector<float>(22050), 44100).length(), 0.5f);
  EXPECT_FLOAT_EQ(AudioClip("b", std::vector<float>(8000), 16000).length(), 0.5f);
  EXPECT_FLOAT_EQ(AudioClip("c", 1.25f).length(), 1.25f);
  testing::LogCapture log;
  // A zero rate and a negative length each give a length of 0 and log one line, hence two lines in
  // all.
  EXPECT_EQ(AudioClip("d", std::vector<float>(10), 0).length(), 0);
  EXPECT_EQ(AudioClip("e", -2.0f).length(), 0);
  EXPECT_EQ(log.lines().size(), 2u);
}

TEST_F(AudioSourceTest, PlaysForTheClipLengthInRealTimeEvenWhenTimeStandsStill) {
  for (double scale : {1.0, 0.0, 3.0}) {
    engine.clock().SetTimeScale(scale);
    source.clip = halfSecond;
    source.Play();
    EXPECT_TRUE(source.isPlaying()) << scale;
    // Half a second is 30 frames: after 29 the clip still plays, and the next one ends it and puts
    // its time back to 0.
    Frames(29);
    EXPECT_TRUE(source.isPlaying()) << scale;
    EXPECT_NEAR(source.time(), 29.0 / 60, 1e-6) << scale;
    Frames(1);
    EXPECT_FALSE(source.isPlaying()) << scale;
    EXPECT_EQ(source.time(), 0) << scale;
  }
}

TEST_F(AudioSourceTest, PlayRestartsAndStopEnds) {
  source.clip = halfSecond;
  source.Play();
  Frames(20);
  source.Play();
  // Without the restart, 40 frames would have run past the clip's 30.
  Frames(20);
  EXPECT_TRUE(source.isPlaying()) << "the restart counts from the second Play";
  EXPECT_NEAR(source.time(), 20.0 / 60, 1e-6);
  source.Stop();
  EXPECT_FALSE(source.isPlaying());
  source.Stop();  // stopping twice is harmless
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, LoopKeepsPlayingAndWrapsItsTime) {
  source.clip = halfSecond;
  source.loop = true;
  source.Play();
  // 75 frames are 1.25 s, two full loops and 0.25 s into the third.
  Frames(75);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_NEAR(source.time(), 0.25, 1e-6);
  source.Stop();
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, WithoutAClipPlayOnlyLogs) {
  testing::LogCapture log;
  source.Play();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_NE(log.Find({"speaker"}), "");
}

TEST_F(AudioSourceTest, TheDeviceHearsPlayVolumeAndStop) {
  std::vector<std::string> calls;
  engine.SetAudioDevice(std::make_unique<RecordingDevice>(calls));
  source.clip = halfSecond;
  source.volume = 0.5f;
  source.Play();
  source.SetVolume(0.25f);
  source.SetVolume(0.25f);  // unchanged: nothing to send
  source.Play();            // a restart replaces the voice
  source.Stop();
  source.loop = true;
  source.Play();
  object.SetActive(false);  // deactivating the object stops the sound
  EXPECT_FALSE(source.isPlaying());
  source.Play();  // an inactive source does not play
  // The first two entries come from installing the device, which is told both bus volumes at once.
  // The second play logs 25 because SetVolume changed the source's own volume, which the restart
  // reuses.
  EXPECT_EQ(calls, (std::vector<std::string>{"effects 100", "music 100", "play hit 50 #1",
                                             "volume #1 25", "stop #1", "play hit 25 #2", "stop #2",
                                             "play hit 25 loop #3", "stop #3"}));
  EXPECT_FALSE(source.isPlaying());
}

// The player's volumes are the engine's: a device opened after they were set starts at them.
// A pitch reaches the device, and the source plays as long as its clip whatever the pitch, so
// the game decides alike with sound or without.
TEST_F(AudioSourceTest, BusVolumesReachADeviceOpenedLaterAndMusicPlaysOnItsBus) {
  engine.SetBusVolume(AudioBus::kMusic, 0.3f);
  std::vector<std::string> calls;
  engine.SetAudioDevice(std::make_unique<RecordingDevice>(calls));
  engine.SetBusVolume(AudioBus::kEffects, 0);
  source.clip = halfSecond;
  source.bus = AudioBus::kMusic;
  source.pitch = 0.5f;
  source.Play();
  EXPECT_EQ(calls, (std::vector<std::string>{"effects 100", "music 30", "effects 0",
                                             "play hit 100 music pitch 50 #1"}));
  // At half pitch the samples would last a full second, yet the source still ends on frame 30.
  Frames(29);
  EXPECT_TRUE(source.isPlaying());
  Frames(1);
  EXPECT_FALSE(source.isPlaying());
}

}  // namespace
}  // namespace engine
