#include "Platform/Animation/Animator.h"

#include <cmath>

#include "Platform/Core/Log.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"

namespace Velmora::Platform {

void Animator::OnCloned(const CloneMap& /*map*/) { SetRuntimeAnimatorController(controller_); }

void Animator::SetRuntimeAnimatorController(std::shared_ptr<AnimatorController> controller) {
  controller_ = std::move(controller);
  values_.clear();
  state_ = -1;
  normalizedTime_ = 0.0f;
  if (!controller_) return;
  for (const AnimatorParameter& p : controller_->Parameters())
    values_.push_back(
        {p.type == AnimatorParameterType::Int ? static_cast<float>(p.defaultInt) : p.defaultFloat,
         p.defaultBool});
  if (!controller_->States().empty()) Enter(0, 0.0f);
}

int Animator::Parameter(std::string_view name, AnimatorParameterType type, const char* call) const {
  const int index = controller_ ? controller_->ParameterIndex(name) : -1;
  if (index < 0 || controller_->Parameters()[static_cast<size_t>(index)].type != type) {
    Log::Warning(std::string(call) + ": animator of '" + (IsAttached() ? Name() : std::string()) +
                 "' has no such parameter '" + std::string(name) + "'");
    return -1;
  }
  return index;
}

void Animator::Record(const char* kind, std::string_view name, float value) {
  if (recording_) calls_.push_back({kind, std::string(name), value});
}

void Animator::SetBool(std::string_view name, bool value) {
  Record("SetBool", name, value ? 1.0f : 0.0f);
  if (int i = Parameter(name, AnimatorParameterType::Bool, "SetBool"); i >= 0)
    values_[static_cast<size_t>(i)].flag = value;
}

bool Animator::GetBool(std::string_view name) const {
  const int i = Parameter(name, AnimatorParameterType::Bool, "GetBool");
  return i >= 0 && values_[static_cast<size_t>(i)].flag;
}

void Animator::SetFloat(std::string_view name, float value) {
  Record("SetFloat", name, value);
  if (int i = Parameter(name, AnimatorParameterType::Float, "SetFloat"); i >= 0)
    values_[static_cast<size_t>(i)].number = value;
}

float Animator::GetFloat(std::string_view name) const {
  const int i = Parameter(name, AnimatorParameterType::Float, "GetFloat");
  return i >= 0 ? values_[static_cast<size_t>(i)].number : 0.0f;
}

void Animator::SetInteger(std::string_view name, int value) {
  Record("SetInteger", name, static_cast<float>(value));
  if (int i = Parameter(name, AnimatorParameterType::Int, "SetInteger"); i >= 0)
    values_[static_cast<size_t>(i)].number = static_cast<float>(value);
}

int Animator::GetInteger(std::string_view name) const {
  const int i = Parameter(name, AnimatorParameterType::Int, "GetInteger");
  return i >= 0 ? static_cast<int>(values_[static_cast<size_t>(i)].number) : 0;
}

void Animator::SetTrigger(std::string_view name) {
  Record("SetTrigger", name, 1.0f);
  if (int i = Parameter(name, AnimatorParameterType::Trigger, "SetTrigger"); i >= 0)
    values_[static_cast<size_t>(i)].flag = true;
}

void Animator::ResetTrigger(std::string_view name) {
  Record("ResetTrigger", name, 0.0f);
  if (int i = Parameter(name, AnimatorParameterType::Trigger, "ResetTrigger"); i >= 0)
    values_[static_cast<size_t>(i)].flag = false;
}

bool Animator::HasParameter(std::string_view name) const {
  return controller_ && controller_->ParameterIndex(name) >= 0;
}

void Animator::Enter(int state, float normalizedTime) {
  state_ = state;
  normalizedTime_ = normalizedTime;
}

void Animator::Play(std::string_view stateName, float normalizedTime) {
  Record("Play", stateName, normalizedTime);
  const int state = controller_ ? controller_->StateIndex(stateName) : -1;
  if (state < 0) {
    Log::Warning("Play: animator of '" + (IsAttached() ? Name() : std::string()) + "' has no state '" +
                 std::string(stateName) + "'");
    return;
  }
  Enter(state, normalizedTime);
}

float Animator::NormalizedTime() const {
  const AnimatorState& s = controller_->States()[static_cast<size_t>(state_)];
  if (!s.timeParameter.empty()) {
    const int i = controller_->ParameterIndex(s.timeParameter);
    if (i >= 0) return values_[static_cast<size_t>(i)].number;
  }
  return normalizedTime_;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo() const {
  if (state_ < 0) return {};
  const AnimatorState& s = controller_->States()[static_cast<size_t>(state_)];
  return {s.name, NormalizedTime(), s.length};
}

bool Animator::Holds(const AnimatorCondition& c) const {
  const int i = controller_->ParameterIndex(c.parameter);
  const Value& v = values_[static_cast<size_t>(i)];
  const AnimatorParameterType type = controller_->Parameters()[static_cast<size_t>(i)].type;
  const bool isFlag = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
  switch (c.mode) {
    case AnimatorConditionMode::If:
      return isFlag ? v.flag : v.number != 0.0f;
    case AnimatorConditionMode::IfNot:
      return isFlag ? !v.flag : v.number == 0.0f;
    case AnimatorConditionMode::Greater:
      return v.number > c.threshold;
    case AnimatorConditionMode::Less:
      return v.number < c.threshold;
    case AnimatorConditionMode::Equals:
      return v.number == c.threshold;
    case AnimatorConditionMode::NotEqual:
      return v.number != c.threshold;
  }
  return false;
}

void Animator::Step(float seconds) {
  if (!controller_ || state_ < 0) return;
  const AnimatorState& s = controller_->States()[static_cast<size_t>(state_)];
  if (s.timeParameter.empty()) {
    normalizedTime_ += seconds * speed_ * s.speed / s.length;
    if (!s.loop) normalizedTime_ = std::min<float>(normalizedTime_, 1.0f);
  }
  const float played = NormalizedTime();
  for (const AnimatorTransition& t : controller_->Transitions()) {
    const int to = controller_->StateIndex(t.to);
    if (t.from.empty() ? to == state_ : controller_->StateIndex(t.from) != state_) continue;
    if (t.exitTime >= 0.0f && played < t.exitTime) continue;
    bool holds = true;
    for (const AnimatorCondition& c : t.conditions) holds = holds && Holds(c);
    if (!holds) continue;
    // The triggers that opened the transition are used up by it.
    for (const AnimatorCondition& c : t.conditions) {
      const int i = controller_->ParameterIndex(c.parameter);
      if (controller_->Parameters()[static_cast<size_t>(i)].type == AnimatorParameterType::Trigger)
        values_[static_cast<size_t>(i)].flag = false;
    }
    Enter(to, 0.0f);
    break;  // one transition per step
  }
}

void Animator::Update() { Step(static_cast<float>(World().Time().deltaTime)); }

}  // namespace Velmora::Platform
