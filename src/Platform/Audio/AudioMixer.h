#pragma once
// A mixer: groups that sources play into, exposed parameters in decibels, and snapshots (a
// value for each exposed parameter). TransitionTo moves the parameters from where they are to
// a snapshot's values, linearly in dB over the given seconds, as the mixer is stepped. A value
// set by SetFloat holds against snapshots until ClearFloat.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Velmora::Platform {

class AudioMixer;

class AudioMixerGroup {
 public:
  AudioMixerGroup(AudioMixer& mixer, std::string name) : mixer_(&mixer), name_(std::move(name)) {}
  const std::string& Name() const { return name_; }
  AudioMixer& Mixer() const { return *mixer_; }

 private:
  AudioMixer* mixer_;
  std::string name_;
};

class AudioMixerSnapshot {
 public:
  AudioMixerSnapshot(AudioMixer& mixer, std::string name) : mixer_(&mixer), name_(std::move(name)) {}
  const std::string& Name() const { return name_; }
  void SetValue(const std::string& parameter, float decibels) { values_[parameter] = decibels; }
  const std::map<std::string, float, std::less<>>& Values() const { return values_; }
  void TransitionTo(float seconds);

 private:
  AudioMixer* mixer_;
  std::string name_;
  std::map<std::string, float, std::less<>> values_;
};

class AudioMixer {
 public:
  explicit AudioMixer(std::string name);
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  const std::string& Name() const { return name_; }
  AudioMixerGroup& AddGroup(std::string name);
  AudioMixerGroup* FindGroup(std::string_view name) const;
  void ExposeParameter(std::string name, float decibels);
  AudioMixerSnapshot& AddSnapshot(std::string name);
  AudioMixerSnapshot* FindSnapshot(std::string_view name) const;

  // False for a parameter that is not exposed.
  bool SetFloat(std::string_view name, float decibels);
  bool GetFloat(std::string_view name, float& decibels) const;
  bool ClearFloat(std::string_view name);

  // Blends the snapshots by weight (normalised) as the target of one transition.
  void TransitionToSnapshots(const std::vector<AudioMixerSnapshot*>& snapshots,
                             const std::vector<float>& weights, float seconds);
  void Step(float seconds);
  // The snapshot of the last transition; none before one.
  const AudioMixerSnapshot* CurrentSnapshot() const { return current_; }

  static float LinearToDecibels(float linear);
  static float DecibelsToLinear(float decibels);

 private:
  struct Parameter {
    float value = 0.0f;  // what the snapshots drive
    float from = 0.0f;   // at the start of the running transition
    float target = 0.0f;
    bool overridden = false;
    float overrideValue = 0.0f;
  };
  Parameter* Find(std::string_view name);

  std::string name_;
  std::vector<std::unique_ptr<AudioMixerGroup>> groups_;
  std::vector<std::unique_ptr<AudioMixerSnapshot>> snapshots_;
  std::map<std::string, Parameter, std::less<>> parameters_;
  const AudioMixerSnapshot* current_ = nullptr;
  float transitionLength_ = 0.0f;
  float transitionTime_ = 0.0f;
};

}  // namespace Velmora::Platform
