#pragma once
// Keeps the particles of the system on its object upright while the parent turns: every frame
// the first live particles (up to the buffer's 10) get minus the parent's world z angle.
#include <vector>

#include "Platform/Particles/ParticleSystem.h"
#include "Platform/Scene/Component.h"

namespace Velmora::Platform {
class Transform;
}

namespace Velmora::Grillhaus {

class ParticleRotationFollower : public Velmora::Platform::Component {
 public:
  static constexpr int BufferSize = 10;

  ParticleRotationFollower() = default;
  // A copy finds its own target and particle system when it starts.
  ParticleRotationFollower(const ParticleRotationFollower& other) : Component(other) {}

 protected:
  void Start() override;
  void Update() override;

 private:
  Velmora::Platform::Transform* target_ = nullptr;
  Velmora::Platform::ParticleSystem* myParticleSystem_ = nullptr;
  std::vector<Velmora::Platform::Particle> all_;
};

}  // namespace Velmora::Grillhaus
