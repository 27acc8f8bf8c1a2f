#pragma once
// An emitter on its object: it plays for `duration` seconds (again and again when looping),
// emitting `rateOverTime` particles a second and its bursts, each living `startLifetime`
// seconds and moving at `startSpeed` along the object's forward axis (or a random direction
// within `shapeAngle` degrees of it), pulled down by `gravityModifier` times the world's gravity.
// Over its life a particle's size and colour go from the start values to the start values times
// `sizeAtEnd` and `colorAtEnd`. Emit adds particles at
// once, even when stopped; GetParticles and SetParticles read and replace the live ones. The
// particle buffer is made once for maxParticles, so a frame allocates nothing. Play, Stop and
// Clear reach the emitters below the object too unless told otherwise.
#include <cstdint>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <random>
#include <span>
#include <vector>

#include "Platform/Scene/Component.h"

namespace Velmora::Platform {

struct Particle {
  glm::vec3 position{0.0f};
  glm::vec3 velocity{0.0f};
  glm::vec4 startColor{1.0f};
  float startSize = 1.0f;
  float startLifetime = 1.0f;
  float remainingLifetime = 1.0f;
  float rotation = 0.0f;  // degrees about the view axis
  std::uint32_t randomSeed = 0;
  float Age() const { return startLifetime - remainingLifetime; }
};

struct ParticleBurst {
  float time = 0.0f;
  int count = 1;
  int cycleCount = 1;
  float repeatInterval = 0.01f;
};

enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

class ParticleSystem : public Component {
 public:
  // Metres a second squared, downwards.
  static constexpr float Gravity = 9.81f;

  ParticleSystem() = default;

  // --- Settings ---
  float duration = 5.0f;
  bool loop = true;
  bool playOnAwake = true;
  float startDelay = 0.0f;
  float startLifetime = 5.0f;
  float startSpeed = 5.0f;
  float startSize = 1.0f;
  glm::vec4 startColor{1.0f};
  // 0: straight along forward; 180: any direction.
  float shapeAngle = 0.0f;
  float gravityModifier = 0.0f;
  float sizeAtEnd = 1.0f;
  glm::vec4 colorAtEnd{1.0f};
  int maxParticles = 1000;
  float simulationSpeed = 1.0f;
  bool useUnscaledTime = false;
  bool emissionEnabled = true;
  float rateOverTime = 10.0f;
  std::vector<ParticleBurst> bursts;
  // Texture-sheet animation: a grid of frames played cycleCount times over each particle's life.
  bool textureSheetEnabled = false;
  int textureSheetTilesX = 1;
  int textureSheetTilesY = 1;
  int textureSheetCycles = 1;

  // --- Control ---
  void Play(bool withChildren = true);
  void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
  void Pause(bool withChildren = true);
  void Clear(bool withChildren = true);
  // Adds count particles now (up to maxParticles), at the emitter, with the start settings.
  void Emit(int count);
  // Advances by seconds (Update does it with the frame's delta).
  void Step(float seconds);

  // --- State ---
  bool IsPlaying() const { return playing_; }
  bool IsEmitting() const { return playing_ && emitting_; }
  bool IsPaused() const { return paused_; }
  bool IsStopped() const { return !playing_ && !paused_ && particles_.empty(); }
  // Emitting, or particles still alive (here or, with children, below).
  bool IsAlive(bool withChildren = true) const;
  int ParticleCount() const { return static_cast<int>(particles_.size()); }
  // Seconds into the current cycle of `duration`.
  float Time() const { return time_; }
  // Copies up to size live particles into the buffer; returns how many.
  int GetParticles(Particle* buffer, int size) const;
  // Replaces the live particles with the first count of the buffer (at most maxParticles).
  void SetParticles(const Particle* buffer, int count);
  // The live particles, oldest first.
  std::span<const Particle> LiveParticles() const { return particles_; }
  // What a particle shows now, by its age: its size and its colour.
  float SizeOf(const Particle& particle) const;
  glm::vec4 ColorOf(const Particle& particle) const;
  // The texture-sheet frame a particle shows now.
  int TextureSheetFrame(const Particle& particle) const;

 protected:
  void Awake() override;
  void Update() override;

 private:
  template <class F>
  void ForEach(bool withChildren, F&& f);
  void Reserve();
  void EmitBursts(float from, float to);

  NotCopied<std::vector<Particle>> particles_;
  NotCopied<std::minstd_rand, 12345u> random_;
  NotCopied<float> time_;
  NotCopied<float> delayLeft_;
  NotCopied<float> emitCarry_;
  NotCopied<bool> playing_;
  NotCopied<bool> emitting_;
  NotCopied<bool> paused_;
};

}  // namespace Velmora::Platform
