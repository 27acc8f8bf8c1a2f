#include "Tutorial/Engine/DialogView.h"

#include <utility>

namespace Velmora::Tutorial {

void DialogView::SetParts(Platform::Gui::Button* button, Platform::Gui::Text* text) {
  button_.Set(button);
  text_.Set(text);
}

void DialogView::SetText(std::string text) {
  if (auto* label = text_.Get()) label->SetText(std::move(text));
}

void DialogView::ForEachRef(const Platform::RefVisitor& visit) {
  UI::View::ForEachRef(visit);
  visit(button_, text_);
}

}  // namespace Velmora::Tutorial
