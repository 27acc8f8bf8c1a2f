/*
 * Runs the controller's states as a machine and writes the resulting pose to transforms. Setters
 * change only values_, which runs parallel to the controller's parameters; Step then advances the
 * clocks, takes at most one transition and applies the pose. The first pose after a controller is
 * set binds the clips' curves to transforms, and later steps reuse those bindings. An index of -1
 * in state_ or blendFrom_ means there is none.
 */
#include "Platform/Animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "Platform/Animation/AnimationClip.h"
#include "Platform/Core/Log.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"
#include "Platform/Scene/Transform.h"

namespace Velmora::Platform {

// Setting the same controller again drops the state and the bindings, so the next step looks up
// transforms below this copy. The setter takes its argument by value, which lets controller_ be
// passed to it and moved back.
void Animator::OnCloned(const CloneMap& /*map*/) { SetRuntimeAnimatorController(controller_); }

void Animator::SetRuntimeAnimatorController(std::shared_ptr<AnimatorController> controller) {
  controller_ = std::move(controller);
  values_.clear();
  state_ = -1;
  normalizedTime_ = 0.0f;
  blendFrom_ = -1;
  bound_ = false;
  bindings_.clear();
  curveBindings_.clear();
  if (!controller_) return;
  // One entry per parameter, in the controller's order, so a parameter's index also finds its
  // value. Ints are kept as floats, and a trigger with a true defaultBool starts out set.
  for (const AnimatorParameter& p : controller_->Parameters())
    values_.push_back(
        {p.type == AnimatorParameterType::Int ? static_cast<float>(p.defaultInt) : p.defaultFloat,
         p.defaultBool});
  if (!controller_->States().empty()) Enter(0, 0.0f);
}

// A parameter of another type counts as missing: SetFloat on an int parameter warns and changes
// nothing.
int Animator::Parameter(std::string_view name, AnimatorParameterType type, const char* call) const {
  const int index = controller_ ? controller_->ParameterIndex(name) : -1;
  if (index < 0 || controller_->Parameters()[static_cast<size_t>(index)].type != type) {
    Log::Warning(std::string(call) + ": animator of '" + (IsAttached() ? Name() : std::string()) +
                 "' has no such parameter '" + std::string(name) + "'");
    return -1;
  }
  return index;
}

// Callers record before they look the name up, so calls that are then ignored are listed too.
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

// Ends any running blend, so a caller that wants one must set the blend fields after this call.
void Animator::Enter(int state, float normalizedTime) {
  state_ = state;
  normalizedTime_ = normalizedTime;
  blendFrom_ = -1;
}

// Cuts to the state without a blend, and restarts it if it is already current. The objects take
// the new pose at the next Step.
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

// Needs a current state. A time parameter the controller lacks falls back to the clock, as
// AddState does not check that name.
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
  // The index is valid because AddTransition refuses conditions on unknown parameters.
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

// The factors multiply: an animator speed of 2, a state speed of 1.5 and a parameter at 0.5 give
// 1.5. Zero in any of them stops the state's clock.
float Animator::SpeedOf(int state) const {
  const AnimatorState& s = controller_->States()[static_cast<size_t>(state)];
  float speed = speed_ * s.speed;
  if (!s.speedParameter.empty())
    speed *= values_[static_cast<size_t>(controller_->ParameterIndex(s.speedParameter))].number;
  return speed;
}

void Animator::Step(float seconds) {
  if (!controller_ || state_ < 0) return;
  const AnimatorState& s = controller_->States()[static_cast<size_t>(state_)];
  if (s.timeParameter.empty()) {
    // Half a second at speed 1 in a state 2 seconds long adds 0.25. The length is above zero
    // because AddState insists on it. A looping state is not wrapped here, so the whole part keeps
    // counting loops.
    normalizedTime_ += seconds * SpeedOf(state_) / s.length;
    if (!s.loop) normalizedTime_ = std::min<float>(normalizedTime_, 1.0f);
  }
  if (blendFrom_ >= 0) {
    const AnimatorState& from = controller_->States()[static_cast<size_t>(blendFrom_)];
    blendFromTime_ += seconds * SpeedOf(blendFrom_) / from.length;
    if (!from.loop) blendFromTime_ = std::min<float>(blendFromTime_, 1.0f);
    // The blend runs on plain seconds, whatever the states' speeds: 0.1 s of a 0.4 s blend adds
    // 0.25. blendFrom_ is set only with a duration above zero, so the division holds.
    blend_ += seconds / blendDuration_;
    if (blend_ >= 1.0f) blendFrom_ = -1;
  }
  // Read after the clock has moved, so exit times see this step's progress, and before Enter
  // resets it.
  const float played = NormalizedTime();
  for (const AnimatorTransition& t : controller_->Transitions()) {
    const int to = controller_->StateIndex(t.to);
    // Transitions are tried in the order they were added, and the first that passes wins. One from
    // any state is skipped when its target is already current; otherwise it would restart that
    // state on each step while its conditions hold.
    if (t.from.empty() ? to == state_ : controller_->StateIndex(t.from) != state_) continue;
    // A negative exit time means no wait. The time is compared with its loops included, so an exit
    // time of 0.75 also passes at 1.2.
    if (t.exitTime >= 0.0f && played < t.exitTime) continue;
    bool holds = true;
    for (const AnimatorCondition& c : t.conditions) holds = holds && Holds(c);
    // A trigger stays set when another condition fails, so it can still open the transition in a
    // later step.
    if (!holds) continue;
    // The triggers that opened the transition are used up by it.
    for (const AnimatorCondition& c : t.conditions) {
      const int i = controller_->ParameterIndex(c.parameter);
      if (controller_->Parameters()[static_cast<size_t>(i)].type == AnimatorParameterType::Trigger)
        values_[static_cast<size_t>(i)].flag = false;
    }
    // The state left and its time are saved first because Enter overwrites them, and the blend is
    // set up afterwards because Enter clears it.
    const int left = state_;
    const float leftAt = played;
    Enter(to, 0.0f);
    if (t.duration > 0.0f) {
      blendFrom_ = left;
      blendFromTime_ = leftAt;
      blend_ = 0.0f;
      blendDuration_ = t.duration;
    }
    break;  // one transition per step
  }
  ApplyPose();
}

// Seconds into the clip. At 2.25 a looping state of 4 seconds gives 1 second, while one that does
// not loop stays at its end, 4 seconds.
float Animator::StateTime(int state, float normalizedTime) const {
  const AnimatorState& s = controller_->States()[static_cast<size_t>(state)];
  const float share =
      s.loop ? normalizedTime - std::floor(normalizedTime) : std::clamp(normalizedTime, 0.0f, 1.0f);
  return share * s.length;
}

// Gives each distinct pair of path and property one binding, shared by the states whose clips move
// it. It runs before any pose of this controller is written, so rest holds the values the objects
// had until then.
void Animator::Bind() {
  bound_ = true;
  bindings_.clear();
  curveBindings_.clear();
  if (!IsAttached()) return;
  std::map<std::pair<std::string, int>, int> found;
  for (const AnimatorState& state : controller_->States()) {
    // Added before the clip check, so the outer index matches the state's index even for states
    // without a clip.
    std::vector<int>& slots = curveBindings_.emplace_back();
    if (!state.motion) continue;
    for (const AnimationCurve& curve : state.motion->Curves()) {
      const auto key = std::make_pair(curve.path, static_cast<int>(curve.property));
      auto at = found.find(key);
      if (at == found.end()) {
        Transform* target = curve.path.empty() ? &GetTransform() : GetTransform().Find(curve.path);
        if (target == nullptr) {
          Log::Warning("The animator of '" + Name() + "' finds no '" + curve.path + "' for the clip '" +
                       state.motion->Name() + "'");
          // Remembering the miss limits the warning to one per path and property. The -1 slot
          // keeps the list aligned with the clip's curves.
          found.emplace(key, -1);
          slots.push_back(-1);
          continue;
        }
        Binding binding;
        binding.target = std::static_pointer_cast<Transform>(target->shared_from_this());
        binding.property = key.second;
        switch (curve.property) {
          case AnimatedProperty::Position:
            binding.rest = glm::vec4(target->LocalPosition(), 0.0f);
            break;
          case AnimatedProperty::Rotation: {
            const glm::quat q = target->LocalRotation();
            binding.rest = {q.x, q.y, q.z, q.w};
            break;
          }
          case AnimatedProperty::Scale:
            binding.rest = glm::vec4(target->LocalScale(), 0.0f);
            break;
        }
        at = found.emplace(key, static_cast<int>(bindings_.size())).first;
        bindings_.push_back(std::move(binding));
      }
      slots.push_back(at->second);
    }
  }
}

// Starting from the rest values puts back what another state's clip moved and this one leaves
// alone. slots[c] names the pose entry that curve c writes.
void Animator::Sample(int state, float normalizedTime, std::vector<glm::vec4>& pose) const {
  pose.resize(bindings_.size());
  for (size_t i = 0; i < bindings_.size(); ++i) pose[i] = bindings_[i].rest;
  const AnimatorState& s = controller_->States()[static_cast<size_t>(state)];
  if (!s.motion) return;
  const float time = StateTime(state, normalizedTime);
  const auto& curves = s.motion->Curves();
  const auto& slots = curveBindings_[static_cast<size_t>(state)];
  for (size_t c = 0; c < curves.size(); ++c) {
    if (slots[c] < 0) continue;
    glm::vec4& value = pose[static_cast<size_t>(slots[c])];
    if (curves[c].property == AnimatedProperty::Rotation) {
      const glm::quat q = curves[c].SampleRotation(time);
      value = {q.x, q.y, q.z, q.w};
    } else {
      value = glm::vec4(curves[c].SampleVector(time), 0.0f);
    }
  }
}

// The pose is computed in full before anything is written. During a blend both states are sampled
// and mixed by w: a position going from x 0 to x 4 stands at 1 when w is 0.25.
void Animator::ApplyPose() {
  if (!bound_) Bind();
  if (bindings_.empty()) return;
  Sample(state_, NormalizedTime(), pose_);
  if (blendFrom_ >= 0) {
    Sample(blendFrom_, blendFromTime_, fromPose_);
    const float w = std::clamp<float>(blend_, 0.0f, 1.0f);
    for (size_t i = 0; i < pose_.size(); ++i) {
      if (bindings_[i].property == static_cast<int>(AnimatedProperty::Rotation)) {
        const glm::vec4& a = fromPose_[i];
        const glm::vec4& b = pose_[i];
        // Poses store quaternions as x, y, z, w, but the glm constructor takes w first.
        const glm::quat q = glm::slerp(glm::quat(a.w, a.x, a.y, a.z), glm::quat(b.w, b.x, b.y, b.z), w);
        pose_[i] = {q.x, q.y, q.z, q.w};
      } else {
        pose_[i] = fromPose_[i] + (pose_[i] - fromPose_[i]) * w;
      }
    }
  }
  for (size_t i = 0; i < bindings_.size(); ++i) {
    // Bindings hold weak pointers, so an object destroyed since binding is skipped and the rest
    // still move.
    const auto target = bindings_[i].target.lock();
    if (!target || target->IsDestroyed()) continue;
    const glm::vec4& v = pose_[i];
    switch (static_cast<AnimatedProperty>(bindings_[i].property)) {
      case AnimatedProperty::Position:
        // Writing only on a difference spares the transform a setter call while the pose stands
        // still.
        if (target->LocalPosition() != glm::vec3(v)) target->SetLocalPosition(glm::vec3(v));
        break;
      case AnimatedProperty::Rotation: {
        const glm::quat q(v.w, v.x, v.y, v.z);
        if (target->LocalRotation() != q) target->SetLocalRotation(q);
        break;
      }
      case AnimatedProperty::Scale:
        if (target->LocalScale() != glm::vec3(v)) target->SetLocalScale(glm::vec3(v));
        break;
    }
  }
}

void Animator::Update() { Step(static_cast<float>(World().Time().deltaTime)); }

}  // namespace Velmora::Platform
