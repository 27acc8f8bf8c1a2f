/*
 * Simulates one emitter's particles in world space, from birth to removal. Update passes the
 * frame's scaled or unscaled delta to Step, which first ages and moves the live particles, then
 * walks the emission clock and hands rate and burst counts to Emit. Three flags steer this:
 * playing_ lets Step run, emitting_ lets it create particles, and paused_ marks a halt that Play
 * can resume. The drawing side reads size, colour and frame through functions that work them out
 * from a particle's age.
 */
#include "Platform/Particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"

namespace Velmora::Platform {

// The body is in this source file, so calls from another one would not link. A detached system has
// no hierarchy to search and acts on itself alone.
template <class F>
void ParticleSystem::ForEach(bool withChildren, F&& f) {
  if (!withChildren || !IsAttached()) {
    f(*this);
    return;
  }
  std::vector<ParticleSystem*> systems;
  GameObject().GetComponentsInChildren(systems, true);
  for (ParticleSystem* s : systems) f(*s);
}

// Storage grows here, ahead of the additions, and never shrinks. Growing moves the particles, so a
// span taken earlier from LiveParticles is then invalid.
void ParticleSystem::Reserve() {
  if (particles_.capacity() < static_cast<size_t>(std::max(maxParticles, 0)))
    particles_.reserve(static_cast<size_t>(std::max(maxParticles, 0)));
}

void ParticleSystem::Awake() {
  Reserve();
  // Passing false leaves the systems below to their own playOnAwake.
  if (playOnAwake) Play(false);
}

void ParticleSystem::Play(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& s) {
    s.Reserve();
    // Resuming keeps the clock, the carry, the remaining delay and emitting_ as they were; only a
    // fresh start resets them.
    if (s.paused_) {
      s.paused_ = false;
      s.playing_ = true;
      return;
    }
    if (s.playing_) return;
    s.playing_ = true;
    s.emitting_ = true;
    s.time_ = 0.0f;
    s.emitCarry_ = 0.0f;
    s.delayLeft_ = s.startDelay;
  });
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
  // Clearing comes before the emptiness check, so a cleared system stops at once. A paused one
  // with particles left goes back to playing, so that they can age and die.
  ForEach(withChildren, [behavior](ParticleSystem& s) {
    s.emitting_ = false;
    s.paused_ = false;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) s.particles_.clear();
    s.playing_ = !s.particles_.empty();  // plays on until its last particle dies
  });
}

void ParticleSystem::Pause(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& s) {
    if (!s.playing_) return;
    s.playing_ = false;
    s.paused_ = true;
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& s) { s.particles_.clear(); });
}

void ParticleSystem::Emit(int count) {
  Reserve();
  // Read once per call, in world space: particles already out do not follow the object when it
  // moves. A detached system emits from the origin along +z.
  const glm::vec3 origin = IsAttached() ? GetTransform().Position() : glm::vec3(0.0f);
  const glm::quat rotation = IsAttached() ? GetTransform().Rotation() : glm::quat(1, 0, 0, 0);
  const float spread = glm::radians(std::clamp(shapeAngle, 0.0f, 180.0f));
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  // Particles over the limit are dropped, not kept for later; a count of 0 or less adds none.
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    Particle p;
    p.position = origin;
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
    if (spread > 0.0f) {
      // Evenly over the cap of the sphere within the angle of forward.
      const float cosine = 1.0f - unit(random_) * (1.0f - std::cos(spread));
      // The cosine is drawn evenly because equal steps of it cut equal areas of a sphere; at 90
      // degrees it spans 0 to 1, the forward half. The max keeps a rounding error from giving sqrt
      // a negative number.
      const float sine = std::sqrt(std::max(0.0f, 1.0f - cosine * cosine));
      const float around = unit(random_) * glm::two_pi<float>();
      direction = {sine * std::cos(around), sine * std::sin(around), cosine};
    }
    p.velocity = rotation * direction * startSpeed;
    p.startColor = startColor;
    p.startSize = startSize;
    p.startLifetime = startLifetime;
    p.remainingLifetime = startLifetime;
    p.randomSeed = static_cast<std::uint32_t>(random_());
    particles_.push_back(p);
  }
}

void ParticleSystem::EmitBursts(float from, float to) {
  for (const ParticleBurst& b : bursts)
    for (int cycle = 0; cycle < std::max(b.cycleCount, 1); ++cycle) {
      // The window leaves out its start and includes its end, so neighbouring steps share no
      // moment. With time 1, interval 0.5 and 3 cycles the burst is due at 1, 1.5 and 2; a step
      // from 1 to 1.5 fires just the second.
      const float at = b.time + static_cast<float>(cycle) * b.repeatInterval;
      // A burst at 0 fires as the cycle begins.
      if ((at > from || (at == 0.0f && from == 0.0f)) && at <= to) Emit(b.count);
    }
}

