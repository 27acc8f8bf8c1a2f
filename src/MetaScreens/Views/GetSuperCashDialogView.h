#pragma once
// The get-super-cash prompt's view: how much super cash is missing, the one pack offered for it
// with its price button, and the way out.
#include "FactoryScene/Camera/InGameView.h"
#include "Platform/Gui/ComponentRef.h"
#include "Platform/Gui/Image.h"
#include "Platform/Gui/Text.h"
#include "UI/Kit/KitButton.h"

namespace Velmora::Platform {
class Scene;
class TweenRunner;
}  // namespace Velmora::Platform

namespace Velmora::Grillhaus::Scenes::Common::Elements {
class PriceItem;
}

namespace Velmora::Grillhaus::MetaScreens::Views {

class GetSuperCashDialogView : public InGameView {
 public:
  using InGameView::Inject;
  using UI::View::Inject;

  // Drawn over the meta pages and the factory screen's panels, under the purchase's dim.
  static constexpr int SortingOrder = 2600;

  Velmora::Platform::Gui::ComponentRef<Velmora::Platform::Gui::Text> titleText;
  Velmora::Platform::Gui::ComponentRef<Velmora::Platform::Gui::Text> messageText;
  // The offered pack: its picture, the super cash it grants and its price button.
  Velmora::Platform::Gui::ComponentRef<Velmora::Platform::Gui::Image> packageIcon;
  Velmora::Platform::Gui::ComponentRef<Scenes::Common::Elements::PriceItem> packageValue;
  Velmora::Platform::Gui::ComponentRef<UI::Kit::KitButton> priceButton;
  Velmora::Platform::Gui::ComponentRef<Scenes::Common::Elements::PriceItem> priceItem;
  Velmora::Platform::Gui::ComponentRef<UI::Kit::KitButton> closeButton;

 protected:
  void ForEachRef(const Velmora::Platform::RefVisitor& visit) override;
};

GetSuperCashDialogView& BuildGetSuperCashDialogView(Velmora::Platform::Scene& scene,
                                                    Velmora::Platform::TweenRunner& runner);

}  // namespace Velmora::Grillhaus::MetaScreens::Views
