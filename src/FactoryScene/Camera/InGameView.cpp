/*
 * Runs the base view's switch first, then repeats it with a chosen camera, so without a live
 * controller the base call's result stands.
 */
#include "FactoryScene/Camera/InGameView.h"

#include "UI/Widgets/UICameraController.h"

namespace Velmora::Grillhaus {

void InGameView::SwitchCanvasCameraSetting() {
  UI::View::SwitchCanvasCameraSetting();
  if (uiCameraController_ == nullptr || uiCameraController_->IsDestroyed()) return;
  UI::View::SwitchCanvasCameraSetting(isParticleView ? uiCameraController_->GetParticleCamera()
                                                     : uiCameraController_->GetUICamera());
}

}  // namespace Velmora::Grillhaus
