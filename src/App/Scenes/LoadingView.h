#pragma once
// The loading curtain: a progress bar (a filled image, 0 to 1) and its percentage text.
#include <string>

#include "Platform/Gui/ComponentRef.h"
#include "Platform/Gui/Image.h"
#include "Platform/Gui/Text.h"
#include "UI/Views/View.h"

namespace Velmora::Platform {
class SceneWorld;
}

namespace Velmora::SceneManagement {

class LoadingView : public UI::View {
 public:
  void SetParts(Platform::Gui::Image* loadingBar, Platform::Gui::Text* loadingText);

  // Bar and text at once; 0.5 shows "50%".
  void SetLoadingProgress(float value);
  // A linear tween of the bar from `fromValue` (set now) to `toValue` over `duration` seconds.
  void SetLoadingProgress(float fromValue, float toValue, float duration);

  float Progress() const { return progress_; }
  const std::string& ProgressText() const { return progressText_; }

 protected:
  void ForEachRef(const Platform::RefVisitor& visit) override {
    View::ForEachRef(visit);
    visit(loadingBar_, loadingText_);
  }

 private:
  Platform::Gui::ComponentRef<Platform::Gui::Image> loadingBar_;
  Platform::Gui::ComponentRef<Platform::Gui::Text> loadingText_;
  float progress_ = 0;
  std::string progressText_ = "0%";
};

// The process-wide curtain on a new object that outlives every scene change: a rectangle with a
// canvas and a canvas group, hidden until shown.
LoadingView& CreateLoadingView(Platform::SceneWorld& world);

}  // namespace Velmora::SceneManagement
