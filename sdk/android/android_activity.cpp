/*
 * Takes method calls by name with variant arguments and turns them into stored callback names,
 * icon advert state or JSON answers. Call checks the argument kinds before it reads them, so a
 * refused call changes nothing. Answers go through Answer into pending_, and Update later sends
 * them to the receiver. A callback has to be registered before the request it answers, because
 * Answer drops an answer that has no method name.
 */
#include "sdk/android/android_activity.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/debug_log.h"
#include "engine/core/engine.h"
#include "engine/scene/world.h"

namespace sdk {
namespace {

template <class... Kinds>
bool Shaped(const std::vector<AndroidActivity::Arg>& args) {
  // Checked first, so args[i++] below stays in range; the && fold runs left to right, matching
  // kinds to arguments in order. Kinds are exact: an int where a float is listed is refused.
  if (args.size() != sizeof...(Kinds)) return false;
  size_t i = 0;
  return (std::holds_alternative<Kinds>(args[i++]) && ...);
}

}  // namespace

AndroidActivity* AndroidActivity::Current() {
  engine::Engine* running = engine::Engine::CurrentOrNull();
  return running ? running->world().FindObjectOfType<AndroidActivity>() : nullptr;
}

bool AndroidActivity::Call(std::string_view method, const std::vector<Arg>& args) {
  auto refuse = [&] {
    engine::DebugLog::Log("AndroidActivity: no method " + std::string(method) +
                          " for these arguments");
    return false;
  };
  auto text = [&] { return std::get<std::string>(args[0]); };
  if (method == "setReceiver" || method == "setIconCallback" || method == "setWidthCallback" ||
      method == "setHeightCallback") {
    if (!Shaped<std::string>(args)) return refuse();
    std::string& target = method == "setReceiver"        ? receiver_
                          : method == "setIconCallback"  ? iconCallback_
                          : method == "setWidthCallback" ? widthCallback_
                                                         : heightCallback_;
    target = text();
    return true;
  }
  if (method == "getFloatWidth" || method == "getFloatHeight") {
    if (!Shaped<float>(args)) return refuse();
    bool width = method == "getFloatWidth";
    float rate = std::get<float>(args[0]);
    // The fraction is cut off: 240 at rate 0.33 is 79.2, reported as "79".
    int size = static_cast<int>(std::trunc((width ? iconBaseWidth : iconBaseHeight) * rate));
    nlohmann::ordered_json payload = {{"rate", std::to_string(rate)},
                                      {width ? "width" : "height", std::to_string(size)}};
    Answer(width ? widthCallback_ : heightCallback_, payload.dump());
    return true;
  }
  if (method == "showGifAd") {
    if (!Shaped<int, int, int, float, float, std::string, std::string, std::string>(args)) {
      return refuse();
    }
    icon_ = {std::get<int>(args[0]), std::get<int>(args[1]), std::get<float>(args[3]),
             std::get<std::string>(args[7])};
    iconShown_ = true;
    ++iconShows_;
    Answer(iconCallback_, R"({"state":"shown"})");
    return true;
  }
  if (method == "dismissAd") {
    if (!args.empty()) return refuse();
    iconShown_ = false;
    ++dismisses_;
    return true;
  }
  return refuse();
}

void AndroidActivity::Answer(const std::string& method, std::string payload) {
  if (method.empty()) {
    engine::DebugLog::Log("AndroidActivity: answer without a registered callback dropped");
    return;
  }
  pending_.push_back({method, std::move(payload)});
}

void AndroidActivity::Update() {
  if (pending_.empty()) return;
  std::vector<Pending> due;
  // Swapped out first, so a Call made by a receiver during SendMessage queues for the next Update
  // instead of growing the vector being walked.
  due.swap(pending_);
  for (const Pending& answer : due) {
    // Looked up at delivery, so a receiver registered after the request still gets the answer.
    engine::GameObject* target = receiver_.empty() ? nullptr : world().Find(receiver_);
    if (!target) {
      engine::DebugLog::Log("AndroidActivity: no receiver for " + answer.method);
      continue;
    }
    target->SendMessage(answer.method, answer.payload);
  }
}

}  // namespace sdk
