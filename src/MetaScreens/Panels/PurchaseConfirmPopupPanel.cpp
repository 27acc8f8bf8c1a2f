/*
 * Builds and fills the page that asks a player to confirm a shop purchase, and turns a tap on its
 * button into an event. The build function makes the widgets and stores them in the panel's refs,
 * injection brings the services, and Start subscribes to the button. SetData then writes one
 * package and its cost into those widgets. It skips a widget or service that is not there, so it
 * has to run after building and injection to show everything, and again for each new package.
 */
#include "MetaScreens/Panels/PurchaseConfirmPopupPanel.h"

#include <string>
#include <utility>

#include "Economy/Shop/ShopPackageManager.h"
#include "Platform/DI/DiContainer.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Tweens/TweenRunner.h"
#include "Simulation/Numbers/NumberUtil.h"
#include "UI/Common/CommonServices.h"
#include "UI/Kit/Kit.h"
#include "UI/Localization/LocalizedText.h"

namespace Velmora::Grillhaus::MetaScreens::Panels {

namespace Kit = Velmora::UI::Kit;
namespace Theme = Velmora::UI::Kit::Theme;

void PurchaseConfirmPopupPanel::Inject(
    std::shared_ptr<Mintwell::DefaultShopPackageManager> shopPackageManager,
    std::shared_ptr<Scenes::Common::Elements::IIconProvider> iconManager,
    std::shared_ptr<Scenes::Common::Elements::ILocalizedTexts> localizationManager) {
  shopPackageManager_ = std::move(shopPackageManager);
  iconManager_ = std::move(iconManager);
  localizationManager_ = std::move(localizationManager);
}

void PurchaseConfirmPopupPanel::InjectFrom(Velmora::Platform::DiContainer& container) {
  UI::ViewPanel::InjectFrom(container);
  // The three services may be absent: the panel tests each one before using it.
  Inject(container.TryResolve<Mintwell::DefaultShopPackageManager>(),
         container.TryResolve<Scenes::Common::Elements::IIconProvider>(),
         container.TryResolve<Scenes::Common::Elements::ILocalizedTexts>());
}

void PurchaseConfirmPopupPanel::Start() {
  UI::ViewPanel::Start();
  // The lambda captures this, so the subscription goes to Disposable() to be ended with the panel.
  if (auto* button = confirmButton.Get())
    Disposable().Add(button->OnClick.Subscribe(
        [this] { confirmButtonClicked.Invoke(*this, ConfirmButtonClickedEventArgs{}); }));
}

// Each part is filled on its own, so a missing icon or text does not hold back the others. Both
// the currency and the other case are written out in full, so nothing of an earlier package's
// price stays on the page.
void PurchaseConfirmPopupPanel::SetData(const Mintwell::DefaultShopPackageData& package,
                                        const Mintwell::DefaultShopPackageCost& cost) {
  const auto& asset = package.Asset();
  // The picture is looked up by package id and needs no asset, while the description needs the
  // asset for its text key.
  if (auto* icon = packageIcon.Get(); icon != nullptr && iconManager_)
    Kit::ShowPicture(*icon, iconManager_->GetResources(package.Id(), "Shop"));
  // Without a text service the raw display name is shown, which is otherwise the key into the
  // "Shop" table.
  if (auto* text = descriptionText.Get(); text != nullptr && asset)
    text->SetText(localizationManager_ ? localizationManager_->Get(asset->DisplayName(), "Shop")
                                       : asset->DisplayName());

  const bool currency = cost.Type() == "Currency";
  if (auto* icon = paymentIcon.Get()) {
    // Switched both ways, since an earlier call may have hidden the icon.
    icon->GameObject().SetActive(currency);
    if (currency && iconManager_) Kit::ShowPicture(*icon, iconManager_->GetCashIcon(cost.Id()));
  }
  auto* text = paymentText.Get();
  if (text == nullptr) return;
  if (!currency || !shopPackageManager_) {
    text->SetText("");
    return;
  }
  // A super-manager draw's price climbs with today's draws, every other with all purchases.
  const bool daily = asset && asset->LayoutGroupId() == "SuperManagerGacha";
  const std::string amount =
      Mintwell::NumberUtil::ToFriendlyString(shopPackageManager_->GetPackageCostValue(package, cost, daily));
  // If the "BUY_FOR" text cannot be shown, the bare amount is, so the price is never lost.
  if (!Localization::ShowFormatted(*text, "BUY_FOR", {amount})) text->SetText(amount);
}

void PurchaseConfirmPopupPanel::ForEachRef(const Velmora::Platform::RefVisitor& visit) {
  UI::ViewPanel::ForEachRef(visit);
  visit(packageIcon, descriptionText, paymentText, paymentIcon, confirmButton);
}

// Makes the widgets from top to bottom: picture, description, price row, button. The pictures and
// the amount are left for SetData to choose.
PurchaseConfirmPopupPanel& BuildPurchaseConfirmPopupPanel(Velmora::Platform::SceneObject& parent,
                                                          Velmora::Platform::TweenRunner& runner) {
  auto& panel = Kit::AddPage<PurchaseConfirmPopupPanel>(parent, runner, "PurchaseConfirmPopupPanel",
                                                        Kit::Label{"CONFIRM_PURCHASE"}, Theme::ShortPage);
  auto& content = Kit::Content(panel);
  auto& box =
      Kit::AddSurface(content, "Package", Kit::Surface::IconBox, {Theme::CellWidth, Theme::CellWidth});
  auto& icon = Kit::AddIcon(box.GameObject(), "Icon", {"Shop", "", std::nullopt}, Theme::IconLarge);
  Kit::Pin(icon.GameObject(), Kit::Anchor::Center);
  auto& description = Kit::AddValueText(content, "Description", Kit::TextStyle::Heading);
  Kit::SetLines(description, 2);
  auto& payment = Kit::AddRow(content, "Payment", Theme::Gap);
  Kit::SetSize(payment, {Theme::PageContentWidth, Kit::LineSlot(Kit::TextStyle::Body)});
  auto& paymentText = Kit::AddFormattedLabel(payment, "Text", {"BUY_FOR"}, Kit::TextStyle::Body);
  auto& paymentIcon = Kit::AddIcon(payment, "Currency", {"Cashes", "", std::nullopt}, Theme::IconSmall);
  auto& confirm = Kit::AddButton(content, "Confirm", {"BUY"}, Kit::Tone::Positive, Theme::MediumButton);

  panel.packageIcon.Set(&icon);
  panel.descriptionText.Set(&description);
  // The label helper returns its own component, but SetData also writes plain strings, so the ref
  // holds the Text on the same object.
  panel.paymentText.Set(paymentText.GameObject().GetComponent<Velmora::Platform::Gui::Text>());
  panel.paymentIcon.Set(&paymentIcon);
  panel.confirmButton.Set(&confirm);
  return panel;
}

}  // namespace Velmora::Grillhaus::MetaScreens::Panels
