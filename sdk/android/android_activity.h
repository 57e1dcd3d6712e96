#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace sdk {

// The desktop stand-in for the app's Android side. The game calls its methods by name; it
// answers by sending callbacks by name to the registered receiving object through
// GameObject::SendMessage, one frame later, on the main thread, as the real side would.
// Methods: "setReceiver", "setIconCallback", "setWidthCallback", "setHeightCallback" (text),
// "getFloatWidth", "getFloatHeight" (rate), "showGifAd" (x, y, 0, rate, 0.6, two colours, id),
// "dismissAd".
class AndroidActivity : public engine::Component {
 public:
  using Arg = std::variant<int, float, std::string>;

  struct IconAd {
    int x = 0;
    int y = 0;
    float rate = 0;
    std::string adId;
  };

  // The icon advert's full size in pixels; the reported size is this times the asked rate.
  int iconBaseWidth = 240;
  int iconBaseHeight = 240;

  // The activity of the running app: the first one in the loaded scenes, or null.
  static AndroidActivity* Current();

  // False (logged) for an unknown method or arguments of the wrong kinds.
  bool Call(std::string_view method, const std::vector<Arg>& args = {});

  bool iconAdShown() const { return iconShown_; }
  const IconAd& iconAd() const { return icon_; }
  int iconShowCount() const { return iconShows_; }
  int dismissCount() const { return dismisses_; }
  const std::string& receiver() const { return receiver_; }

  void Update() override;

 private:
  struct Pending {
    std::string method;
    std::string payload;
  };
  void Answer(const std::string& method, std::string payload);

  std::string receiver_;
  std::string iconCallback_;
  std::string widthCallback_;
  std::string heightCallback_;
  std::vector<Pending> pending_;
  IconAd icon_;
  bool iconShown_ = false;
  int iconShows_ = 0;
  int dismisses_ = 0;
};

}  // namespace sdk
