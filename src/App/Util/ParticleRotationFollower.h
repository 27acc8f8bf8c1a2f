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

 protected:
  void Start() override;
  void Update() override;

 private:
  // A copy finds its own target and particle system when it starts.
  Velmora::Platform::NotCopied<Velmora::Platform::Transform*> target_;
  Velmora::Platform::NotCopied<Velmora::Platform::ParticleSystem*> myParticleSystem_;
  Velmora::Platform::NotCopied<std::vector<Velmora::Platform::Particle>> all_;
};

}  // namespace Velmora::Grillhaus
