/*
 * Assembles the prompt's object tree in code and hands the finished parts to its view. The builder
 * creates a root with a canvas, a canvas group and the view component, then stacks message, offer
 * card and price button inside a popup frame. The view's refs are set last, once the parts they
 * point to exist. No click is subscribed here, so the caller has to connect the buttons through
 * those refs.
 */
#include "MetaScreens/Views/GetSuperCashDialogView.h"

#include <memory>

#include "Platform/Gui/CanvasGroup.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "UI/Common/PriceItem.h"
#include "UI/Kit/Kit.h"
#include "UI/Localization/LocalizedText.h"
#include "UI/Tweening/TweenSettings.h"

namespace Velmora::Grillhaus::MetaScreens::Views {

namespace Kit = Velmora::UI::Kit;
namespace Theme = Velmora::UI::Kit::Theme;

// The base class reports its refs first. A ref added to this class has to be listed here as well,
// or the visitor never sees it.
void GetSuperCashDialogView::ForEachRef(const Velmora::Platform::RefVisitor& visit) {
  InGameView::ForEachRef(visit);
  visit(titleText, messageText, packageIcon, packageValue, priceButton, priceItem, closeButton);
}

GetSuperCashDialogView& BuildGetSuperCashDialogView(Velmora::Platform::Scene& scene,
                                                    Velmora::Platform::TweenRunner& runner) {
  auto root = scene.CreateObject("GetSuperCashDialogView");
  Kit::Fill(*root);
  Kit::MakeScreenCanvas(*root, GetSuperCashDialogView::SortingOrder);
  root->AddComponent<Velmora::Platform::Gui::CanvasGroup>();
  auto& view = root->AddComponent<GetSuperCashDialogView>();
  // The first dependency stays null, and the tween settings are a new default object that no other
  // view shares.
  view.Inject(nullptr, std::make_shared<UI::TweenSettings>(), runner);

  const Kit::PopupParts popup =
      Kit::AddPopupFrame(*root, "Popup", Kit::Label{"GET_MORE_SUPER_CASH_POPUP_TITLE"}, Theme::MediumPage);
  Kit::Fill(popup.root);
  auto& message =
      Kit::AddFormattedLabel(popup.content, "Message", {"GET_MORE_SUPER_CASH_TEXT"}, Kit::TextStyle::Body);
  // The view's ref takes the plain Text, so it is fetched from the label's own object; the next
  // line relies on finding it there.
  auto* messageText = message.GameObject().GetComponent<Velmora::Platform::Gui::Text>();
  Kit::SetLines(*messageText, 3);

  // The offered pack as a row card: its picture, what it grants, its price.
  auto& offer = Kit::AddSurface(popup.content, "Offer", Kit::Surface::Row,
                                {Theme::PopupContentWidth, Theme::CellHeight})
                    .GameObject();
  auto& column = Kit::AddColumn(offer, "Column", Theme::Gap);
  Kit::AddSpace(column, Theme::Gap);
  auto& icon = Kit::AddIcon(column, "Icon", {"Shop", "", std::nullopt}, Theme::IconLarge);
  auto& value = Kit::AddPriceItem(column, "Value", Kit::TextStyle::Amount);
  const Kit::PriceButton buy = Kit::AddPriceButton(popup.content, "Buy", std::nullopt, Kit::Tone::Positive);

  auto& close = Kit::AddCloseButton(popup.card.GameObject());
  Kit::Pin(close.GameObject(), Kit::Anchor::TopRight, {Theme::Flush, Theme::Flush});

  view.titleText.Set(&popup.title);
  view.messageText.Set(messageText);
  view.packageIcon.Set(&icon);
  view.packageValue.Set(&value);
  view.priceButton.Set(&buy.button);
  view.priceItem.Set(&buy.price);
  view.closeButton.Set(&close);
  return view;
}

}  // namespace Velmora::Grillhaus::MetaScreens::Views
