/*
 * Fills one line with a card picture and a ready-made count text, and switches on the line and
 * both parts, so a hidden line shows again once it gets data.
 */
#include "MetaScreens/Panels/Elements/ContainsAtLeastDataListItem.h"

#include <utility>

#include "Platform/Scene/SceneObject.h"
#include "UI/Kit/Kit.h"

namespace Velmora::Grillhaus::MetaScreens::Panels::Elements {

void ContainsAtLeastDataListItem::SetDatas(std::shared_ptr<const Velmora::Platform::Sprite> img,
                                           const std::string& numOfCard) {
  GameObject().SetActive(true);
  // Picture and text are handled apart: when one isn't bound, the other is still filled and shown.
  if (auto* image = cardRarityImage.Get()) {
    UI::Kit::ShowPicture(*image, std::move(img));
    image->GameObject().SetActive(true);
  }
  if (auto* text = cardNumberText.Get()) {
    text->SetText(numOfCard);
    text->GameObject().SetActive(true);
  }
}

void ContainsAtLeastDataListItem::ForEachRef(const Velmora::Platform::RefVisitor& visit) {
  UIBehaviour::ForEachRef(visit);
  visit(cardRarityImage, cardNumberText);
}

}  // namespace Velmora::Grillhaus::MetaScreens::Panels::Elements
