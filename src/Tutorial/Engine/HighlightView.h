#pragma once
// A dim layer with cut-outs: each highlight is a button over a place or a target, with its own
// hole in the dim.
#include "Platform/Gui/Button.h"
#include "Platform/Gui/ComponentRef.h"
#include "Platform/Gui/Geometry.h"
#include "Platform/Gui/RectTransform.h"
#include "Platform/Gui/Unmask.h"
#include "UI/Views/View.h"

namespace Velmora::Tutorial {

class HighlightView : public UI::View {
 public:
  // What the template wires: the holder of highlights and cut-outs, and the two templates.
  void SetParts(Platform::Gui::RectTransform* parent, Platform::Gui::Button* highlightTemplate,
                Platform::Gui::Unmask* unmaskTemplate);

  // A highlight at a fixed place under the holder; none without a template.
  Platform::Gui::Button* AddHighlight(Platform::Gui::Vector2 anchoredPosition, Platform::Gui::Vector2 size,
                                      bool pointer);
  // A highlight that follows a UI element or a scene object.
  Platform::Gui::Button* AddHighlight(Platform::Transform* target, bool pointer,
                                      Platform::Gui::Vector2 sizeDelta);

 protected:
  void ForEachRef(const Platform::RefVisitor& visit) override;

 private:
  Platform::Gui::Button* MakeHighlight(bool pointer);

  Platform::Gui::ComponentRef<Platform::Gui::RectTransform> parent_;
  Platform::Gui::ComponentRef<Platform::Gui::Button> highlightTemplate_;
  Platform::Gui::ComponentRef<Platform::Gui::Unmask> unmaskTemplate_;
};

}  // namespace Velmora::Tutorial
