/*
 * Collects the parameters, states and transitions that animators play, refusing entries that do
 * not fit. The Add methods check names against what is already there, so a speed parameter must be
 * added before its state, and states and tested parameters before their transitions. Nothing is
 * removed, so an index stays valid once given.
 */
#include "Platform/Animation/AnimatorController.h"

#include "Platform/Animation/AnimationClip.h"
#include "Platform/Core/Exceptions.h"

namespace Velmora::Platform {

AnimatorController& AnimatorController::AddParameter(AnimatorParameter parameter) {
  if (ParameterIndex(parameter.name) >= 0)
    throw ArgumentException("Animator controller '" + name_ + "' already has a parameter '" + parameter.name +
                            "'");
  parameters_.push_back(std::move(parameter));
  return *this;
}

AnimatorController& AnimatorController::AddState(AnimatorState state) {
  if (StateIndex(state.name) >= 0)
    throw ArgumentException("Animator controller '" + name_ + "' already has a state '" + state.name + "'");
  // A clip of 2.5 seconds replaces whatever length was given. A clip whose last key is at 0 has no
  // length, so the given one stays.
  if (state.motion && state.motion->Length() > 0.0f) state.length = state.motion->Length();
  // Animator::Step divides by the length.
  if (state.length <= 0.0f) throw ArgumentException("State '" + state.name + "' needs a positive length");
  if (!state.speedParameter.empty()) {
    const int index = ParameterIndex(state.speedParameter);
    if (index < 0 || parameters_[static_cast<size_t>(index)].type != AnimatorParameterType::Float)
      throw ArgumentException("State '" + state.name + "' takes its speed from '" + state.speedParameter +
                              "', which is no float parameter of '" + name_ + "'");
  }
  states_.push_back(std::move(state));
  return *this;
}

AnimatorController& AnimatorController::AddTransition(AnimatorTransition transition) {
  // An empty source passes, since it stands for any state.
  if (StateIndex(transition.to) < 0 || (!transition.from.empty() && StateIndex(transition.from) < 0))
    throw ArgumentException("A transition of '" + name_ + "' names a state it does not have");
  for (const AnimatorCondition& c : transition.conditions)
    if (ParameterIndex(c.parameter) < 0)
      throw ArgumentException("A transition of '" + name_ + "' tests the unknown parameter '" + c.parameter +
                              "'");
  transitions_.push_back(std::move(transition));
  return *this;
}

// Names are unique because AddParameter refuses duplicates, so the first match is the only one.
int AnimatorController::ParameterIndex(std::string_view name) const {
  for (size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].name == name) return static_cast<int>(i);
  return -1;
}

int AnimatorController::StateIndex(std::string_view name) const {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return static_cast<int>(i);
  return -1;
}

}  // namespace Velmora::Platform
