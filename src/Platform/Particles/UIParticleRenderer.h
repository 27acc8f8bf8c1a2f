#pragma once
// Draws the live particles of the particle system on its object among the UI: a graphic of its
// canvas, drawn in the canvas's order. Particles live in world space; each is a square of its
// size (in the object's units, so the canvas's scale applies) turned by its rotation, showing the
// sprite of its texture-sheet frame. One texture per renderer: a frame whose sprite sits on
// another texture shows the first sprite. It never takes pointer hits.
#include <memory>
#include <vector>

#include "Platform/Graphics/Sprite.h"
#include "Platform/Gui/Graphic.h"
#include "Platform/Particles/ParticleSystem.h"

namespace Velmora::Platform {

class UIParticleRenderer : public Gui::Graphic {
 public:
  UIParticleRenderer() { SetRaycastTarget(false); }

  const std::vector<std::shared_ptr<const Sprite>>& Sprites() const { return sprites_; }
  void SetSprites(std::vector<std::shared_ptr<const Sprite>> sprites);
  const Texture* MainTexture() const override;

 protected:
  // The particles move every frame: the geometry is made again while any is alive, and once
  // more when the last one has gone.
  void LateUpdate() override;
  void OnPopulateMesh(Gui::UIMesh& mesh) override;

 private:
  const Sprite* SpriteOf(const ParticleSystem& system, const Particle& particle) const;

  std::vector<std::shared_ptr<const Sprite>> sprites_;
  NotCopied<std::vector<Particle>> scratch_;
  NotCopied<bool> drewParticles_;
};

}  // namespace Velmora::Platform
