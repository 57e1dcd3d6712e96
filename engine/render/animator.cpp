/*
 * Keeps named, timed states in layers and works out on demand which one is showing. A layer stores
 * just the index of its current state and when that began; nothing advances per frame, and queries
 * go through Settle to see whether the state has run out. The first state added to a layer is its
 * default, to which finished states fall back. States come before the triggers that name them, and
 * setup calls that do not fit are logged and dropped.
 */
#include "engine/render/animator.h"

#include <string>
#include <utility>

#include "engine/core/debug_log.h"
#include "engine/core/engine.h"
#include "engine/scene/game_object.h"

namespace engine {
namespace {
// Frames that add up to a state's length end it, despite rounding in the sum.
constexpr double kTimeSlack = 1e-6;
}  // namespace

double Animator::Now() const {
  return engine().clock().time();
}

bool Animator::ValidLayer(int layer, std::string_view what) const {
  if (layer >= 0 && layer < layerCount()) return true;
  DebugLog::Log("the animator on " + gameObject().name() + " has no layer " +
                std::to_string(layer) + " for " + std::string(what));
  return false;
}

// Names are unique within a layer, so the first match is the only one; -1 means there is none.
int Animator::FindState(const Layer& layer, std::string_view stateName) const {
  for (size_t i = 0; i < layer.states.size(); ++i) {
    if (layer.states[i].name == stateName) return static_cast<int>(i);
  }
  return -1;
}

Animator::Settled Animator::Settle(const Layer& layer) const {
  Settled settled{layer.current, layer.startedAt};
  if (layer.states.empty() || layer.current == 0) return settled;
  const State& state = layer.states[layer.current];
  // The default state takes over where the finished state's pass ended.
  if (!state.loop && Now() - layer.startedAt + kTimeSlack >= state.length) {
    settled = {0, layer.startedAt + state.length};
  }
  return settled;
}

void Animator::ResetLayers() {
  const double now = Now();
  for (Layer& layer : layers_) {
    layer.current = 0;
    layer.startedAt = now;
  }
}

void Animator::AddState(std::string stateName, float length, bool loop, int layer) {
  // An index equal to the count is allowed and opens a new layer: with one layer present, 0 and 1
  // are accepted and 2 is refused.
  if (layer < 0 || layer > layerCount()) {
    DebugLog::Log("the animator on " + gameObject().name() + " takes layers in order; layer " +
                  std::to_string(layer) + " is out of turn for state " + stateName);
    return;
  }
  if (stateName.empty()) {
    DebugLog::Log("the animator on " + gameObject().name() + " needs a name for every state");
    return;
  }
  if (length < 0) {
    DebugLog::Log("the animator on " + gameObject().name() + " cannot give state " + stateName +
                  " a negative length");
    return;
  }
  // Added only after the checks above, so a refused call leaves no empty layer behind.
  if (layer == layerCount()) layers_.push_back({.states = {}, .current = 0, .startedAt = Now()});
  Layer& target = layers_[layer];
  if (FindState(target, stateName) >= 0) {
    DebugLog::Log("the animator on " + gameObject().name() + " already has a state " + stateName);
    return;
  }
  // States are only ever appended, so the indices that triggers and layers hold stay valid.
  target.states.push_back({std::move(stateName), length, loop});
}

void Animator::AddTrigger(std::string triggerName, std::string stateName, int layer) {
  if (!ValidLayer(layer, "trigger " + triggerName)) return;
  // The trigger keeps the state's index, not its name, so the state has to exist by now.
  const int state = FindState(layers_[layer], stateName);
  if (state < 0) {
    DebugLog::Log("the animator on " + gameObject().name() + " has no state " + stateName +
                  " for trigger " + triggerName);
    return;
  }
  for (const Trigger& trigger : triggers_) {
    // The same name may be wired once on each layer, which lets one trigger start states on
    // several layers.
    if (trigger.name == triggerName && trigger.layer == layer) {
      DebugLog::Log("the animator on " + gameObject().name() + " already wires trigger " +
                    triggerName + " on layer " + std::to_string(layer));
      return;
    }
  }
  triggers_.push_back({std::move(triggerName), layer, state});
}

void Animator::SetTrigger(std::string_view triggerName) {
  bool wired = false;
  // Read once, so that all layers the trigger reaches start at the same moment. A state already
  // playing starts again from its beginning.
  const double now = Now();
  for (const Trigger& trigger : triggers_) {
    if (trigger.name != triggerName) continue;
    wired = true;
    layers_[trigger.layer].current = trigger.state;
    layers_[trigger.layer].startedAt = now;
  }
  if (!wired) {
    DebugLog::Log("the animator on " + gameObject().name() + " has no trigger " +
                  std::string(triggerName));
  }
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
  if (!ValidLayer(layer, "state " + std::string(stateName))) return;
  Layer& target = layers_[layer];
  const int state = FindState(target, stateName);
  if (state < 0) {
    DebugLog::Log("the animator on " + gameObject().name() + " has no state " +
                  std::string(stateName) + " to play");
    return;
  }
  target.current = state;
  // Starting partway in is done by backdating the start: 0.25 of a 2 s state puts it 0.5 s in the
  // past. At 1 or more, a state that is neither looping nor the default has already ended by the
  // next query.
  target.startedAt = Now() - static_cast<double>(normalizedTime) * target.states[state].length;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  // Gives an empty answer without logging, unlike the calls that change a layer.
  if (layer < 0 || layer >= layerCount() || layers_[layer].states.empty()) return {};
  const Layer& target = layers_[layer];
  const Settled settled = Settle(target);
  const State& state = target.states[settled.state];
  // Not wrapped for loops: a 2 s loop 5 s after its start gives a normalized time of 2.5. A
  // default state that does not loop also runs on past 1.
  const double elapsed = Now() - settled.startedAt;
  // A state without length is over as soon as it begins.
  const float normalized = state.length > 0 ? static_cast<float>(elapsed / state.length) : 1.0f;
  return {state.name, state.length, state.loop, normalized};
}

std::string Animator::currentStateName(int layer) const {
  return GetCurrentAnimatorStateInfo(layer).name;
}

bool Animator::IsName(std::string_view stateName, int layer) const {
  return GetCurrentAnimatorStateInfo(layer).IsName(stateName);
}

float Animator::normalizedTime(int layer) const {
  return GetCurrentAnimatorStateInfo(layer).normalizedTime;
}

bool Animator::HasState(std::string_view stateName, int layer) const {
  return layer >= 0 && layer < layerCount() && FindState(layers_[layer], stateName) >= 0;
}

float Animator::StateLength(std::string_view stateName, int layer) const {
  // Checked first, so that FindState cannot return -1 as an index below.
  if (HasState(stateName, layer)) {
    return layers_[layer].states[FindState(layers_[layer], stateName)].length;
  }
  DebugLog::Log("the animator on " + gameObject().name() + " has no state " +
                std::string(stateName) + " on layer " + std::to_string(layer));
  return 0;
}

void Animator::OnEnable() {
  ResetLayers();
}

// Reset here as well, so queries made while disabled start from the default state, not from one
// cut off midway.
void Animator::OnDisable() {
  ResetLayers();
}

}  // namespace engine
