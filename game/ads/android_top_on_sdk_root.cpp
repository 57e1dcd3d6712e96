/*
 * Connects the ad network on this object to the game. Awake takes the placements from the facade
 * on the same object, initialises the network, registers one listener per kind of advert, starts
 * the first loads and then the periodic loop. After that the listeners' hooks call back here to
 * reload, to schedule a retry after a failed load or to restart the loop. A show request goes the
 * other way: it leaves the page's continuation in the listener before the network is asked to
 * show.
 */
#include "game/ads/android_top_on_sdk_root.h"

#include <cmath>

#include "engine/core/debug_log.h"
#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "engine/tween/shortcuts.h"
#include "game/ads/new_sdk_manager.h"
#include "sdk/ads/ad_network.h"

namespace game {
namespace {

void Log(std::string_view line) {
  engine::DebugLog::Log(line);
}

}  // namespace

sdk::AdNetwork* AndroidTopOnSDKRoot::network() const {
  return gameObject().GetComponent<sdk::AdNetwork>();
}

void AndroidTopOnSDKRoot::Awake() {
  NewSDKManager* facade = gameObject().GetComponent<NewSDKManager>();
  // Leaving before anything is set keeps a duplicate facade's object from registering listeners or
  // starting a second loop.
  if (!facade || facade->IsDuplicate()) return;
  Log("TopOnSDK");
  const AdSettings& settings = facade->settings;
  安卓激励视频ID = 启用googlePlay广告参数 ? "" : settings.rewardPlacement;
  安卓全屏视频ID = 启用googlePlay广告参数 ? "" : settings.interstitialPlacement;
  安卓BannerID = 启用googlePlay广告参数 ? "" : settings.bannerPlacement;
  安卓全屏视频ID2号位.clear();
  // With the switch off the placements are set but no listener exists, so both video show methods
  // return false.
  if (!NewSDKManager::upArpuSwitch) return;
  Log("==>Arpu:p1");
  // The order matters: the network is initialised before it gets listeners, and each listener is
  // registered before its first load, so an early answer finds someone to receive it.
  InitUpArpu();
  Log("==>Arpu:p2");
  CreatRewardAD();
  Log("==>Arpu:p3");
  LoadRewardAD();
  Log("==>Arpu:p4");
  CreatFullVideoAD();
  Log("==>Arpu:p5");
  LoadFullVideoAD();
  Log("==>Arpu:p6");
  CreatBannerAD();
  Log("==>Arpu:p7");
  LoadBannerAD();
  Log("==>Arpu:p8");
  开启主动循环加载();
}

void AndroidTopOnSDKRoot::OnDestroy() {
  // The listeners' actions point back here; nothing may reach them once this is gone.
  upArpuRewardVideoCallBack.reset();
  upArpuFullVideoCallBack.reset();
  upArpuFullVideoCallBack2.reset();
  upArpuBannerADCallBack.reset();
}

void AndroidTopOnSDKRoot::InitUpArpu() {
  sdk::AdNetwork* ads = network();
  if (!ads) {
    Log("==>Arpu: no ad network on the object");
    return;
  }
  const NewSDKManager* facade = gameObject().GetComponent<NewSDKManager>();
  if (!facade) return;
  ads->Init(facade->settings.appId, facade->settings.appKey);
}

// The loop calls this again whenever a video is missing, so the network's Init can run many times
// with the same identifiers.
void AndroidTopOnSDKRoot::初始化SDK() {
  InitUpArpu();
  CreatRewardAD();
  CreatFullVideoAD();
  CreatBannerAD();
}

// The listener is built once; later calls register the same object again. A fresh one would lose
// the continuation that ShowRewardVideo_Arpu has armed. The other two kinds follow the same
// pattern.
void AndroidTopOnSDKRoot::CreatRewardAD() {
  if (!upArpuRewardVideoCallBack) {
    auto listener = std::make_shared<RewardCallBack>();
    listener->reLoadRewardVideo = [this] { LoadRewardAD(); };
    listener->onRewardedVideoLoadFail = [this] { 激励广告循环加载机制(); };
    listener->reInitAllVideo = [this] { 开启主动循环加载(); };
    listener->fallbackHost = engine::Ref<engine::Component>(this);
    upArpuRewardVideoCallBack = std::move(listener);
  }
  if (sdk::AdNetwork* ads = network()) ads->SetRewardListener(upArpuRewardVideoCallBack);
}

void AndroidTopOnSDKRoot::CreatFullVideoAD() {
  if (!upArpuFullVideoCallBack) {
    auto listener = std::make_shared<FullVideoCallBack>();
    listener->reLoadFullVideo = [this] { LoadFullVideoAD(); };
    listener->onFullVideoLoadFail = [this] { 全屏广告循环加载机制(); };
    listener->reInitAllVideo = [this] { 开启主动循环加载(); };
    listener->fallbackHost = engine::Ref<engine::Component>(this);
    upArpuFullVideoCallBack = std::move(listener);
  }
  if (sdk::AdNetwork* ads = network()) ads->SetInterstitialListener(upArpuFullVideoCallBack);
}

void AndroidTopOnSDKRoot::CreatBannerAD() {
  if (!upArpuBannerADCallBack) {
    auto listener = std::make_shared<BannerADCallBack>();
    listener->onBannerLoadFail = [this] { 横幅广告循环加载机制(); };
    // A newly loaded banner has not been placed yet, so the next ShowBannerAD must pass the
    // rectangle again.
    listener->onBannerLoaded = [this] { hasBannerShowed = false; };
    upArpuBannerADCallBack = std::move(listener);
  }
  if (sdk::AdNetwork* ads = network()) ads->SetBannerListener(upArpuBannerADCallBack);
}

void AndroidTopOnSDKRoot::LoadRewardAD() {
  Log("==>Arpu:.loadRewardAD");
  if (sdk::AdNetwork* ads = network()) ads->LoadRewardedVideo(安卓激励视频ID, {});
}

void AndroidTopOnSDKRoot::LoadFullVideoAD() {
  Log("==>Arpu:.loadFullScreenAD");
  if (sdk::AdNetwork* ads = network()) ads->LoadInterstitial(安卓全屏视频ID, {});
}

void AndroidTopOnSDKRoot::LoadBannerAD() {
  Log("==>Arpu:.LoadBannerAD");
  if (sdk::AdNetwork* ads = network()) ads->LoadBanner(安卓BannerID, {});
}

void AndroidTopOnSDKRoot::加载一次所有广告() {
  LoadRewardAD();
  LoadFullVideoAD();
  LoadBannerAD();
}

void AndroidTopOnSDKRoot::开启主动循环加载() {
  // Stopping the old loop first keeps a single one running. Each call therefore starts the 55 s
  // wait afresh, also when a listener asks for it.
  StopRoutine(主动循环加载机制_C);
  主动循环加载机制_C = StartRoutine(主动启动循环加载机制(循环初始化SDK时间));
}

engine::Routine AndroidTopOnSDKRoot::主动启动循环加载机制(double period) {
  while (true) {
    // The wait comes first, which gives the loads started just before the loop time to finish
    // before they are judged.
    co_await engine::Wait(period);
    // The banner has no say here: it is reloaded along with the videos when either of them is
    // missing, and otherwise relies on its own retry.
    if (RewardVideoReady() && FullVideoReady()) continue;
    初始化SDK();
    加载一次所有广告();
  }
}

// The retries wait real time: at a steady time scale that is the same 9.75 s, and while a page
// holds the game at time scale 0 a failed load is still tried again.
void AndroidTopOnSDKRoot::激励广告循环加载机制() {
  Log("-->安卓循环加载激励广告");
  if (RewardVideoReady()) return;
  // Killing the pending retry leaves one timer however many failures arrive. Failures at 0 s and 4
  // s give a single load at 13.75 s, not two.
  激励_T.Kill();
  激励_T = engine::tween::DelayedCall(*this, kRetryDelay, [this] { LoadRewardAD(); });
  激励_T.SetRealTime();
}

void AndroidTopOnSDKRoot::全屏广告循环加载机制() {
  Log("-->安卓循环加载全屏广告");
  if (FullVideoReady()) return;
  全屏_T.Kill();
  全屏_T = engine::tween::DelayedCall(*this, kRetryDelay, [this] { LoadFullVideoAD(); });
  全屏_T.SetRealTime();
}

// Unlike the video retries this asks for no readiness first, so each failed banner load schedules
// another attempt.
void AndroidTopOnSDKRoot::横幅广告循环加载机制() {
  Log("-->横幅循环加载激励广告");
  横幅_T.Kill();
  横幅_T = engine::tween::DelayedCall(*this, kRetryDelay, [this] { LoadBannerAD(); });
  横幅_T.SetRealTime();
}

// A missing network counts as not ready. ShowRewardVideo_Arpu relies on this when it later uses
// network() without a null check, as ShowFullVideo_Arpu does with FullVideoReady.
bool AndroidTopOnSDKRoot::RewardVideoReady() const {
  sdk::AdNetwork* ads = network();
  return ads && ads->RewardedVideoReady(安卓激励视频ID);
}

bool AndroidTopOnSDKRoot::FullVideoReady() const {
  sdk::AdNetwork* ads = network();
  return ads && ads->InterstitialReady(安卓全屏视频ID);
}

bool AndroidTopOnSDKRoot::ShowRewardVideo_Arpu(std::function<void()> closed) {
  if (!RewardVideoReady() || !upArpuRewardVideoCallBack) {
    Log("==>Arpu:激励视频未加载完");
    return false;
  }
  // Armed after the readiness check, so a refused show does not keep `closed`, and before the
  // show, so the listener holds it when the network answers.
  upArpuRewardVideoCallBack->ArmReward(std::move(closed));
  Log("==>Arpu:展示激励视频");
  // The listener is handed over again with every show, as the network expects.
  network()->SetRewardListener(upArpuRewardVideoCallBack);
  network()->ShowRewardedVideo(安卓激励视频ID);
  return true;
}

bool AndroidTopOnSDKRoot::ShowFullVideo_Arpu(std::function<void()> closed) {
  if (!FullVideoReady() || !upArpuFullVideoCallBack) {
    Log("==>Arpu:全屏视频未加载完");
    return false;
  }
  // This replaces a continuation left by an earlier show that never reported a close; the older
  // one then does not run.
  upArpuFullVideoCallBack->onFullVideoClosed = std::move(closed);
  Log("==>Arpu:展示全屏视频");
  network()->ShowInterstitial(安卓全屏视频ID);
  return true;
}

void AndroidTopOnSDKRoot::ShowBannerAD() {
  sdk::AdNetwork* ads = network();
  if (!ads) return;
  glm::vec2 screen = engine().screenSize();
  int screenWidth = static_cast<int>(screen.x);
  int screenHeight = static_cast<int>(screen.y);
  // The banner takes 90% of the width, is centred and touches the bottom edge. On a 1080 x 1920
  // screen w is 972, h is 145 (145.8 cut down), x is 54 and y is 1775.
  int w = static_cast<int>(std::trunc(screenWidth * 0.9));
  int h = static_cast<int>(std::trunc(w * 0.15));
  sdk::BannerRect rect{(screenWidth - w) / 2, screenHeight - h, w, h, false};
  // The first show after a load passes the rectangle; later shows of the same banner go by
  // placement alone.
  if (hasBannerShowed) {
    Log("==>Arpu: ShowBannerAD again");
    ads->ShowBanner(安卓BannerID);
  } else {
    Log("==>Arpu: ShowBannerAD");
    hasBannerShowed = true;
    ads->ShowBanner(安卓BannerID, rect);
  }
}

void AndroidTopOnSDKRoot::HideBannerAD() {
  Log("==>Arpu: HideBannerAD");
  if (sdk::AdNetwork* ads = network()) ads->HideBanner(安卓BannerID);
}

}  // namespace game
