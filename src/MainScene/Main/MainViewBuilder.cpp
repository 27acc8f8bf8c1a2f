#include "MainScene/Main/MainViewBuilder.h"

#include <memory>

#include "MainScene/Main/MainView.h"
#include "MainScene/Main/MainViewController.h"
#include "Platform/Gui/Button.h"
#include "Platform/Gui/CanvasGroup.h"
#include "Platform/Gui/Image.h"
#include "Platform/Gui/RectTransform.h"
#include "Platform/Gui/Text.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "UI/Common/HeaderCurrency.h"
#include "UI/Tweening/TweenSettings.h"
#include "UI/Views/ViewParts.h"

namespace Velmora::Grillhaus::Scenes::MainScene::Views {

using Common::Elements::HeaderCurrencyItem;
using Common::Elements::HeaderCurrencyList;
using Platform::SceneObject;
using Platform::Gui::Button;
using Platform::Gui::Color;
using Platform::Gui::Text;
using namespace UI::ViewParts;

namespace {

constexpr float HeaderHeight = 96.0f;
constexpr float TopBarY = -HeaderHeight - 44.0f;
constexpr Color HeaderColor{0.12f, 0.09f, 0.07f, 0.92f};
constexpr Color IconColor{1.0f, 1.0f, 1.0f, 1.0f};

HeaderCurrencyItem& AddHeaderCell(SceneObject& header, int index) {
  auto& background = AddImage(header, "Cell" + std::to_string(index),
                              {(0.5f + static_cast<float>(index)) / MainViewBuilder::HeaderCells, 0.5f},
                              {228.0f, 72.0f}, {0.0f, 0.0f}, RowColor);
  auto& cellObject = background.GameObject();
  auto& cell = cellObject.AddComponent<HeaderCurrencyItem>();
  HeaderCurrencyItem::Parts parts;
  parts.resourceBG = &background;
  parts.resourceIcon = &AddImage(cellObject, "Icon", {0.0f, 0.5f}, {44.0f, 44.0f}, {30.0f, 0.0f}, IconColor);
  parts.resourceVolumeText = &AddText(cellObject, "Amount", {0.5f, 0.5f}, {120.0f, 44.0f}, {4.0f, 6.0f}, 28);
  parts.multiplierText = &AddText(cellObject, "Multiplier", {0.5f, 0.0f}, {120.0f, 24.0f}, {4.0f, 14.0f}, 18);
  parts.boostTimeText = &AddText(cellObject, "BoostTime", {0.0f, 0.0f}, {60.0f, 22.0f}, {30.0f, 12.0f}, 16);
  cell.SetParts(parts);
  // Button 0 adds to the currency, button 1 (the icon) opens its boosts.
  auto& add = AddButton(cellObject, "Add", "+", {1.0f, 0.5f}, {40.0f, 40.0f}, {-24.0f, 0.0f});
  auto& boost = cellObject.CreateChild("Boost")->AddComponent<Button>();
  Place(boost.GameObject(), {0.0f, 0.5f}, {56.0f, 56.0f}, {30.0f, 0.0f});
  cell.SetButtons({&add, &boost});
  return cell;
}

Button& AddTopButton(SceneObject& root, const std::string& name, const std::string& label, int slot) {
  constexpr float Width = 96.0f;
  return AddButton(root, name, label, {0.0f, 1.0f}, {Width - 8.0f, 60.0f},
                   {Width * (static_cast<float>(slot) + 0.5f) + 24.0f, TopBarY});
}

}  // namespace

MainView& MainViewBuilder::Build(Platform::Scene& scene, Platform::TweenRunner& runner,
                                 const std::string& name) {
  auto root = scene.CreateObject(name);
  Stretch(*root);
  MakeScreenCanvas(*root, Controllers::MainViewController::normalSortingOrder);
  root->AddComponent<Platform::Gui::CanvasGroup>();
  auto& view = root->AddComponent<MainView>();
  view.Inject(nullptr, std::make_shared<UI::TweenSettings>(), runner);

  auto& bar = AddImage(*root, "HeaderBar", {0.5f, 1.0f}, {ReferenceResolution.x, HeaderHeight},
                       {0.0f, -HeaderHeight / 2}, HeaderColor);
  auto headerObject = bar.GameObject().CreateChild("Header");
  Stretch(*headerObject);
  auto& header = headerObject->AddComponent<HeaderCurrencyList>();
  for (int i = 0; i < HeaderCells; ++i) AddHeaderCell(*headerObject, i);
  view.headerCurrencyList.Set(&header);

  view.BackButton.Set(&AddTopButton(*root, "Back", "<", 0));
  view.eventButton.Set(&AddTopButton(*root, "Event", "Idle", 1));
  view.nonUseButton.Set(&AddTopButton(*root, "Managers", "Staff", 2));
  auto& prestigeButton = AddTopButton(*root, "Prestige", "Reset", 3);
  auto& prestige = prestigeButton.GameObject().AddComponent<PrestigeButton>();
  prestige.SetButton(&prestigeButton);
  prestige.SetStageNameText(
      &AddText(prestigeButton.GameObject(), "StageName", {0.5f, 0.0f}, {88.0f, 20.0f}, {0.0f, -10.0f}, 14));
  view.reincarnateButton.Set(&prestige);
  view.friendButton.Set(&AddTopButton(*root, "Friends", "Friends", 4));
  view.settingButton.Set(&AddTopButton(*root, "Settings", "Settings", 5));
  view.objectivesButton.Set(&AddTopButton(*root, "Objectives", "Goals", 6));
  // Only the root page has no way back.
  view.BackButton.Get()->GameObject().SetActive(false);

  // The task notice slides in from beside the screen's right edge.
  auto& notice =
      AddImage(*root, "TaskNotice", {1.0f, 1.0f}, {420.0f, 72.0f}, {960.0f, TopBarY - 84.0f}, PanelColor);
  auto* noticeRect = Platform::Gui::RectTransform::Of(notice.GameObject());
  // Its right edge on the screen's when it is in (at x 0).
  noticeRect->SetPivot({1.0f, 0.5f});
  view.TaskNoticeTransform.Set(noticeRect);
  view.TaskNoticeSymbolImage.Set(
      &AddImage(notice.GameObject(), "Symbol", {0.0f, 0.5f}, {44.0f, 44.0f}, {36.0f, 0.0f}, ButtonColor));
  auto& noticeText = AddText(notice.GameObject(), "Text", {0.5f, 0.5f}, {320.0f, 60.0f}, {30.0f, 0.0f}, 22);
  view.TaskNoticeText.Set(&noticeText);
  return view;
}

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Views
