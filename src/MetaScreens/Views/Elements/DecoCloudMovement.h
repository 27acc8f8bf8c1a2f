#pragma once
// A cloud drifting over the map: at a speed drawn when it starts, within an area of anchored
// positions that it wraps around (transfer) or bounces off (yoyo).
#include "Platform/Gui/Geometry.h"
#include "Platform/Gui/UIBehaviour.h"
#include "UI/Kit/Theme.h"

namespace Velmora::Platform {
class RandomGenerator;
}

namespace Velmora::Platform::Gui {
class RectTransform;
}

namespace Velmora::Grillhaus::MetaScreens::Views::Elements {

class DecoCloudMovement : public Velmora::Platform::Gui::UIBehaviour {
 public:
  using Vector2 = Velmora::Platform::Gui::Vector2;

  // Where the start draws its speed; the process-wide generator when none is given.
  void SetRandom(Velmora::Platform::RandomGenerator* random) { random_ = random; }

  // The direction on each axis; left wins over right and top over bottom.
  bool isLeft = false;
  bool isRight = false;
  bool isTop = false;
  bool isBottom = false;
  Vector2 minLimited{};
  Vector2 maxLimited{};
  // Leaving the area, reappear on its other side.
  bool isTransfer = false;
  // Leaving the area, turn back.
  bool isYoyo = false;
  // The bounds of the speed drawn on each axis, units per second.
  Vector2 speedRange = Velmora::UI::Kit::Theme::CloudSpeed;
  Vector2 finalSpeed{};

  // One frame's move of `deltaTime` seconds.
  void Step(float deltaTime);

 protected:
  void Start() override;
  void Update() override;

 private:
  Velmora::Platform::Gui::RectTransform* thisRectTransform_ = nullptr;
  Velmora::Platform::RandomGenerator* random_ = nullptr;
};

}  // namespace Velmora::Grillhaus::MetaScreens::Views::Elements
