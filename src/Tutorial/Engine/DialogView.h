#pragma once
// The narrator's speech balloon: a text and the button that ends the dialog.
#include <string>

#include "Platform/Gui/Button.h"
#include "Platform/Gui/ComponentRef.h"
#include "Platform/Gui/Text.h"
#include "UI/Views/View.h"

namespace Velmora::Tutorial {

class DialogView : public UI::View {
 public:
  void SetParts(Platform::Gui::Button* button, Platform::Gui::Text* text);
  Platform::Gui::Button* GetButton() const { return button_.Get(); }
  Platform::Gui::Text* GetText() const { return text_.Get(); }
  void SetText(std::string text);
  // The balloon pops up with the fade, then the narrator after it.
  void SetFigures(Platform::Transform* balloon, Platform::Transform* narrator);

 protected:
  Platform::Tween& PlayTween(bool show, bool immediate) override;
  void ForEachRef(const Platform::RefVisitor& visit) override;

 private:
  Platform::Gui::ComponentRef<Platform::Gui::Button> button_;
  Platform::Gui::ComponentRef<Platform::Gui::Text> text_;
  Platform::Gui::ComponentRef<Platform::Transform> balloonTransform_;
  Platform::Gui::ComponentRef<Platform::Transform> narratorTransform_;
};

}  // namespace Velmora::Tutorial
