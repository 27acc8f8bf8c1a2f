#pragma once
// The base of the main scene's views: puts the view's canvas on the particle camera or on the
// UI camera of the UI camera controller.
#include "UI/Views/View.h"

namespace Velmora::UI {
class UICameraController;
}

namespace Velmora::Grillhaus {

class InGameView : public UI::View {
 public:
  void Inject(UI::UICameraController* uiCameraController) { uiCameraController_ = uiCameraController; }
  void SwitchCanvasCameraSetting() override;

  // Set when the scene is authored: effect views draw on the particle camera.
  bool isParticleView = false;

 private:
  UI::UICameraController* uiCameraController_ = nullptr;
};

}  // namespace Velmora::Grillhaus
