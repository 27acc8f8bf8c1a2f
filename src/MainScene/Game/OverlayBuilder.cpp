#include "MainScene/Game/OverlayBuilder.h"

#include <memory>

#include "MainScene/Effects/BackwardParticleEffectViewController.h"
#include "MainScene/Effects/FrontParticleEffectViewController.h"
#include "MainScene/Game/ManagerDataList.h"
#include "MainScene/Panels/SuccessfulPopupViewController.h"
#include "MainScene/Popups/SellManagerPopupPanel.h"
#include "Platform/Gui/Button.h"
#include "Platform/Gui/CanvasGroup.h"
#include "Platform/Gui/Image.h"
#include "Platform/Gui/RectTransform.h"
#include "Platform/Gui/Text.h"
#include "Platform/Particles/ParticleSystem.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "UI/Common/CashReceiveEffect.h"
#include "UI/Common/CurrencyCollectEffect.h"
#include "UI/Common/PriceItem.h"
#include "UI/Common/SuccessPopups.h"
#include "UI/Tweening/TweenSettings.h"
#include "UI/Views/ViewParts.h"

namespace Velmora::Grillhaus::Scenes::MainScene::Views {

using Common::Elements::BaseSuccesfulPopup;
using Platform::SceneObject;
using Platform::Gui::CanvasGroup;
using Platform::Gui::Color;
using Platform::Gui::Image;
using Platform::Gui::Text;
using namespace UI::ViewParts;

namespace {

constexpr Color DimColor{0.0f, 0.0f, 0.0f, 0.6f};

// A layer over the whole screen that takes no taps of its own.
std::shared_ptr<SceneObject> MakeLayer(Platform::Scene& scene, const std::string& name, int sortingOrder) {
  auto root = scene.CreateObject(name);
  Stretch(*root);
  MakeScreenCanvas(*root, sortingOrder);
  root->AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
  return root;
}

// A view on a layer of its own.
template <class TView>
TView& MakeViewLayer(Platform::Scene& scene, const std::string& name, int sortingOrder,
                     Platform::TweenRunner& runner) {
  auto root = MakeLayer(scene, name, sortingOrder);
  auto& view = root->template AddComponent<TView>();
  view.Inject(nullptr, std::make_shared<UI::TweenSettings>(), runner);
  return view;
}

// Made inactive so their copies start active wherever they are placed.
std::shared_ptr<SceneObject> MakeTemplates(SceneObject& root) {
  auto templates = root.CreateChild("Templates");
  Stretch(*templates);
  templates->SetActive(false);
  return templates;
}

void Untappable(Platform::Gui::Graphic& graphic) { graphic.SetRaycastTarget(false); }

// A full-screen popup: a dim area that closes it on a tap and a box in the middle with the title
// and the core picture. Returns the box.
template <class TPopup>
TPopup& AddPopupTemplate(SceneObject& templates, const std::string& name, const std::string& title,
                         SceneObject*& box) {
  auto object = templates.CreateChild(name);
  Stretch(*object);
  auto& group = object->AddComponent<CanvasGroup>();
  auto& dim = AddImage(*object, "Dim", {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f}, DimColor);
  Stretch(dim.GameObject());
  auto& dimButton = dim.GameObject().AddComponent<Platform::Gui::Button>();
  dimButton.SetTargetGraphic(&dim);
  auto& boxImage = AddImage(*object, "Box", {0.5f, 0.5f}, {560.0f, 520.0f}, {0.0f, 0.0f}, PanelColor);
  box = &boxImage.GameObject();
  // The box lets taps through to the dim area: a tap anywhere closes the popup.
  Untappable(boxImage);
  auto& titleText = AddText(*box, "Title", {0.5f, 1.0f}, {520.0f, 60.0f}, {0.0f, -50.0f}, 34);
  titleText.SetText(title);
  auto& core = AddImage(*box, "Core", {0.5f, 0.6f}, {140.0f, 140.0f}, {0.0f, 0.0f}, ButtonColor);
  Untappable(core);
  auto& hint = AddText(*box, "Hint", {0.5f, 0.0f}, {520.0f, 40.0f}, {0.0f, 36.0f}, 22);
  hint.SetText("Tap to continue");
  for (Text* text : {&titleText, &hint}) Untappable(*text);
  auto& popup = object->template AddComponent<TPopup>();
  popup.SetParts(&group, &dimButton, &titleText, &core);
  return popup;
}

template <class TPopup>
TPopup& AddNamedItemPopup(SceneObject& templates, const std::string& name, const std::string& title) {
  SceneObject* box = nullptr;
  auto& popup = AddPopupTemplate<TPopup>(templates, name, title, box);
  auto& item = AddText(*box, "Item", {0.5f, 0.3f}, {520.0f, 60.0f}, {0.0f, 0.0f}, 30);
  Untappable(item);
  popup.SetItemText(&item);
  return popup;
}

Common::Elements::PrestigeSuccessfulPopup& AddPrestigePopup(SceneObject& templates) {
  SceneObject* box = nullptr;
  auto& popup = AddPopupTemplate<Common::Elements::PrestigeSuccessfulPopup>(
      templates, OverlayBuilder::PrestigePopup, "", box);
  auto& from = AddText(*box, "OriginalRate", {0.3f, 0.35f}, {200.0f, 50.0f}, {0.0f, 0.0f}, 30);
  auto& to = AddText(*box, "NewRate", {0.7f, 0.35f}, {200.0f, 50.0f}, {0.0f, 0.0f}, 30);
  popup.SetRateTexts(&from, &to);
  auto& bonus = AddImage(*box, "Bonus", {0.5f, 0.2f}, {300.0f, 50.0f}, {0.0f, 0.0f}, RowColor);
  auto& item = bonus.GameObject().AddComponent<Common::Elements::PriceItem>();
  auto& icon = AddImage(bonus.GameObject(), "Icon", {0.0f, 0.5f}, {40.0f, 40.0f}, {30.0f, 0.0f}, ButtonColor);
  auto& value = AddText(bonus.GameObject(), "Value", {0.5f, 0.5f}, {200.0f, 44.0f}, {20.0f, 0.0f}, 26);
  item.SetIcon(&icon);
  item.SetText(&value);
  for (Platform::Gui::Graphic* graphic :
       {static_cast<Platform::Gui::Graphic*>(&from), static_cast<Platform::Gui::Graphic*>(&to),
        static_cast<Platform::Gui::Graphic*>(&bonus), static_cast<Platform::Gui::Graphic*>(&icon),
        static_cast<Platform::Gui::Graphic*>(&value)})
    Untappable(*graphic);
  return popup;
}

}  // namespace

FrontParticleEffectView& OverlayBuilder::BuildFrontEffectLayer(Platform::Scene& scene,
                                                               Platform::TweenRunner& runner) {
  auto& view = MakeViewLayer<FrontParticleEffectView>(scene, "FrontParticleEffectView",
                                                      FrontEffectSortingOrder, runner);
  auto* root = &view.GameObject();
  auto templates = MakeTemplates(*root);
  auto listObject = root->CreateChild("Effects");
  Stretch(*listObject);
  auto& list = listObject->AddComponent<Common::Elements::CurrencyCollectEffectList>();
  // The list copies this for every flight while all its effects are busy.
  auto effectObject = templates->CreateChild("CurrencyCollectEffect");
  Place(*effectObject, {0.5f, 0.5f}, {10.0f, 10.0f}, {0.0f, 0.0f});
  auto& system = effectObject->AddComponent<Platform::ParticleSystem>();
  system.playOnAwake = false;
  system.loop = false;
  auto& effect = effectObject->AddComponent<Common::Elements::CurrencyCollectEffect>();
  effect.SetParticleSystem(&system);
  effect.SetTargetAnchor(&effectObject->CreateChild("TargetAnchor")->GetTransform());
  list.SetTemplate(&effect);
  view.currencyCollectEffectList.Set(&list);
  return view;
}

BackwardParticleEffectView& OverlayBuilder::BuildBackwardEffectLayer(Platform::Scene& scene,
                                                                     Platform::TweenRunner& runner) {
  auto& view = MakeViewLayer<BackwardParticleEffectView>(scene, "BackwardParticleEffectView",
                                                         BackwardEffectSortingOrder, runner);
  auto* root = &view.GameObject();
  auto parent = root->CreateChild("CashReceiveEffects");
  view.cashReceiveEffectParentTransform.Set(&Place(*parent, {0.0f, 0.0f}, {10.0f, 10.0f}, {0.0f, 0.0f}));
  parent->AddComponent<Common::Elements::CashReceiveEffectParent>();

  auto templates = root->CreateChild("Templates");
  templates->SetActive(false);
  auto effectObject = templates->CreateChild("CashReceiveEffect");
  Place(*effectObject, {0.5f, 0.5f}, {160.0f, 60.0f}, {0.0f, 0.0f});
  auto& effect = effectObject->AddComponent<Common::Elements::CashReceiveEffect>();
  // The coin and the amount rise from the delivery point.
  effect.isPass01 = false;
  effect.isPass02 = true;
  Common::Elements::CashReceiveEffect::Parts parts;
  parts.currencyShadow =
      &AddImage(*effectObject, "Shadow", {0.5f, 0.5f}, {40.0f, 14.0f}, {0.0f, -30.0f}, Color{0, 0, 0, 0.0f});
  parts.currencyIcon =
      &AddImage(*effectObject, "Coin", {0.5f, 0.5f}, {44.0f, 44.0f}, {-40.0f, 0.0f}, Color{1, 1, 1, 0.0f});
  auto& amount = AddText(*effectObject, "Amount", {0.5f, 0.5f}, {110.0f, 44.0f}, {30.0f, 0.0f}, 28);
  amount.SetColor(effect.currencyValueTextColor);
  parts.currencyValueText = &amount;
  effect.SetParts(parts);
  return view;
}

Common::Elements::CashReceiveEffect* OverlayBuilder::CashReceiveEffectTemplate(
    const BackwardParticleEffectView& layer) {
  auto* object = layer.GameObject().Find("Templates/CashReceiveEffect");
  return object != nullptr ? object->GetComponent<Common::Elements::CashReceiveEffect>() : nullptr;
}

SuccessfulPopupView& OverlayBuilder::BuildSuccessfulPopupLayer(Platform::Scene& scene,
                                                               Platform::TweenRunner& runner) {
  auto& view =
      MakeViewLayer<SuccessfulPopupView>(scene, "SuccessfulPopupView", SuccessfulPopupSortingOrder, runner);
  auto* root = &view.GameObject();
  auto popups = root->CreateChild("Popups");
  Stretch(*popups);
  view.SetPopupParent(&popups->GetTransform());
  auto templates = MakeTemplates(*root);
  AddNamedItemPopup<Common::Elements::ItemUsedSuccessfulPopup>(*templates, ItemUsedPopup, "Item used");
  AddNamedItemPopup<Common::Elements::BoostSuccessfulPopup>(*templates, BoostPopup, "Boost on");
  AddPrestigePopup(*templates);
  return view;
}

BaseSuccesfulPopup* OverlayBuilder::PopupTemplate(const SuccessfulPopupView& host,
                                                  const std::string& popupName) {
  SceneObject* object = host.GameObject().Find("Templates/" + popupName);
  return object != nullptr ? object->GetComponent<BaseSuccesfulPopup>() : nullptr;
}

void OverlayBuilder::AddSellButton(ManagerDataListItem& row) {
  row.SetSellButton(
      &AddButton(row.GameObject(), "Sell", "Sell", {0.0f, 0.5f}, {84.0f, 60.0f}, {48.0f, 0.0f}));
}

Panels::SellManagerPopupPanel& OverlayBuilder::BuildSellManagerPopup(SceneObject& parent,
                                                                     Platform::TweenRunner& runner) {
  auto object = parent.CreateChild("SellManagerPopup");
  Stretch(*object);
  auto& group = object->AddComponent<CanvasGroup>();
  group.SetAlpha(0.0f);
  group.SetInteractable(false);
  group.SetBlocksRaycasts(false);
  // The dim area keeps taps off the manager panel while the popup is up.
  Stretch(AddImage(*object, "Dim", {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f}, DimColor).GameObject());
  auto& boxImage = AddImage(*object, "Box", {0.5f, 0.5f}, {560.0f, 460.0f}, {0.0f, 0.0f}, PanelColor);
  auto& box = boxImage.GameObject();
  auto& popup = object->AddComponent<Panels::SellManagerPopupPanel>();
  popup.UI::ViewPanel::Inject(nullptr, runner);
  popup.SetCanvasGroup(&group);
  popup.SetThePanel(Platform::Gui::RectTransform::Of(box));
  auto& title = AddText(box, "Title", {0.5f, 1.0f}, {520.0f, 60.0f}, {0.0f, -50.0f}, 34);
  title.SetText("Sell manager");
  popup.SetTitle(&title);
  popup.SetCloseButton(&AddButton(box, "Close", "X", {1.0f, 1.0f}, {64.0f, 64.0f}, {-40.0f, -40.0f}));

  // The manager's row: name and level only, its skill is not offered here.
  auto& rowImage = AddImage(box, "Manager", {0.5f, 0.7f}, {500.0f, 80.0f}, {0.0f, 0.0f}, RowColor);
  auto& row = rowImage.GameObject().AddComponent<ManagerDataListItem>();
  row.SetNameText(&AddText(rowImage.GameObject(), "Name", {0.35f, 0.5f}, {300.0f, 60.0f}, {0.0f, 0.0f}, 24));
  row.SetLevelText(&AddText(rowImage.GameObject(), "Level", {0.8f, 0.5f}, {120.0f, 60.0f}, {0.0f, 0.0f}, 22));
  popup.managerDataListItem.Set(&row);

  auto& hireCost = AddText(box, "HireCostLabel", {0.5f, 0.5f}, {520.0f, 40.0f}, {0.0f, 0.0f}, 22);
  hireCost.SetText("Hire cost");
  popup.amountText.Set(&AddText(box, "Amount", {0.5f, 0.42f}, {520.0f, 50.0f}, {0.0f, 0.0f}, 32));
  popup.adlessButton.Set(
      &AddButton(box, "Sell", "Sell for half", {0.28f, 0.0f}, {230.0f, 90.0f}, {0.0f, 80.0f}));
  popup.adButton.Set(&AddButton(box, "Ad", "Ad: full price", {0.72f, 0.0f}, {230.0f, 90.0f}, {0.0f, 80.0f}));
  return popup;
}

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Views
