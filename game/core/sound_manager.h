#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/ref.h"
#include "engine/time/routine.h"
#include "game/core/all_enum.h"
#include "game/core/mono_singleton.h"

namespace game {

// The clips of every sound kind and music kind, the shared effect sources and the music source.
// Effects are never queued: when every shared source is busy the request is dropped.
class SoundManager : public MonoSingleton<SoundManager> {
 public:
  using Clip = std::shared_ptr<const engine::AudioClip>;

  // Supplied by the scene.
  Clip mainBGM;
  Clip battleBGM;
  Clip BossBGM;
  Clip dartFire;
  Clip monsterHit;
  Clip monsterBoom;
  Clip sliceDown;
  Clip eat;
  Clip levelSuccess;
  Clip levelFail;
  Clip ninjaRunStep;
  Clip mosterRunStep;
  Clip showBigSkill;
  Clip buttonClick;
  Clip jarHit;
  Clip jarBoom;
  Clip timePass;
  Clip bossWarning;
  Clip startGame;
  Clip moneyDown;
  Clip getMoney;
  Clip levelUp;
  Clip bigLevelUp;
  Clip windBigDart;
  Clip mainButtonClick;
  Clip addTime;
  Clip drawing;
  Clip bombBoom;
  // Searched in order for a free one.
  std::vector<engine::Ref<engine::AudioSource>> audioSourceList;
  engine::Ref<engine::AudioSource> bgmAS;
  // The music change in progress, if any.
  engine::RoutineHandle fadeBGM_C;

  // Null for a kind outside 1..25.
  Clip GetAudioClip(AllEnum::音效类型 kind) const;
  // On the first shared source that is not playing; false when all are busy. `pitch` below 1
  // makes it lower and heavier (a big monster's), without changing how long it keeps the source.
  bool PlaySound(AllEnum::音效类型 kind, float volume, float pitch = 1);
  // On the given source, only if it is free.
  bool PlaySound(AllEnum::音效类型 kind, engine::AudioSource& source, float volume,
                 float pitch = 1);

  // Coins credited within this many seconds of each other make a run, each a step higher.
  static constexpr double kCoinRunGap = 0.6;
  static constexpr int kCoinRunSteps = 7;
  // Replaces a music change in progress, which stops where it is.
  void PlayBGM(AllEnum::BGM类型 kind, float volume);
  // Null for a kind outside 1..3.
  Clip GetBGM(AllEnum::BGM类型 kind) const;

 private:
  bool PlayOn(engine::AudioSource& source, AllEnum::音效类型 kind, float volume, float pitch);
  // The pitch of a coin credited now: a semitone up for each in a quick run, up to a fifth.
  float CoinRunPitch();

  double lastCoinAt_ = -1e9;
  int coinRun_ = 0;
  engine::Routine BGM过渡(Clip clip, float volume);
};

}  // namespace game
