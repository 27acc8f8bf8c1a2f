#pragma once
// A layer that takes every tap except through one hole, placed over a target when set.
#include "Platform/Gui/ComponentRef.h"
#include "Platform/Gui/RectTransform.h"
#include "UI/Views/View.h"

namespace Velmora::Tutorial {

class UnmaskRaycastView : public UI::View {
 public:
  void SetUnmaskTransform(Platform::Gui::RectTransform* hole) { unmaskTransform_.Set(hole); }
  Platform::Gui::RectTransform* UnmaskTransform() const { return unmaskTransform_.Get(); }
  // The hole takes the target's place of this moment and does not follow it.
  void SetTarget(Platform::Gui::RectTransform* target);

 protected:
  void ForEachRef(const Platform::RefVisitor& visit) override {
    UI::View::ForEachRef(visit);
    visit(unmaskTransform_);
  }

 private:
  Platform::Gui::ComponentRef<Platform::Gui::RectTransform> unmaskTransform_;
};

}  // namespace Velmora::Tutorial
