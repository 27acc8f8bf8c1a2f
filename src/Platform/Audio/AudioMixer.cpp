/*
 * Keeps a mixer's decibel parameters moving between levels. A transition records a start and a
 * target for each parameter, and Step moves the driven value between them by elapsed time. An
 * override is stored beside the driven value, so transitions keep running beneath it and GetFloat
 * picks which of the two to report. Groups and snapshots are held through unique_ptr, so
 * references and pointers handed out stay valid as more are added.
 */
#include "Platform/Audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "Platform/Core/Exceptions.h"

namespace Velmora::Platform {

void AudioMixerSnapshot::TransitionTo(float seconds) {
  mixer_->TransitionToSnapshots({this}, {1.0f}, seconds);
}

AudioMixer::AudioMixer(std::string name) : name_(std::move(name)) {}

AudioMixerGroup& AudioMixer::AddGroup(std::string name) {
  groups_.push_back(std::make_unique<AudioMixerGroup>(*this, std::move(name)));
  return *groups_.back();
}

AudioMixerGroup* AudioMixer::FindGroup(std::string_view name) const {
  for (const auto& g : groups_)
    if (g->Name() == name) return g.get();
  return nullptr;
}

// Exposing a name again replaces its whole entry, override included; with from and target equal, a
// running transition leaves the new level where it is.
void AudioMixer::ExposeParameter(std::string name, float decibels) {
  Parameter p;
  p.value = p.from = p.target = decibels;
  parameters_[std::move(name)] = p;
}

AudioMixerSnapshot& AudioMixer::AddSnapshot(std::string name) {
  snapshots_.push_back(std::make_unique<AudioMixerSnapshot>(*this, std::move(name)));
  return *snapshots_.back();
}

AudioMixerSnapshot* AudioMixer::FindSnapshot(std::string_view name) const {
  for (const auto& s : snapshots_)
    if (s->Name() == name) return s.get();
  return nullptr;
}

AudioMixer::Parameter* AudioMixer::Find(std::string_view name) {
  auto found = parameters_.find(name);
  return found == parameters_.end() ? nullptr : &found->second;
}

bool AudioMixer::SetFloat(std::string_view name, float decibels) {
  Parameter* p = Find(name);
  if (p == nullptr) return false;
  p->overridden = true;
  p->overrideValue = decibels;
  return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& decibels) const {
  auto found = parameters_.find(name);
  if (found == parameters_.end()) return false;
  decibels = found->second.overridden ? found->second.overrideValue : found->second.value;
  return true;
}

bool AudioMixer::ClearFloat(std::string_view name) {
  Parameter* p = Find(name);
  if (p == nullptr) return false;
  p->overridden = false;
  return true;
}

void AudioMixer::TransitionToSnapshots(const std::vector<AudioMixerSnapshot*>& snapshots,
                                       const std::vector<float>& weights, float seconds) {
  if (snapshots.size() != weights.size() || snapshots.empty())
    throw ArgumentException("Mixer '" + name_ + "' needs one weight per snapshot");
  float total = 0.0f;
  // Negative weights count as zero. If the total is zero, no snapshot contributes and every target
  // is the current value.
  for (float w : weights) total += std::max(w, 0.0f);
  for (auto& [name, p] : parameters_) {
    float blended = 0.0f, used = 0.0f;
    for (size_t i = 0; i < snapshots.size(); ++i) {
      auto found = snapshots[i]->Values().find(name);
      if (found == snapshots[i]->Values().end() || total <= 0.0f) continue;
      // Weights 1 and 3 become 0.25 and 0.75. If only the second snapshot sets the parameter, to
      // -20, and it now stands at -8, blended is -15 and the unused 0.25 keeps -2 of the current
      // value, for a target of -17.
      const float w = std::max(weights[i], 0.0f) / total;
      blended += found->second * w;
      used += w;
    }
    // Starting from the driven value lets a transition interrupt another without a jump.
    p.from = p.value;
    // A parameter no snapshot sets keeps its value.
    p.target = used > 0.0f ? blended + p.value * (1.0f - used) : p.value;
  }
  current_ = snapshots.front();
  transitionLength_ = std::max(seconds, 0.0f);
  transitionTime_ = 0.0f;
  // With a zero length Step takes t as 1, so the targets apply at once instead of at the next
  // step.
  if (transitionLength_ == 0.0f) Step(0.0f);
}

void AudioMixer::Step(float seconds) {
  if (transitionTime_ >= transitionLength_ && transitionLength_ > 0.0f) return;
  transitionTime_ += seconds;
  // Two seconds from 0 to -20 dB give t = 0.25 and -5 dB after half a second; the cap stops a long
  // step from overshooting.
  const float t = transitionLength_ <= 0.0f ? 1.0f : std::min(transitionTime_ / transitionLength_, 1.0f);
  for (auto& [name, p] : parameters_) p.value = p.from + (p.target - p.from) * t;
}

float AudioMixer::LinearToDecibels(float linear) {
  // The curve itself reaches -80 at 0.0001, so the floor joins it without a step and keeps zero
  // and negatives out of log10.
  return linear <= 0.0001f ? -80.0f : 20.0f * std::log10(linear);
}

float AudioMixer::DecibelsToLinear(float decibels) {
  return decibels <= -80.0f ? 0.0f : std::pow(10.0f, decibels / 20.0f);
}

}  // namespace Velmora::Platform
