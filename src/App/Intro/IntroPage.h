#pragma once
// One page of the story intro: its frames run one after another. A step is refused while the
// previous one runs; after the last frame's last step the next step raises OnIntroPageShowFinish.
#include <vector>

#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Reactive/Event.h"
#include "Platform/Scene/Component.h"

namespace Velmora::Platform {
class IScheduler;
namespace Gui {
class CanvasGroup;
}
}  // namespace Velmora::Platform

namespace Velmora::Grillhaus {

class IntroFrame;

struct IntroPageShowFinish {};
struct IntroFrameStepFinish {};

class IntroPage : public Platform::Component {
 public:
  static constexpr double FirstStepDelaySeconds = 0.3;

  void Setup(Platform::IScheduler& scheduler, Platform::Gui::CanvasGroup* pageCanvasGroup,
             std::vector<IntroFrame*> introFrames);

  virtual void GoFirstStepOfPage();
  virtual bool GoNextStep();
  virtual void Show(bool isShow);
  bool GoBack();

  int FramesIndex() const { return framesIdx_; }
  bool IsStepping() const { return isStepping_; }

  Platform::Event<const IntroPageShowFinish&> OnIntroPageShowFinish;
  Platform::Event<const IntroFrameStepFinish&> OnFrameStepFinish;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  Platform::IScheduler* scheduler_ = nullptr;
  Platform::Gui::CanvasGroup* pageCanvasGroup_ = nullptr;
  std::vector<IntroFrame*> introFrames_;
  int framesIdx_ = 0;
  bool isStepping_ = false;
  Platform::CompositeDisposable disposables_;
  Platform::CompositeDisposable showTimer_;
};

}  // namespace Velmora::Grillhaus
