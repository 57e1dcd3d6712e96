/*
 * Logs each banner event from the network and passes on three of them: a load, a failed load and a
 * close run their hook when one is set. The unit id is ignored, so the listener cannot tell two
 * placements apart.
 */
#include "game/ads/banner_ad_call_back.h"

#include "game/ads/ad_event_log.h"

namespace game {
namespace {

constexpr AdEventLog Log{",unitId:banner"};
constexpr auto Run = AdEventLog::Run;

}  // namespace

void BannerADCallBack::onBannerAdLoaded(const std::string&) {
  Log("onBannerLoaded");
  Run(onBannerLoaded);
}

void BannerADCallBack::onBannerAdLoadFail(const std::string&, const std::string& code,
                                          const std::string& message) {
  Log("onBannerFailed", code, message);
  Run(onBannerLoadFail);
}

void BannerADCallBack::onBannerAdImpress(const std::string&) {
  Log("onBannerShow");
}
void BannerADCallBack::onBannerAdClick(const std::string&) {
  Log("onBannerClick");
}

void BannerADCallBack::onBannerAdClose(const std::string&) {
  Log("onBannerClose");
  Run(onBannerClose);
}

void BannerADCallBack::onBannerAdAutoRefresh(const std::string&) {
  Log("onBannerAutoRefresh");
}

// A failed refresh is logged and goes no further, so it does not start the load retry.
void BannerADCallBack::onBannerAdAutoRefreshFail(const std::string&, const std::string& code,
                                                 const std::string& message) {
  Log("onBannerAutoRefreshFail", code, message);
}

}  // namespace game
