/*
 * Tests AndroidActivity, whose methods are called by name with a list of typed arguments. Size
 * requests are answered by a message to another object: the receiver and the callback names have
 * to be set first, and the answer arrives when the next frame runs. The icon advert calls change
 * state that the tests read straight back.
 */
#include "sdk/android/android_activity.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/scene/world.h"

namespace sdk {
namespace {

class Receiver : public engine::Component {
 public:
  std::vector<std::string> heard;
  void Awake() override {
    for (const char* method : {"OnWidth", "OnHeight"}) {
      // Both handlers write to one list, so it also shows the order of the answers. The captured
      // name points to a string literal and stays valid after the loop.
      OnMessage(method, [this, method](const std::string& payload) {
        heard.push_back(std::string(method) + " " + payload);
      });
    }
  }
};

struct Side {
  engine::Engine engine;
  AndroidActivity& activity =
      engine.world().CreateObject("activity").AddComponent<AndroidActivity>();
  // The object's name is its address: it has to match the text passed to setReceiver.
  Receiver& receiver = engine.world().CreateObject("Receiver").AddComponent<Receiver>();
};

std::vector<AndroidActivity::Arg> Text(const char* text) {
  std::vector<AndroidActivity::Arg> args;
  // Names the type, so the literal is stored as a string and not converted to another kind of
  // argument.
  args.emplace_back(std::in_place_type<std::string>, text);
  return args;
}

std::vector<AndroidActivity::Arg> Rate(float rate) {
  std::vector<AndroidActivity::Arg> args;
  args.emplace_back(rate);
  return args;
}

TEST(AndroidActivity, AnswersSizesByNameOnTheNextFrame) {
  Side side;
  EXPECT_EQ(AndroidActivity::Current(), &side.activity);
  ASSERT_TRUE(side.activity.Call("setReceiver", Text("Receiver")));
  ASSERT_TRUE(side.activity.Call("setWidthCallback", Text("OnWidth")));
  ASSERT_TRUE(side.activity.Call("setHeightCallback", Text("OnHeight")));
  // The height answer is the rate times this base: 0.45 of 100 gives 45.
  side.activity.iconBaseHeight = 100;
  ASSERT_TRUE(side.activity.Call("getFloatWidth", Rate(0.45f)));
  ASSERT_TRUE(side.activity.Call("getFloatHeight", Rate(0.45f)));
  EXPECT_TRUE(side.receiver.heard.empty());
  side.engine.Frame(1.0 / 60);
  ASSERT_EQ(side.receiver.heard.size(), 2u);
  // The size is the payload's last member, a quoted number.
  EXPECT_EQ(side.receiver.heard[0], R"(OnWidth {"rate":"0.450000","width":"108"})");
  EXPECT_EQ(side.receiver.heard[1], R"(OnHeight {"rate":"0.450000","height":"45"})");
}

TEST(AndroidActivity, ShowsAndDismissesTheIconAdvert) {
  Side side;
  std::vector<AndroidActivity::Arg> show;
  // Arguments go by position: x and y come first, the advert id last.
  show.emplace_back(5);
  show.emplace_back(6);
  show.emplace_back(0);
  show.emplace_back(0.45f);
  show.emplace_back(0.6f);
  show.emplace_back(std::in_place_type<std::string>, "#FFFFFF");
  show.emplace_back(std::in_place_type<std::string>, "#252525");
  show.emplace_back(std::in_place_type<std::string>, "abcd1234");
  ASSERT_TRUE(side.activity.Call("showGifAd", show));
  EXPECT_TRUE(side.activity.iconAdShown());
  EXPECT_EQ(side.activity.iconAd().x, 5);
  EXPECT_EQ(side.activity.iconAd().y, 6);
  EXPECT_EQ(side.activity.iconAd().adId, "abcd1234");
  ASSERT_TRUE(side.activity.Call("dismissAd"));
  EXPECT_FALSE(side.activity.iconAdShown());
  EXPECT_EQ(side.activity.dismissCount(), 1);
}

TEST(AndroidActivity, RefusesUnknownMethodsAndWrongArguments) {
  Side side;
  // Refused in turn: an unknown name, text where a number belongs, too few arguments, and an
  // argument for a method that takes none.
  EXPECT_FALSE(side.activity.Call("vibrate"));
  EXPECT_FALSE(side.activity.Call("getFloatWidth", Text("0.45")));
  EXPECT_FALSE(side.activity.Call("showGifAd", Rate(1)));
  EXPECT_FALSE(side.activity.Call("dismissAd", Rate(1)));
  EXPECT_FALSE(side.activity.iconAdShown());
  // No receiver registered: an answer is dropped, nothing is delivered.
  side.activity.Call("setWidthCallback", Text("OnWidth"));
  side.activity.Call("getFloatWidth", Rate(0.45f));
  side.engine.Frame(1.0 / 60);
  EXPECT_TRUE(side.receiver.heard.empty());
}

}  // namespace
}  // namespace sdk
