#pragma once
// Plays an animator controller on its object: parameters set by code, the current state and
// its normalised time, transitions checked each frame (a trigger is used up by the transition
// it fires, or stays set until ResetTrigger). A parameter the controller lacks is ignored with
// a warning, as is any call without a controller. With recording on, every parameter write is
// kept in Calls() for tests.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Animation/AnimatorController.h"
#include "Platform/Scene/Component.h"

namespace Velmora::Platform {

struct AnimatorStateInfo {
  std::string name;
  float normalizedTime = 0.0f;  // whole part: loops played
  float length = 0.0f;
  bool IsName(std::string_view stateName) const { return name == stateName; }
};

struct AnimatorCall {
  std::string kind;  // "SetBool", "SetFloat", "SetInteger", "SetTrigger", "ResetTrigger", "Play"
  std::string name;
  float value = 0.0f;
};

class Animator : public Component {
 public:
  Animator() = default;

  const std::shared_ptr<AnimatorController>& RuntimeAnimatorController() const { return controller_; }
  // Resets the parameters to their defaults and enters the default state.
  void SetRuntimeAnimatorController(std::shared_ptr<AnimatorController> controller);
  float Speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed; }

  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool HasParameter(std::string_view name) const;

  // Jumps to the state at a normalised time.
  void Play(std::string_view stateName, float normalizedTime = 0.0f);
  AnimatorStateInfo GetCurrentAnimatorStateInfo() const;
  // Advances by seconds (Update does it with the frame's delta) and takes the transitions due.
  void Step(float seconds);

  void SetRecording(bool recording) { recording_ = recording; }
  const std::vector<AnimatorCall>& Calls() const { return calls_; }
  void ClearCalls() { calls_.clear(); }

 protected:
  void Update() override;
  // A copy starts its controller afresh, at its parameters' defaults and its first state.
  void OnCloned(const CloneMap& map) override;

 private:
  struct Value {
    float number = 0.0f;  // float and int parameters
    bool flag = false;    // bool and trigger parameters
  };
  int Parameter(std::string_view name, AnimatorParameterType type, const char* call) const;
  void Record(const char* kind, std::string_view name, float value);
  bool Holds(const AnimatorCondition& condition) const;
  void Enter(int state, float normalizedTime);
  float NormalizedTime() const;

  std::shared_ptr<AnimatorController> controller_;
  NotCopied<std::vector<Value>> values_;
  NotCopied<std::vector<AnimatorCall>> calls_;
  NotCopied<int, -1> state_;
  NotCopied<float> normalizedTime_;
  float speed_ = 1.0f;
  bool recording_ = false;
};

}  // namespace Velmora::Platform
