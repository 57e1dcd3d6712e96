/*
 * Finds the clip for a sound or music kind and plays it. Both PlaySound overloads look for a
 * source that is not playing and hand it to PlayOn, which sets clip, volume and pitch before
 * starting it. Music runs through one routine that fades the old clip down, swaps it and fades the
 * new one up; fadeBGM_C holds that routine so the next change can stop it.
 */
#include "game/core/sound_manager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/debug_log.h"
#include "engine/core/engine.h"

namespace game {

namespace {
constexpr float kFadeStep = 0.02f;
// The fade-out ends here rather than at silence, and Stop cuts the rest. From volume 0.5 that
// takes about 20 steps of 0.02.
constexpr float kFadeOutFloor = 0.1f;
}  // namespace

SoundManager::Clip SoundManager::GetAudioClip(AllEnum::音效类型 kind) const {
  using K = AllEnum::音效类型;
  switch (kind) {
    case K::怪物炸裂:
      return monsterBoom;
    case K::怪物被击:
      return monsterHit;
    case K::切片落地:
      return sliceDown;
    case K::吃到东西:
      return eat;
    case K::飞镖出手:
      return dartFire;
    case K::讨伐成功:
      return levelSuccess;
    case K::讨伐失败:
      return levelFail;
    case K::忍者脚步:
      return ninjaRunStep;
    case K::怪物脚步:
      return mosterRunStep;
    case K::释放奥义:
      return showBigSkill;
    case K::按钮点击:
      return buttonClick;
    case K::罐子被打:
      return jarHit;
    case K::罐子爆了:
      return jarBoom;
    case K::时间紧张:
      return timePass;
    case K::BOSS预警:
      return bossWarning;
    case K::讨伐开始:
      return startGame;
    case K::金币落地:
      return moneyDown;
    case K::金币入账:
      return getMoney;
    case K::小升级:
      return levelUp;
    case K::大升级:
      return bigLevelUp;
    case K::风系奥义:
      return windBigDart;
    case K::主页面专用按钮点击:
      return mainButtonClick;
    case K::增加时间:
      return addTime;
    case K::抽奖开始:
      return drawing;
    case K::炸弹爆炸:
      return bombBoom;
  }
  return nullptr;
}

SoundManager::Clip SoundManager::GetBGM(AllEnum::BGM类型 kind) const {
  using K = AllEnum::BGM类型;
  switch (kind) {
    case K::主页面:
      return mainBGM;
    case K::普通战斗:
      return battleBGM;
    case K::BOSS战斗:
      return BossBGM;
  }
  return nullptr;
}

bool SoundManager::PlaySound(AllEnum::音效类型 kind, float volume, float pitch) {
  for (const engine::Ref<engine::AudioSource>& shared : audioSourceList) {
    engine::AudioSource* source = shared.Get();
    if (source && !source->isPlaying()) return PlayOn(*source, kind, volume, pitch);
  }
  return false;
}

bool SoundManager::PlaySound(AllEnum::音效类型 kind, engine::AudioSource& source, float volume,
                             float pitch) {
  if (source.isPlaying()) return false;
  return PlayOn(source, kind, volume, pitch);
}

float SoundManager::CoinRunPitch() {
  // Real time, as the sound is heard; the game's state never reads it.
  const double now = engine().clock().unscaledTime();
  // The gap counts from the previous coin, not from the start of the run. First coins at 0, 0.5
  // and 1.0 s give steps 0, 1 and 2; one at 1.7 s is back at 0.
  coinRun_ = now - lastCoinAt_ < kCoinRunGap ? std::min(coinRun_ + 1, kCoinRunSteps) : 0;
  lastCoinAt_ = now;
  // Twelve steps double the frequency, so the top step, 7, gives 2^(7/12), about 1.498.
  return std::exp2(static_cast<float>(coinRun_) / 12);
}

bool SoundManager::PlayOn(engine::AudioSource& source, AllEnum::音效类型 kind, float volume,
                          float pitch) {
  Clip clip = GetAudioClip(kind);
  if (!clip) {
    // Leaves the source as it was, so a missing clip never silences a later effect.
    engine::DebugLog::Log("SoundManager: no clip for sound kind " +
                          std::to_string(static_cast<int>(kind)));
    return false;
  }
  source.clip = std::move(clip);
  source.volume = volume;
  // CoinRunPitch moves the run on, so it is called for coin sounds alone and after the clip check:
  // a coin sound that is dropped does not lengthen the run.
  source.pitch = kind == AllEnum::音效类型::金币入账 ? pitch * CoinRunPitch() : pitch;
  source.Play();
  return true;
}

void SoundManager::PlayBGM(AllEnum::BGM类型 kind, float volume) {
  // Two fades at once would pull the same volume both ways.
  StopRoutine(fadeBGM_C);
  fadeBGM_C = StartRoutine(BGM过渡(GetBGM(kind), volume));
}

engine::Routine SoundManager::BGM过渡(Clip clip, float volume) {
  if (!bgmAS || !clip) {
    engine::DebugLog::Log("SoundManager: no music source or no clip, the music stays as it is");
    co_return;
  }
  if (bgmAS->isPlaying() && bgmAS->clip == clip) co_return;
  while (bgmAS->isPlaying() && bgmAS->volume > kFadeOutFloor) {
    bgmAS->SetVolume(bgmAS->volume - kFadeStep);
    co_await engine::NextFixedStep();
    // The source can be destroyed during the wait, so it is checked again before use.
    if (!bgmAS) co_return;
  }
  bgmAS->Stop();
  bgmAS->clip = std::move(clip);
  bgmAS->Play();
  // The new music climbs from the volume the fade-out left.
  while (bgmAS->volume < volume) {
    bgmAS->SetVolume(bgmAS->volume + kFadeStep);
    co_await engine::NextFixedStep();
    if (!bgmAS) co_return;
  }
}

}  // namespace game
