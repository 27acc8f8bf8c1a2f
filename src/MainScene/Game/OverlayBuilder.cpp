/*
 * Builds the layers that lie over the main scene, each on a screen canvas with its own sorting
 * order, and the popup for selling a manager. A layer's view is made first; then its live parts go
 * into one group and the patterns for effects or popups into a separate templates object. Some
 * templates are handed to the view or its list, while others are found later by object name, so
 * the names given here and the lookup paths must agree. The sell popup is a page under a parent
 * the caller chooses and gets no layer.
 */
#include "MainScene/Game/OverlayBuilder.h"

#include <memory>

#include "MainScene/Controllers/SuccessfulPopupViewController.h"
#include "MainScene/Effects/BackwardParticleEffectViewController.h"
#include "MainScene/Effects/FrontParticleEffectViewController.h"
#include "MainScene/Popups/SellManagerPopupPanel.h"
#include "MainScene/Views/Elements/ManagerDataList.h"
#include "MainScene/Views/Elements/ManagerRowBuilder.h"
#include "Platform/Gui/Button.h"
#include "Platform/Gui/CanvasGroup.h"
#include "Platform/Gui/Image.h"
#include "Platform/Gui/RectTransform.h"
#include "Platform/Gui/Text.h"
#include "Platform/Particles/ParticleSystem.h"
#include "Platform/Particles/UIParticleRenderer.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "UI/Common/CashReceiveEffect.h"
#include "UI/Common/CurrencyCollectEffect.h"
#include "UI/Common/PriceItem.h"
#include "UI/Common/SuccessPopups.h"
#include "UI/Kit/Kit.h"
#include "UI/Tweening/TweenSettings.h"

