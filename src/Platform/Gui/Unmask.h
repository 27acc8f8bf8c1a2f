#pragma once
// A cut-out in the graphic of its parent object (a dim layer): that graphic draws everywhere
// but the cut-out, and pointer hits pass through the cut-out to what lies below. With a fit
// target the cut-out takes that rectangle's place on the screen each frame.
#include "Platform/Gui/ComponentRef.h"
#include "Platform/Gui/RectTransform.h"
#include "Platform/Gui/UIBehaviour.h"

namespace Velmora::Platform::Gui {

class Unmask : public UIBehaviour {
 public:
  RectTransform* FitTarget() const { return fitTarget_.Get(); }
  void SetFitTarget(RectTransform* target);
  // Moves and sizes the cut-out over the fit target now (the cut-out is unrotated at scale 1).
  void FitToTarget();

 protected:
  void LateUpdate() override;
  void ForEachRef(const RefVisitor& visit) override;

 private:
  ComponentRef<RectTransform> fitTarget_;
};

}  // namespace Velmora::Platform::Gui
