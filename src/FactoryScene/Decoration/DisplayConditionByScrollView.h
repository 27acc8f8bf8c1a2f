#pragma once
// Shows or hides an object by where a scroll view's content has been scrolled to: each enabled
// threshold hides it while the content's world position is past it. HandleOnOff runs only when
// the outcome changes. The back-to-start button slides in and out instead of switching.
#include <glm/vec2.hpp>
#include <string>

#include "Platform/Scene/Component.h"

namespace Velmora::Platform {
class SceneObject;
class TweenRunner;
namespace Gui {
class ScrollRect;
}
}  // namespace Velmora::Platform

class DisplayConditionByScrollView : public Velmora::Platform::Component {
 public:
  virtual void HandleOnOff(bool isShow);

  Velmora::Platform::Gui::ScrollRect* targetScrollRect = nullptr;
  bool isCurrentShow = false;
  Velmora::Platform::SceneObject* objectForHiddenOrDisplay = nullptr;
  bool hiddenIfMinX = false;
  bool hiddenIfMinY = false;
  bool hiddenIfMaxX = false;
  bool hiddenIfMaxY = false;
  glm::vec2 tarMin{0, 0};
  glm::vec2 tarMax{0, 0};

 protected:
  void Update() override;
  void ForEachRef(const Velmora::Platform::RefVisitor& visit) override;
};

class BackToLeftTopButtonDisplayConditionByScrollView : public DisplayConditionByScrollView {
 public:
  static constexpr float SlideSeconds = 0.15f;

  // Without a runner the button moves at once.
  void Inject(Velmora::Platform::TweenRunner* tweens) { tweens_ = tweens; }
  // Slides the button's world x to half its width (shown) or minus its width (hidden).
  void HandleOnOff(bool isShow) override;

 private:
  const std::string& TweenId();

  Velmora::Platform::TweenRunner* tweens_ = nullptr;
  std::string tweenId_;
};
