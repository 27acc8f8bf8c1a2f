#pragma once
// What an animator plays: parameters (float, int, bool, trigger) with defaults, states (a name,
// a length in seconds, looping or not, optionally a clip that moves the animator's objects, a
// float parameter that sets the state's normalised time instead of the clock and one that
// multiplies its speed), and transitions taken when all their conditions hold (from one state or
// from any state), at once or blending over a time. Shared by the animators that use it.
#include <memory>
#include <string>
#include <vector>

namespace Velmora::Platform {

class AnimationClip;

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Float;
  float defaultFloat = 0.0f;
  int defaultInt = 0;
  bool defaultBool = false;
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
  std::string parameter;
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  float threshold = 0.0f;
};

struct AnimatorState {
  std::string name;
  float length = 1.0f;
  bool loop = true;
  float speed = 1.0f;
  std::string timeParameter;  // when set, this float is the normalised time
  // What the state plays; a state with a clip lasts as long as its clip.
  std::shared_ptr<const AnimationClip> motion{};
  std::string speedParameter{};  // when set, this float multiplies the speed
};

struct AnimatorTransition {
  std::string from;  // empty: from any state (but not into the state it is in)
  std::string to;
  std::vector<AnimatorCondition> conditions;
  // When set, taken only once the source state has played this far (normalised).
  float exitTime = -1.0f;
  // Seconds over which the clip of the state left blends into the new one's.
  float duration = 0.0f;
};

class AnimatorController {
 public:
  explicit AnimatorController(std::string name) : name_(std::move(name)) {}

  const std::string& Name() const { return name_; }
  AnimatorController& AddParameter(AnimatorParameter parameter);
  // The first state added is the default one. Throws ArgumentException for a second state of a
  // name, a state without a positive length, or a speed parameter that is no float parameter.
  AnimatorController& AddState(AnimatorState state);
  AnimatorController& AddTransition(AnimatorTransition transition);

  const std::vector<AnimatorParameter>& Parameters() const { return parameters_; }
  const std::vector<AnimatorState>& States() const { return states_; }
  const std::vector<AnimatorTransition>& Transitions() const { return transitions_; }
  // -1 when missing.
  int ParameterIndex(std::string_view name) const;
  int StateIndex(std::string_view name) const;

 private:
  std::string name_;
  std::vector<AnimatorParameter> parameters_;
  std::vector<AnimatorState> states_;
  std::vector<AnimatorTransition> transitions_;
};

}  // namespace Velmora::Platform
