/*
 * Moves a decorative object across an area, a little each frame. Start looks up the object's rect
 * and draws one speed per axis, and Update then hands the frame's time to Step. Step checks the
 * limits before it moves, so a cloud can end a frame slightly outside and is dealt with on the
 * next one.
 */
#include "MetaScreens/Views/Elements/DecoCloudMovement.h"

#include "Platform/Gui/RectTransform.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"
#include "Platform/Util/RandomUtil.h"

namespace Velmora::Grillhaus::MetaScreens::Views::Elements {

namespace {

float Between(Velmora::Platform::RandomGenerator* random, Velmora::Platform::Gui::Vector2 range) {
  const double unit =
      random != nullptr ? random->NextDouble() : static_cast<double>(Velmora::Platform::RandomUtil::value());
  // A draw of 0.25 in a range of 10 to 30 gives 10 + 0.25 * 20 = 15.
  return range.x + static_cast<float>(unit) * (range.y - range.x);
}

}  // namespace

void DecoCloudMovement::Start() {
  thisRectTransform_ = GameObject().GetComponent<Velmora::Platform::Gui::RectTransform>();
  finalSpeed.x = Between(random_, speedRange);
  finalSpeed.y = Between(random_, speedRange);
}

void DecoCloudMovement::Update() { Step(static_cast<float>(World().Time().deltaTime)); }

void DecoCloudMovement::Step(float deltaTime) {
  // The rect is null until Start has run, so an earlier step does nothing.
  if (thisRectTransform_ == nullptr) return;
  Vector2 position = thisRectTransform_->AnchoredPosition();
  if (isTransfer) {
    // The overshoot is dropped: with limits of -100 and 100, a cloud at -103 reappears at exactly
    // 100.
    if (position.x < minLimited.x) position.x = maxLimited.x;
    if (position.x > maxLimited.x) position.x = minLimited.x;
    if (position.y > maxLimited.y)
      position.y = minLimited.y;
    else if (position.y < minLimited.y)
      position.y = maxLimited.y;
  } else if (isYoyo) {
    // An axis with neither flag set stays still. Turning sets the inward direction outright
    // instead of toggling it, so a cloud still outside on the next frame keeps heading back in.
    if (isLeft || isRight) {
      if (position.x < minLimited.x) {
        isLeft = false;
        isRight = true;
      } else if (position.x > maxLimited.x) {
        isLeft = true;
        isRight = false;
      }
    }
    if (isTop || isBottom) {
      if (position.y > maxLimited.y) {
        isTop = false;
        isBottom = true;
      } else if (position.y < minLimited.y) {
        isTop = true;
        isBottom = false;
      }
    }
  }
  if (isLeft)
    position.x -= deltaTime * finalSpeed.x;
  else if (isRight)
    position.x += deltaTime * finalSpeed.x;
  if (isTop)
    position.y += deltaTime * finalSpeed.y;
  else if (isBottom)
    position.y -= deltaTime * finalSpeed.y;
  thisRectTransform_->SetAnchoredPosition(position);
}

}  // namespace Velmora::Grillhaus::MetaScreens::Views::Elements
