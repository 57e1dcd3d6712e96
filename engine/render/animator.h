#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"

namespace engine {

// What a layer plays at the moment.
struct AnimatorStateInfo {
  std::string name;
  // Seconds one pass of the state lasts.
  float length = 0;
  bool loop = false;
  // Passes played so far: 0 at the start, 1 at the end of the first pass, above 1 while a
  // looping state (or a default state that does not loop) goes on.
  float normalizedTime = 0;

  bool IsName(std::string_view stateName) const { return !name.empty() && name == stateName; }
};

// A small state machine of named, timed states per layer, on scaled time. The first state added
// to a layer is its default state. A trigger is wired to a state and moves its layer there at
// once (restarting it when it already plays); a state that does not loop goes back to the
// default state when its length has run out. Deactivating the object (or disabling the
// animator) puts every layer back in its default state, so a pooled object comes back fresh.
// Time is read from the clock rather than summed frame by frame, so a state lasts exactly its
// length whichever component set it and in whatever order the frame calls them.
class Animator : public Component {
 public:
  // Set-up, as an object template does it. Bad set-up calls log and change nothing.
  void AddState(std::string stateName, float length, bool loop = false, int layer = 0);
  void AddTrigger(std::string triggerName, std::string stateName, int layer = 0);

  // Moves every layer that wires the trigger to its state; an unknown trigger only logs.
  void SetTrigger(std::string_view triggerName);
  // Starts a state of the layer from `normalizedTime` (0 = its beginning).
  void Play(std::string_view stateName, int layer = 0, float normalizedTime = 0);

  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
  // Empty when the layer has no states.
  std::string currentStateName(int layer = 0) const;
  bool IsName(std::string_view stateName, int layer = 0) const;
  float normalizedTime(int layer = 0) const;
  // The length of a state of the layer, or 0 (with a log line) when there is no such state.
  float StateLength(std::string_view stateName, int layer = 0) const;
  bool HasState(std::string_view stateName, int layer = 0) const;
  int layerCount() const { return static_cast<int>(layers_.size()); }

  void OnEnable() override;
  void OnDisable() override;

 private:
  struct State {
    std::string name;
    float length = 0;
    bool loop = false;
  };
  struct Trigger {
    std::string name;
    int layer = 0;
    int state = 0;
  };
  struct Layer {
    std::vector<State> states;
    int current = 0;
    // Scaled time at which the current state began its first pass.
    double startedAt = 0;
  };
  // The state a layer is in now and when it began, once finished states have run out.
  struct Settled {
    int state = 0;
    double startedAt = 0;
  };

  double Now() const;
  bool ValidLayer(int layer, std::string_view what) const;
  int FindState(const Layer& layer, std::string_view stateName) const;
  Settled Settle(const Layer& layer) const;
  void ResetLayers();

  std::vector<Layer> layers_;
  std::vector<Trigger> triggers_;
};

}  // namespace engine
