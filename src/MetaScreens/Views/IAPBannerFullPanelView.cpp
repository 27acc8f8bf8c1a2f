/*
 * Builds the banner as a page frame under its own canvas: an art box with picture, sticker and
 * cash icon, then the timer pill, the item list and the price button. The finished parts go into
 * the view's refs at the end, and ForEachRef reports those same refs to a visitor. The builder
 * neither reads a package nor subscribes a click, so both are left to whoever holds the view.
 */
#include "MetaScreens/Views/IAPBannerFullPanelView.h"

#include <memory>

#include "Platform/Gui/CanvasGroup.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "UI/Common/PriceItem.h"
#include "UI/Kit/Kit.h"
#include "UI/Tweening/TweenSettings.h"

namespace Velmora::Grillhaus::MetaScreens::Views {

namespace Kit = Velmora::UI::Kit;
namespace Theme = Velmora::UI::Kit::Theme;
using Velmora::Platform::Gui::RectTransform;

// Has to name the same refs that the header declares; one left out would not reach the visitor.
void IAPBannerFullPanelView::ForEachRef(const Velmora::Platform::RefVisitor& visit) {
  UI::View::ForEachRef(visit);
  visit(closeButton, bannerImage, titleText, timerTransform, bannerTimerText, stickerTransform,
        stickerValueText, instantCashTransform, iapPackageItemList, purchaseButton, iapPackageCostItem);
}

namespace {

// Makes the row the item list takes as its template: picture, description and quantity from left
// to right.
Elements::IAPPackageItemListItem& AddItemTemplate(Kit::SceneObject& templates) {
  auto& row =
      Kit::AddRow(templates, "Item", Theme::GapMedium, Velmora::Platform::Gui::TextAnchor::MiddleLeft);
  Kit::SetSize(row, {Theme::PageContentWidth, Theme::IconMedium});
  auto& image = Kit::AddIcon(row, "Icon", {"Shop", "", std::nullopt}, Theme::IconMedium);
  auto& text = Kit::AddValueText(row, "Text", Kit::TextStyle::Body);
  auto& quantity = Kit::AddValueText(row, "Quantity", Kit::TextStyle::Amount);
  // The item component sits on the row object itself, so that a row carries the refs to its own
  // parts.
  auto& item = row.AddComponent<Elements::IAPPackageItemListItem>();
  item.itemImage.Set(&image);
  item.itemDescriptionText.Set(&text);
  item.itemQuantity.Set(&quantity);
  return item;
}

}  // namespace

IAPBannerFullPanelView& BuildIAPBannerFullPanelView(Velmora::Platform::Scene& scene,
                                                    Velmora::Platform::TweenRunner& runner) {
  auto root = scene.CreateObject("IAPBannerFullPanelView");
  Kit::Fill(*root);
  Kit::MakeScreenCanvas(*root, IAPBannerFullPanelView::SortingOrder);
  root->AddComponent<Velmora::Platform::Gui::CanvasGroup>();
  auto& view = root->AddComponent<IAPBannerFullPanelView>();
  view.Inject(nullptr, std::make_shared<UI::TweenSettings>(), runner);

  // The title is the package's name, which the controller writes.
  const Kit::PageParts page = Kit::AddPageFrame(*root, "Banner", std::nullopt, Theme::TallPage);
  // The view's own fade shows and hides the whole banner.
  page.group.SetAlpha(1.0f);
  // The page frame has a canvas group besides the root's. It is left open to input, since a closed
  // inner group would keep the buttons dead however the outer one is set.
  page.group.SetInteractable(true);
  page.group.SetBlocksRaycasts(true);
  auto& art = Kit::AddSurface(page.content, "Art", Kit::Surface::IconBox,
                              {Theme::PageContentWidth, Theme::CellHeight});
  auto& image = Kit::AddIcon(art.GameObject(), "Image", {"Shop", "", std::nullopt}, Theme::CellWidth);
  Kit::Pin(image.GameObject(), Kit::Anchor::Center);
  auto& sticker = Kit::AddSurface(art.GameObject(), "Sticker", Kit::Surface::Badge,
                                  {Theme::BadgeWidth, Theme::BadgeWidth});
  Kit::Pin(sticker.GameObject(), Kit::Anchor::TopRight, {Theme::Gap, Theme::Gap});
  auto& stickerText =
      Kit::AddValueText(sticker.GameObject(), "Value", Kit::TextStyle::Small, Kit::Ink::Light);
  Kit::SetLines(stickerText, 2);
  Kit::Fill(stickerText.GameObject());
  // This picture is fixed at build time. The view gets its transform alone, enough to show, hide
  // or move it.
  auto& instant =
      Kit::AddIcon(art.GameObject(), "InstantCash", {"Cashes", "cash1", std::nullopt}, Theme::IconMedium);
  Kit::Pin(instant.GameObject(), Kit::Anchor::BottomLeft, {Theme::Gap, Theme::Gap});

  auto& timer = Kit::AddSurface(page.content, "Timer", Kit::Surface::PillDark, Theme::StagePill);
  auto& timerText = Kit::AddValueText(timer.GameObject(), "Time", Kit::TextStyle::Body, Kit::Ink::Light);
  Kit::Fill(timerText.GameObject());
  // The countdown component shares the text's object, and the view keeps the countdown rather than
  // the text, so the time is set through it.
  auto& countdown = timerText.GameObject().AddComponent<Elements::FactoryCountDownText>();

  auto& items = Kit::AddColumn(page.content, "Items", Theme::Gap);
  Kit::SetSize(items, {Theme::PageContentWidth, Theme::RowHeight + Theme::RowHeight});
  Kit::Stretches(items);
  auto& list = items.AddComponent<Elements::IAPPackageItemList>();
  // The template row hangs under a separate templates object, apart from the rows the list
  // displays.
  list.SetTemplate(&AddItemTemplate(Kit::AddTemplates(*root)));

  const Kit::PriceButton buy = Kit::AddPriceButton(page.content, "Buy", std::nullopt, Kit::Tone::Positive);

  view.closeButton.Set(&page.close);
  view.bannerImage.Set(&image);
  view.titleText.Set(&page.title);
  // Timer and sticker are handed over as whole surfaces, so hiding one takes its background and
  // text along.
  view.timerTransform.Set(RectTransform::Of(timer.GameObject()));
  view.bannerTimerText.Set(&countdown);
  view.stickerTransform.Set(RectTransform::Of(sticker.GameObject()));
  view.stickerValueText.Set(&stickerText);
  view.instantCashTransform.Set(RectTransform::Of(instant.GameObject()));
  view.iapPackageItemList.Set(&list);
  view.purchaseButton.Set(&buy.button);
  view.iapPackageCostItem.Set(&buy.price);
  return view;
}

}  // namespace Velmora::Grillhaus::MetaScreens::Views