void ParticleSystem::Step(float seconds) {
  if (!playing_) return;
  float dt = seconds * simulationSpeed;
  // Age and move the live particles; the dead leave, the others keep their order.
  size_t out = 0;
  // This runs before emission, so a new particle keeps its full lifetime and its starting place
  // until the next step.
  for (Particle& p : particles_) {
    p.remainingLifetime -= dt;
    if (p.remainingLifetime <= 0.0f) continue;
    // Velocity changes before position, so this step's gravity already counts in this step's
    // movement.
    p.velocity.y -= Gravity * gravityModifier * dt;
    p.position += p.velocity * dt;
    particles_[out++] = p;
  }
  particles_.resize(out);

  if (emitting_) {
    if (delayLeft_ > 0.0f) {
      delayLeft_ -= dt;
      if (delayLeft_ > 0.0f) return;
      // Only the time left after the delay goes to emission: with 0.3 s of delay left, a 0.5 s
      // step emits for 0.2 s.
      dt = -delayLeft_;
      delayLeft_ = 0.0f;
    }
    float from = time_;
    float left = dt;
    // Walk cycle by cycle so a long step of a looping emitter misses no burst.
    while (left >= 0.0f) {
      // Cuts the step at the end of the cycle. With duration 5, a 0.5 s step from 4.8 covers 4.8
      // to 5, then 0 to 0.3 when looping.
      const float to = std::min(from + left, duration);
      if (emissionEnabled) {
        // Fractions carry over between steps: at 10 a second, a 0.25 s step gives 2.5, so 2 are
        // emitted and 0.5 stays; the next reaches 3 and emits 3.
        emitCarry_ += (to - from) * rateOverTime;
        // A little slack so float steps that sum to a whole particle emit it.
        const int whole = static_cast<int>(std::floor(emitCarry_ + 1e-4f));
        // The slack can round up, as 0.99995 to 1, and would leave the carry just below 0 without
        // the max.
        emitCarry_ = std::max(emitCarry_ - static_cast<float>(whole), 0.0f);
        Emit(whole);
        EmitBursts(from, to);
      }
      left -= to - from;
      if (to < duration) {
        time_ = to;
        break;
      }
      // The clock rests at duration and emission ends, but playing_ holds until the check at the
      // bottom finds no particle left.
      if (!loop) {
        time_ = duration;
        emitting_ = false;
        break;
      }
      from = 0.0f;
      time_ = 0.0f;
      if (left <= 0.0f) {
        EmitBursts(0.0f, 0.0f);
        break;
      }
    }
  }
  if (!emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::Update() {
  const FrameTime& t = World().Time();
  Step(static_cast<float>(useUnscaledTime ? t.unscaledDeltaTime : t.deltaTime));
}

bool ParticleSystem::IsAlive(bool withChildren) const {
  // A system waiting out its start delay counts as emitting, so it is alive before its first
  // particle.
  if (IsEmitting() || !particles_.empty()) return true;
  if (!withChildren || !IsAttached()) return false;
  std::vector<ParticleSystem*> systems;
  GameObject().GetComponentsInChildren(systems, true);
  return std::any_of(systems.begin(), systems.end(),
                     [](ParticleSystem* s) { return s->IsEmitting() || s->ParticleCount() > 0; });
}

int ParticleSystem::GetParticles(Particle* buffer, int size) const {
  const int count = std::min(size, ParticleCount());
  std::copy_n(particles_.begin(), count, buffer);
  return count;
}

void ParticleSystem::SetParticles(const Particle* buffer, int count) {
  Reserve();
  // A negative count becomes 0 and empties the system. The buffer must not point into this
  // system's own particles, since assign cannot read from the vector it is filling.
  count = std::clamp(count, 0, maxParticles);
  particles_.assign(buffer, buffer + count);
}

namespace {

// A lifetime of 0 or less gives 0, which avoids the division and shows the start values.
float LifeShare(const Particle& p) {
  return p.startLifetime > 0.0f ? std::clamp(p.Age() / p.startLifetime, 0.0f, 1.0f) : 0.0f;
}

}  // namespace

float ParticleSystem::SizeOf(const Particle& p) const {
  // With startSize 2 and sizeAtEnd 0.5, a particle halfway through its life measures 2 * 0.75 =
  // 1.5.
  return p.startSize * (1.0f + (sizeAtEnd - 1.0f) * LifeShare(p));
}

glm::vec4 ParticleSystem::ColorOf(const Particle& p) const {
  return p.startColor * (glm::vec4(1.0f) + (colorAtEnd - glm::vec4(1.0f)) * LifeShare(p));
}

int ParticleSystem::TextureSheetFrame(const Particle& p) const {
  const int frames = std::max(textureSheetTilesX, 1) * std::max(textureSheetTilesY, 1);
  if (!textureSheetEnabled || frames == 1 || p.startLifetime <= 0.0f) return 0;
  const float life = std::clamp(p.Age() / p.startLifetime, 0.0f, 1.0f);
  const int frame =
      static_cast<int>(std::floor(life * static_cast<float>(frames * std::max(textureSheetCycles, 1))));
  // A 4 by 2 sheet with 2 cycles makes 16 steps: at 0.6 of life, step 9 shows frame 1. At the very
  // end the min holds step 15, frame 7, where step 16 would wrap to frame 0.
  return std::min(frame, frames * std::max(textureSheetCycles, 1) - 1) % frames;
}

}  // namespace Velmora::Platform