namespace Velmora::Grillhaus::Scenes::MainScene::Views {

namespace Kit = UI::Kit;
namespace Theme = UI::Kit::Theme;
using Common::Elements::BaseSuccesfulPopup;
using Kit::Anchor;
using Kit::Ink;
using Kit::Label;
using Kit::TextStyle;
using Platform::SceneObject;
using Platform::Gui::CanvasGroup;

namespace {

// A layer over the whole screen that takes no taps of its own.
std::shared_ptr<SceneObject> MakeLayer(Platform::Scene& scene, const std::string& name, int sortingOrder) {
  auto root = scene.CreateObject(name);
  Kit::MakeScreenCanvas(*root, sortingOrder);
  root->AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
  return root;
}

// A view on a layer of its own.
template <class TView>
TView& MakeViewLayer(Platform::Scene& scene, const std::string& name, int sortingOrder,
                     Platform::TweenRunner& runner) {
  // The local pointer ends with this function, so the returned reference relies on the scene to
  // keep the object alive.
  auto root = MakeLayer(scene, name, sortingOrder);
  auto& view = root->template AddComponent<TView>();
  // Each layer gets a TweenSettings object of its own, so a change to one layer's settings does
  // not reach the others.
  view.Inject(nullptr, std::make_shared<UI::TweenSettings>(), runner);
  return view;
}

// A popup over its dim; a tap anywhere (the dim) closes it. Its content holds the core picture,
// what the caller adds, and the hint at the bottom.
template <class TPopup>
TPopup& AddPopupTemplate(SceneObject& templates, const std::string& name, const std::optional<Label>& title,
                         SceneObject*& content) {
  const Kit::PopupParts popup = Kit::AddPopupFrame(templates, name, title, Theme::ShortPage, true);
  // Handed out through the parameter because the return value is already the popup. The caller
  // adds its own parts to this object and must call AddHint last to keep the hint at the bottom.
  content = &popup.content;
  auto& core = Kit::AddIcon(popup.content, "Core", {}, Theme::IconLarge);
  auto& component = popup.root.template AddComponent<TPopup>();
  // The title text is passed on even when no label was given, because the prestige popup writes
  // its title itself.
  component.SetParts(&popup.group, popup.dimButton, &popup.title, &core);
  return component;
}

void AddHint(SceneObject& content) {
  Kit::AddSpace(content, Theme::GapMedium);
  Kit::AddLabel(content, "Hint", {"TAP_TO_CONTINUE"}, TextStyle::Small, Ink::Secondary);
}

// The shape shared by the item, boost and reward popups: a fixed title, the core picture, the
// item's name and the hint.
template <class TPopup>
TPopup& AddNamedItemPopup(SceneObject& templates, const std::string& name, const Label& title) {
  // Filled in by AddPopupTemplate, so it may be used only after that call.
  SceneObject* content = nullptr;
  auto& popup = AddPopupTemplate<TPopup>(templates, name, title, content);
  auto& item = Kit::AddValueText(*content, "Item", TextStyle::Heading);
  // Leaves room for a name that needs a second line.
  Kit::SetLines(item, 2);
  popup.SetItemText(&item);
  AddHint(*content);
  return popup;
}

Common::Elements::PrestigeSuccessfulPopup& AddPrestigePopup(SceneObject& templates) {
  SceneObject* content = nullptr;
  // Its title names the stage: the popup writes it.
  auto& popup = AddPopupTemplate<Common::Elements::PrestigeSuccessfulPopup>(
      templates, OverlayBuilder::PrestigePopup, {}, content);
  auto& rates = Kit::AddRow(*content, "Rates");
  // The row is one line of the Amount style high, the style both rates use. If their style
  // changes, this height has to change with it.
  Kit::SetSize(rates, {Theme::PopupContentWidth, Kit::LineSlot(TextStyle::Amount)});
  auto& from = Kit::AddValueText(rates, "OriginalRate", TextStyle::Amount, Ink::Secondary);
  Kit::AddIcon(rates, "Arrow", {"GameButton", "arrow_right", Kit::Shapes::Glyph::Right}, Theme::IconSmall)
      .SetColor(Theme::Text);
  auto& to = Kit::AddValueText(rates, "NewRate", TextStyle::Amount, Ink::Positive);
  // Old rate first, new rate second; swapped, the popup would show the change backwards.
  popup.SetRateTexts(&from, &to);
  auto& bonus = Kit::AddPriceItem(*content, "Bonus");
  popup.SetBonusRewardItem(&bonus);
  AddHint(*content);
  return popup;
}

}  // namespace

// Makes the layer for currency icons in flight. The list component sits on a group that fills the
// screen, and its one template lies apart from it under the templates object.
FrontParticleEffectView& OverlayBuilder::BuildFrontEffectLayer(Platform::Scene& scene,
                                                               Platform::TweenRunner& runner) {
  auto& view = MakeViewLayer<FrontParticleEffectView>(scene, "FrontParticleEffectView",
                                                      FrontEffectSortingOrder, runner);
  auto* root = &view.GameObject();
  auto& templates = Kit::AddTemplates(*root);
  auto& listObject = Kit::AddGroup(*root, "Effects", {});
  Kit::Fill(listObject);
  auto& list = listObject.AddComponent<Common::Elements::CurrencyCollectEffectList>();
  // The list copies this for every flight while all its effects are busy.
  auto& effectObject = Kit::AddGroup(templates, "CurrencyCollectEffect", {});
  auto& system = effectObject.AddComponent<Platform::ParticleSystem>();
  // A copy should neither start by itself nor repeat: one flight is one run, begun by the effect.
  system.playOnAwake = false;
  system.loop = false;
  // The icons are drawn among the UI, at the size of a small icon.
  effectObject.AddComponent<Platform::UIParticleRenderer>();
  auto& effect = effectObject.AddComponent<Common::Elements::CurrencyCollectEffect>();
  effect.baseStartSize = Theme::IconSmall;
  effect.SetParticleSystem(&system);
  // The anchor is a child of the effect object, so it belongs to what is copied and flights do not
  // share one target.
  effect.SetTargetAnchor(&effectObject.CreateChild("TargetAnchor")->GetTransform());
  list.SetTemplate(&effect);
  // The view reaches the list through this reference, so it is set here once the list has its
  // template.
  view.currencyCollectEffectList.Set(&list);
  return view;
}

// Makes the layer for the cash that rises when it is received. The view gets only the parent for
// the effects; the template is fetched separately through CashReceiveEffectTemplate.
BackwardParticleEffectView& OverlayBuilder::BuildBackwardEffectLayer(Platform::Scene& scene,
                                                                     Platform::TweenRunner& runner) {
  auto& view = MakeViewLayer<BackwardParticleEffectView>(scene, "BackwardParticleEffectView",
                                                         BackwardEffectSortingOrder, runner);
  auto* root = &view.GameObject();
  // The effects are placed from the screen's lower left corner.
  auto& parent = Kit::AddGroup(*root, "CashReceiveEffects", {});
  // Pin anchors the group and returns its transform, so the view holds the very transform that was
  // placed.
  view.cashReceiveEffectParentTransform.Set(&Kit::Pin(parent, Anchor::BottomLeft));
  parent.AddComponent<Common::Elements::CashReceiveEffectParent>();

  auto& templates = Kit::AddTemplates(*root);
  // CashReceiveEffectTemplate finds this object by its name; rename both together.
  auto& effectObject = Kit::AddGroup(templates, "CashReceiveEffect", {Theme::BadgeWidth, Theme::BadgeHeight});
  auto& effect = effectObject.AddComponent<Common::Elements::CashReceiveEffect>();
  // The coin and the amount rise from the delivery point.
  effect.isPass01 = false;
  effect.isPass02 = true;
  Common::Elements::CashReceiveEffect::Parts parts;
  parts.currencyShadow =
      &Kit::AddShape(effectObject, "Shadow", Kit::Shape::Pill, Theme::Clear, {Theme::IconSmall, Theme::Gap});
  Kit::Pin(parts.currencyShadow->GameObject(), Anchor::BottomLeft);
  parts.currencyIcon = &Kit::AddIcon(effectObject, "Coin", {}, Theme::IconSmall);
  Kit::Pin(parts.currencyIcon->GameObject(), Anchor::Left);
  // The coin starts clear, like the shadow, and has no picture yet. Both are left for the effect
  // to fill in through the parts it receives.
  parts.currencyIcon->SetColor(Theme::Clear);
  auto& amount = Kit::AddValueText(effectObject, "Amount", TextStyle::Body, Ink::Positive);
  // The inset on the left is the coin's width plus a gap. The coin is pinned to the left edge, and
  // without the inset the amount would run over it.
  Kit::Fill(amount.GameObject(), {.left = Theme::IconSmall + Theme::Gap});
  amount.SetFontStyle(Platform::Gui::Text::FontStyle::Bold);
  // Replaces the ink given when the text was made, so the colour is set in one place, the effect's
  // own field.
  amount.SetColor(effect.currencyValueTextColor);
  parts.currencyValueText = &amount;
  effect.SetParts(parts);
  return view;
}

Common::Elements::CashReceiveEffect* OverlayBuilder::CashReceiveEffectTemplate(
    const BackwardParticleEffectView& layer) {
  // The path repeats the object names used while building. A layer without such an object gives
  // null, and so does an object without the component.
  auto* object = layer.GameObject().Find("Templates/CashReceiveEffect");
  return object != nullptr ? object->GetComponent<Common::Elements::CashReceiveEffect>() : nullptr;
}

// Makes the layer for success messages, with one template for each kind of popup.
SuccessfulPopupView& OverlayBuilder::BuildSuccessfulPopupLayer(Platform::Scene& scene,
                                                               Platform::TweenRunner& runner) {
  auto& view =
      MakeViewLayer<SuccessfulPopupView>(scene, "SuccessfulPopupView", SuccessfulPopupSortingOrder, runner);
  auto* root = &view.GameObject();
  auto& popups = Kit::AddGroup(*root, "Popups", {});
  Kit::Fill(popups);
  // Shown popups belong under this group, which fills the screen, while their templates stay apart
  // under the templates object.
  view.SetPopupParent(&popups.GetTransform());
  auto& templates = Kit::AddTemplates(*root);
  AddNamedItemPopup<Common::Elements::ItemUsedSuccessfulPopup>(templates, ItemUsedPopup, {"ITEM_USED"});
  AddNamedItemPopup<Common::Elements::BoostSuccessfulPopup>(templates, BoostPopup, {"BOOST_ON"});
  AddPrestigePopup(templates);
  // This template is also set on the view itself. The three before it are not, and are reached by
  // name through PopupTemplate.
  view.rewardItemCollectSuccessfulPopup.Set(
      &AddNamedItemPopup<Common::Elements::RewardItemCollectSuccessfulPopup>(
          templates, SuccessfulPopupView::REWARD_ITEM_COLLECT_SUCCESSFUL_POPUP, {"REWARD"}));
  return view;
}

BaseSuccesfulPopup* OverlayBuilder::PopupTemplate(const SuccessfulPopupView& host,
                                                  const std::string& popupName) {
  // The name must be exactly the one the template was built with, such as PrestigePopup; an
  // unknown name gives null.
  SceneObject* object = host.GameObject().Find("Templates/" + popupName);
  return object != nullptr ? object->GetComponent<BaseSuccesfulPopup>() : nullptr;
}

// Builds the page from top to bottom: the manager's row, the hire cost, then the two ways to sell.
// It only creates and connects the parts; the row's data and the amount are left for later.
Panels::SellManagerPopupPanel& OverlayBuilder::BuildSellManagerPopup(SceneObject& parent,
                                                                     Platform::TweenRunner& runner) {
  auto& popup = Kit::AddPage<Panels::SellManagerPopupPanel>(parent, runner, "SellManagerPopup",
                                                            Label{"SELL_MANAGER"}, Theme::MediumPage);
  auto& content = Kit::Content(popup);
  // The manager's row without its buttons: its skill is not offered here.
  auto& row = Elements::AddManagerRow(content, "Manager");
  // This row type comes from the Elements namespace and has display sets; the ManagerDataListItem
  // in MainScene/Game/ManagerDataList.h is a different class without them.
  row.SwitchDisplaySet(Elements::ManagerDataListItem::DisplaySet::overview);
  popup.managerDataListItem.Set(&row);

  Kit::AddSpace(content, Theme::GapLarge);
  Kit::AddLabel(content, "HireCostLabel", {"HIRE_COST"}, TextStyle::Body, Ink::Secondary);
  popup.amountText.Set(&Kit::AddValueText(content, "Amount", TextStyle::Amount));
  Kit::AddSpace(content, Theme::GapLarge);
  auto& buttons = Kit::AddRow(content, "Buttons", Theme::GapMedium);
  // As high as the medium buttons it holds and as wide as the page's content.
  Kit::SetSize(buttons, {Theme::PageContentWidth, Theme::MediumButton.y});
  // adlessButton carries the half-price label and adButton the full-price one with an ad. Swapping
  // the two references would put each label on the other's action.
  popup.adlessButton.Set(
      &Kit::AddButton(buttons, "Sell", {"SELL_HALF"}, Kit::Tone::Positive, Theme::MediumButton));
  popup.adButton.Set(
      &Kit::AddButton(buttons, "Ad", {"SELL_FULL_AD"}, Kit::Tone::Accent, Theme::MediumButton));
  return popup;
}

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Views
