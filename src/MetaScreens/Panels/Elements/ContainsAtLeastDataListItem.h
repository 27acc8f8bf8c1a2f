#pragma once
// One line of a chest's contents in its purchase confirmation: a card picture and how many.
#include <memory>
#include <string>

#include "Platform/Graphics/Sprite.h"
#include "Platform/Gui/ComponentRef.h"
#include "Platform/Gui/Image.h"
#include "Platform/Gui/Text.h"
#include "Platform/Gui/UIBehaviour.h"

namespace Velmora::Grillhaus::MetaScreens::Panels::Elements {

class ContainsAtLeastDataListItem : public Velmora::Platform::Gui::UIBehaviour {
 public:
  // Sets the picture and the text and shows the line.
  void SetDatas(std::shared_ptr<const Velmora::Platform::Sprite> img, const std::string& numOfCard);

  Velmora::Platform::Gui::ComponentRef<Velmora::Platform::Gui::Image> cardRarityImage;
  Velmora::Platform::Gui::ComponentRef<Velmora::Platform::Gui::Text> cardNumberText;

 protected:
  void ForEachRef(const Velmora::Platform::RefVisitor& visit) override;
};

}  // namespace Velmora::Grillhaus::MetaScreens::Panels::Elements
