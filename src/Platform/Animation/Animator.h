#pragma once
// Plays an animator controller on its object: parameters set by code, the current state and
// its normalised time, transitions checked each frame (a trigger is used up by the transition
// it fires, or stays set until ResetTrigger). A parameter the controller lacks is ignored with
// a warning, as is any call without a controller. With recording on, every parameter write is
// kept in Calls() for tests.
//
// The states' clips pose the objects below the animator's own, found by path the first time it
// steps: every object and property a clip of the controller moves belongs to the animator, and
// a state whose clip leaves one alone puts it back where it stood when first found. A transition
// with a duration blends from the pose of the state left to the new one's.
#include <glm/vec4.hpp>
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

class Transform;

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
  // While a transition blends from the state left into the current one.
  bool IsInTransition() const { return blendFrom_ >= 0; }
  // Advances by seconds (Update does it with the frame's delta), takes the transitions due and
  // poses the objects the clips move.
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
  // One property of one object that the controller's clips move.
  struct Binding {
    std::weak_ptr<Transform> target;
    int property = 0;  // AnimatedProperty
    glm::vec4 rest{0.0f};
  };
  bool Holds(const AnimatorCondition& condition) const;
  void Enter(int state, float normalizedTime);
  float NormalizedTime() const;
  float StateTime(int state, float normalizedTime) const;
  float SpeedOf(int state) const;
  void Bind();
  // The pose of a state at a normalised time, from the rest pose.
  void Sample(int state, float normalizedTime, std::vector<glm::vec4>& pose) const;
  void ApplyPose();

  std::shared_ptr<AnimatorController> controller_;
  NotCopied<std::vector<Value>> values_;
  NotCopied<std::vector<AnimatorCall>> calls_;
  NotCopied<int, -1> state_;
  NotCopied<float> normalizedTime_;
  // The state a transition blends from, its own time, and how far the blend has come.
  NotCopied<int, -1> blendFrom_;
  NotCopied<float> blendFromTime_;
  NotCopied<float> blend_;
  NotCopied<float> blendDuration_;
  NotCopied<bool> bound_;
  NotCopied<std::vector<Binding>> bindings_;
  // Per state, per curve of its clip: the binding it moves.
  NotCopied<std::vector<std::vector<int>>> curveBindings_;
  NotCopied<std::vector<glm::vec4>> pose_, fromPose_;
  float speed_ = 1.0f;
  bool recording_ = false;
};

}  // namespace Velmora::Platform
