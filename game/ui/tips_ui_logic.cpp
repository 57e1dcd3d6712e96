/*
 * Plays the overlay's tips and banners as timed tweens and routines over shared widgets. The
 * progress and ultimate banners share one slot, isTipWorking: the start methods test it, the
 * routine raises it, stores in restoreBanner_ how to put its widgets back, and ends through
 * RestoreBanner, which OnDisable also calls for a banner cut short. These two wait with
 * engine::Wait, while the text tip, the coin tip and the low-time warning run on real time. After
 * a wait the routines look their widgets up again before touching them.
 */
#include "game/ui/tips_ui_logic.h"

#include <utility>

#include <glm/vec3.hpp>

#include "engine/core/debug_log.h"
#include "engine/scene/game_object.h"
#include "engine/tween/shortcuts.h"
#include "game/core/sound_manager.h"
#include "game/core/ui_util.h"

namespace game {

namespace {

void SetColor(engine::Image* image, float r, float g, float b, float a) {
  if (image) image->color = engine::Color(r, g, b, a);
}

// A missing graphic gives an empty tween, so the banners can store the result without testing the
// widget first.
engine::Tween FadeIfAny(engine::Graphic* graphic, float alpha, float duration) {
  if (!graphic) return {};
  return engine::tween::Fade(*graphic, alpha, duration);
}

// The list entry for a banner type, or null when the scene left it out.
TipsUIView::Picture PictureFor(const std::vector<TipsUIView::Picture>& list, int type) {
  // Types count from 1: type 1 reads element 0, and type 4 with a list of three pictures gives
  // null.
  if (type < 1 || type > static_cast<int>(list.size())) return nullptr;
  return list[static_cast<size_t>(type - 1)];
}

}  // namespace

void TipsUILogic::ShowNormalTips(const std::string& text, float duration, Callback cb) {
  if (!view) {
    engine::DebugLog::Log("TipsUILogic::ShowNormalTips: no view");
    return;
  }
  // The earlier tip's delayed call must go first, or it would hide the new tip when its own time
  // ran out.
  normalTips_T.Kill();
  UIUtil::SetShown(view->pageBg.Get(), true);
  UIUtil::SetShown(view->normalTipRoot.Get(), true);
  if (view->normalTipText) view->normalTipText->text = text;
  normalTips_T = engine::tween::DelayedCall(*this, duration, [this, cb = std::move(cb)] {
                   if (view) {
                     UIUtil::SetShown(view->normalTipRoot.Get(), false);
                     UIUtil::SetShown(view->pageBg.Get(), false);
                   }
                   // Runs after the hiding, so a tip that cb opens is not hidden again by this
                   // one.
                   if (cb) cb();
                 }).SetRealTime();
}

void TipsUILogic::StartShowGameProgressTips(int type, Callback cb) {
  // A request dropped here, or by the checks below, never runs its cb, so a caller must not depend
  // on the callback to go on.
  if (isTipWorking) return;
  if (!view) {
    engine::DebugLog::Log("TipsUILogic::StartShowGameProgressTips: no view");
    return;
  }
  if (type < 1 || type > 4) {
    engine::DebugLog::Log("TipsUILogic::StartShowGameProgressTips: unknown banner " +
                          std::to_string(type));
    return;
  }
  if (!StartRoutine(ShowGameProgressTips(type, std::move(cb)))) {
    engine::DebugLog::Log("TipsUILogic: the tips canvas is hidden, banner dropped");
  }
}

// Takes 1.6 s in all: both pictures slide to their height in 0.35 s and stand until 1.2 s, then
// the background leaves to the left and the title to the right in 0.3 s, with 0.4 s allowed for
// the exit. The start method has already checked the view and the type.
engine::Routine TipsUILogic::ShowGameProgressTips(int type, Callback cb) {
  isTipWorking = true;
  engine::Image* pageBg = view->pageBg.Get();
  engine::Image* bg = view->gameProgressBg.Get();
  engine::Image* title = view->gameProgressText.Get();
  UIUtil::SetShown(pageBg, true);
  if (bg) bg->sprite = PictureFor(view->gameProgressBgImgList, type);
  if (title) title->sprite = PictureFor(view->gameProgressTextImgList, type);

  const bool bossWarning = type == static_cast<int>(AllEnum::游戏流程提示组::首领出现);
  if (bossWarning) {
    // The backdrop is shared with the ultimate banner, so each banner sets its own colour. Alpha
    // starts at 0 for the fade below, which stops at 0.35 for the red warning and at 0.5 for the
    // black backdrop.
    SetColor(pageBg, 0.9f, 0, 0, 0);
  } else {
    SetColor(pageBg, 0, 0, 0, 0);
  }
  bannerTweens_.push_back(FadeIfAny(pageBg, bossWarning ? 0.35f : 0.5f, 0.5f));

  // Read before any slide starts, because these are the places the next banner has to start from
  // again.
  const glm::vec3 bgStart = bg ? bg->transform().localPosition() : glm::vec3(0);
  const glm::vec3 titleStart = title ? title->transform().localPosition() : glm::vec3(0);
  // Captures positions by value and looks the widgets up when it runs, since it may run long after
  // this point, from OnDisable as well as from the end of the routine.
  restoreBanner_ = [this, bgStart, titleStart] {
    if (!view) return;
    if (engine::Image* background = view->gameProgressBg.Get()) {
      background->transform().SetLocalPosition({bgStart.x, bgStart.y, 0});
    }
    if (engine::Image* heading = view->gameProgressText.Get()) {
      heading->transform().SetLocalPosition({titleStart.x, titleStart.y, 0});
    }
    UIUtil::SetShown(view->pageBg.Get(), false);
  };
  if (bg) engine::tween::LocalMoveY(bg->transform(), 0, 0.35f).SetEase(engine::Ease::Linear);
  if (title) {
    engine::tween::LocalMoveY(title->transform(), 50, 0.35f).SetEase(engine::Ease::Linear);
  }
  co_await engine::Wait(1.2);

  // Widgets the scene destroyed meanwhile are left alone.
  bg = view ? view->gameProgressBg.Get() : nullptr;
  title = view ? view->gameProgressText.Get() : nullptr;
  pageBg = view ? view->pageBg.Get() : nullptr;
  if (bg) {
    bannerTweens_.push_back(
        engine::tween::LocalMoveX(bg->transform(), -1000, 0.3f).SetEase(engine::Ease::Linear));
  }
  if (title) {
    bannerTweens_.push_back(
        engine::tween::LocalMoveX(title->transform(), 1000, 0.3f).SetEase(engine::Ease::Linear));
  }
  // This fade is longer than the wait that follows: at 0.4 s of its 0.5 s RestoreBanner stops it
  // and hides the backdrop.
  bannerTweens_.push_back(FadeIfAny(pageBg, 0, 0.5f));
  co_await engine::Wait(0.4);

  RestoreBanner();
  // The slot is already free here, so cb may start the next banner at once.
  if (cb) cb();
}

void TipsUILogic::RestoreBanner() {
  // Waits resume before animations advance in a frame: a fade ending on the same frame would
  // otherwise write over the restored values.
  for (engine::Tween& tween : bannerTweens_) tween.Kill();
  bannerTweens_.clear();
  // The function is emptied as it is taken, so one banner is put back at most once and a later
  // call finds nothing to undo.
  if (restoreBanner_) std::exchange(restoreBanner_, nullptr)();
  isTipWorking = false;
}

// The callback of a banner cut short does not run, because only the end of its routine calls it.
void TipsUILogic::OnDisable() {
  // The overlay's routines end with it; a banner in the middle of its run is finished here.
  if (isTipWorking) RestoreBanner();
  isTimeTipWorking = false;
}

void TipsUILogic::StartShowBigSkillTips(Callback cb) {
  if (isTipWorking) return;
  if (!view) {
    engine::DebugLog::Log("TipsUILogic::StartShowBigSkillTips: no view");
    return;
  }
  if (!StartRoutine(ShowBigSkillTips(std::move(cb)))) {
    engine::DebugLog::Log("TipsUILogic: the tips canvas is hidden, banner dropped");
  }
}

// Takes 1.45 s: the background and the name swing to x 0 within 1 s, stand until 1.2 s, then fade
// out together with the backdrop in 0.25 s.
engine::Routine TipsUILogic::ShowBigSkillTips(Callback cb) {
  isTipWorking = true;
  engine::Image* pageBg = view->pageBg.Get();
  engine::Image* bg = view->bigSkillBg.Get();
  engine::Image* name = view->bigSkillName.Get();
  UIUtil::SetShown(pageBg, true);
  SetColor(pageBg, 0, 0, 0, 0);
  bannerTweens_.push_back(FadeIfAny(pageBg, 0.5f, 0.5f));

  // Only x is kept. The restore writes 0 for y and z, so this banner counts on both pictures lying
  // at height 0 in their parent.
  const float bgX = bg ? bg->transform().localPosition().x : 0;
  const float nameX = name ? name->transform().localPosition().x : 0;
  restoreBanner_ = [this, bgX, nameX] {
    if (!view) return;
    SetColor(view->pageBg.Get(), 0, 0, 0, 0);
    // The closing fades leave both pictures at alpha 0; without this the next ultimate banner
    // would slide in unseen.
    for (engine::Image* image : {view->bigSkillBg.Get(), view->bigSkillName.Get()}) {
      if (!image) continue;
      UIUtil::SetImgFade(*image, 1);
    }
    if (engine::Image* background = view->bigSkillBg.Get()) {
      background->transform().SetLocalPosition({bgX, 0, 0});
    }
    if (engine::Image* title = view->bigSkillName.Get()) {
      title->transform().SetLocalPosition({nameX, 0, 0});
    }
    UIUtil::SetShown(view->pageBg.Get(), false);
  };
  if (bg) engine::tween::LocalMoveX(bg->transform(), 0, 1).SetEase(engine::Ease::InOutElastic);
  if (name) {
    engine::tween::LocalMoveX(name->transform(), 0, 1).SetEase(engine::Ease::InOutElastic);
  }
  co_await engine::Wait(1.2);

  bg = view ? view->bigSkillBg.Get() : nullptr;
  name = view ? view->bigSkillName.Get() : nullptr;
  pageBg = view ? view->pageBg.Get() : nullptr;
  bannerTweens_.push_back(FadeIfAny(bg, 0, 0.25f));
  bannerTweens_.push_back(FadeIfAny(name, 0, 0.25f));
  bannerTweens_.push_back(FadeIfAny(pageBg, 0, 0.25f));
  co_await engine::Wait(0.25);

  RestoreBanner();
  if (cb) cb();
}

void TipsUILogic::ShowMoneyTipsOneShot(int num, float stayTime, Callback callback) {
  if (!view || !view->MoneyTipRoot) {
    engine::DebugLog::Log("TipsUILogic::ShowMoneyTipsOneShot: no money tip in the view");
    return;
  }
  StartRoutine(MoneyTipStarBoomAni(0.65f, 0.25f));
  engine::CanvasGroup& root = *view->MoneyTipRoot;
  root.gameObject().SetActive(true);
  if (engine::Transform* label = root.transform().Find("Text")) {
    if (auto* text = label->gameObject().GetComponent<engine::Text>()) {
      // Appended, not concatenated: GCC 12 warns falsely on "+" + std::string.
      text->text = std::string("+").append(std::to_string(num));
    }
  }
  root.alpha = 0;
  engine::Sequence tip = engine::tween::NewSequence(*this);
  tip.Append(engine::tween::Fade(root, 1, 0.25f))
      .AppendInterval(stayTime)
      .Append(engine::tween::Fade(root, 0, 0.25f))
      .AppendCallback([this, callback = std::move(callback)] {
        if (view && view->MoneyTipRoot) view->MoneyTipRoot->gameObject().SetActive(false);
        if (callback) callback();
      })
      .SetRealTime();
}

void TipsUILogic::PlayMoneyTipStarBoomAni() {
  if (!view) {
    engine::DebugLog::Log("TipsUILogic::PlayMoneyTipStarBoomAni: no view");
    return;
  }
  StartRoutine(MoneyTipStarBoomAni(0.65f, 0.25f));
}

// The times scale with the arguments. For 0.65 and 0.25, counted from the end of the first wait,
// the coin sound comes at 0.195 s, the disc and stars begin to fade at 0.429 s and are gone at
// about 0.68 s.
engine::Routine TipsUILogic::MoneyTipStarBoomAni(float time, float fadeTime) {
  co_await engine::WaitRealtime(0.1);
  if (!view) co_return;
  // Full alpha as well as white, which undoes the fade-out that the previous burst left on these
  // pictures.
  const engine::Color white(1, 1, 1, 1);

  if (engine::Image* light = view->lightCircle.Get()) {
    light->color = white;
    engine::Sequence flash = engine::tween::NewSequence(*this);
    // The light is already opaque, so this step in effect holds it for 0.3 * time before the sound
    // and the fade-out.
    flash.Append(engine::tween::Fade(*light, 1, 0.3f * time))
        .AppendCallback([] {
          if (SoundManager* sounds = SoundManager::InstanceOrNull()) {
            sounds->PlaySound(AllEnum::音效类型::金币入账, 1.0f);
          }
        })
        .Append(engine::tween::Fade(*light, 0, fadeTime))
        .SetRealTime();
  }

  if (engine::Image* disc = view->bgCircle.Get()) {
    disc->transform().SetLocalScale(glm::vec3(0));
    disc->color = white;
    engine::tween::Scale(disc->transform(), 1, time).SetRealTime();
    engine::tween::Fade(*disc, 0, fadeTime).SetDelay(0.66f * time).SetRealTime();
  }

  if (starEnds_.size() != view->starsList.size()) {
    starEnds_.clear();
    for (const engine::Ref<engine::Image>& star : view->starsList) {
      // A missing star still gets an entry, so that starEnds_[i] always belongs to starsList[i].
      starEnds_.push_back(star ? star->transform().localPosition() : glm::vec3(0));
    }
  }
  // Tweens of an earlier burst would go on writing positions and alphas to the same stars, so they
  // stop before the stars return to the centre.
  for (engine::Tween& tween : starTweens_) tween.Kill();
  starTweens_.clear();
  for (size_t i = 0; i < view->starsList.size(); ++i) {
    engine::Image* star = view->starsList[i].Get();
    if (!star) continue;
    star->transform().SetLocalPosition(glm::vec3(0));
    star->color = white;
    // The flight lasts 1 s but the star is transparent after about 0.68 s, so it vanishes while
    // still moving outwards.
    starTweens_.push_back(
        engine::tween::LocalMove(star->transform(), starEnds_[i], 1).SetRealTime());
    starTweens_.push_back(
        engine::tween::Fade(*star, 0, fadeTime).SetDelay(0.66f * time).SetRealTime());
  }
  co_await engine::WaitRealtime(0.5);
}

void TipsUILogic::StartTimeTipAni() {
  if (!view || !view->timeTipParent) {
    engine::DebugLog::Log("TipsUILogic::StartTimeTipAni: no low-time warning in the view");
    return;
  }
  isTimeTipWorking = true;
  // The old loop and its fade both stop first; two loops would pull the same alpha in different
  // directions.
  StopRoutine(timeTipAni_C);
  timeTipAni_T.Kill();
  timeTipAni_C = StartRoutine(TimeTipAni(0.4f));
}

// One blink lasts 1 s: 0.4 s of fading in, 0.2 s at full strength and 0.4 s of fading out. The
// loop has no end of its own while the widget lives; EndTimeTipAni stops it.
engine::Routine TipsUILogic::TimeTipAni(float time) {
  if (!view || !view->timeTipParent) co_return;
  view->timeTipParent->alpha = 0;
  for (;;) {
    if (!view || !view->timeTipParent) co_return;
    timeTipAni_T = engine::tween::Fade(*view->timeTipParent, 1, time).SetRealTime();
    co_await engine::WaitRealtime(0.6);
    if (!view || !view->timeTipParent) co_return;
    timeTipAni_T = engine::tween::Fade(*view->timeTipParent, 0, time).SetRealTime();
    co_await engine::WaitRealtime(0.4);
  }
}

void TipsUILogic::EndTimeTipAni() {
  engine::DebugLog::Log("end");
  isTimeTipWorking = false;
  // The loop stops before its fade, since a running loop would soon start another one. The last
  // fade goes from whatever alpha the blink had reached, and it is kept in timeTipAni_T so that a
  // new start can cut it off.
  StopRoutine(timeTipAni_C);
  timeTipAni_T.Kill();
  if (view && view->timeTipParent) {
    timeTipAni_T = engine::tween::Fade(*view->timeTipParent, 0, 0.2f).SetRealTime();
  }
}

void TipsUILogic::ShowGuideTip(float time) {
  (void)time;
  // The close button is required too: the picture stays until that button hides it, so without one
  // it is not shown.
  if (!view || !view->guideTip || !view->closeBtn_guideTip) {
    engine::DebugLog::Log("TipsUILogic::ShowGuideTip: no guide picture in the view");
    return;
  }
  view->guideTip->gameObject().SetActive(true);
  buttons_.Wire(
      *view->closeBtn_guideTip,
      [this] {
        if (view && view->guideTip) view->guideTip->gameObject().SetActive(false);
      },
      AllEnum::音效类型::按钮点击);
}

}  // namespace game
