#include "App/Util/ParticleRotationFollower.h"

#include <algorithm>

#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"

namespace Velmora::Grillhaus {

void ParticleRotationFollower::Start() {
  target_ = GameObject().Parent() != nullptr ? &GameObject().Parent()->GetTransform() : nullptr;
  myParticleSystem_ = GetComponent<Velmora::Platform::ParticleSystem>();
}

void ParticleRotationFollower::Update() {
  if (target_ == nullptr || myParticleSystem_ == nullptr) return;
  const float angle = -target_->EulerAngles().z;
  // Writing back replaces every live particle, so the ones past the buffer are written back
  // unchanged rather than dropped.
  const int live = myParticleSystem_->ParticleCount();
  all_.resize(static_cast<size_t>(live));
  const int read = myParticleSystem_->GetParticles(all_.data(), live);
  const int turned = std::min(read, BufferSize);
  for (int i = 0; i < turned; ++i) all_[i].rotation = angle;
  myParticleSystem_->SetParticles(all_.data(), read);
}

}  // namespace Velmora::Grillhaus
