#include "MetaScreens/Views/MapView.h"

#include <memory>

#include "Platform/Gui/CanvasGroup.h"
#include "Platform/Gui/Image.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "UI/Common/PriceItem.h"
#include "UI/Kit/Kit.h"
#include "UI/Tweening/TweenSettings.h"

namespace Velmora::Grillhaus::MetaScreens::Views {

namespace Kit = Velmora::UI::Kit;
namespace Theme = Velmora::UI::Kit::Theme;
using Scenes::Common::Elements::CostPair;
using Velmora::Platform::Gui::Text;

void MapStageButton::SetParts(Kit::KitButton* button, Scenes::Common::Elements::PriceItem* price, Text* enter,
                              Text* open, Text* locked) {
  button_.Set(button);
  price_.Set(price);
  enter_.Set(enter);
  open_.Set(open);
  locked_.Set(locked);
}

void MapStageButton::SetData(const MapStageItemData& data) {
  data_ = data;
  const bool buyable = data.openable;
  if (auto* enter = enter_.Get()) enter->GameObject().SetActive(data.unlocked);
  if (auto* open = open_.Get()) open->GameObject().SetActive(buyable);
  if (auto* locked = locked_.Get()) locked->GameObject().SetActive(!data.unlocked && !buyable);
  if (auto* price = price_.Get()) {
    price->GameObject().SetActive(buyable);
    if (buyable)
      price->SetData(CostPair{CostPair::CostPairType::volumeWithIcon, data.unlockCurrency, data.unlockCost});
  }
  if (auto* button = button_.Get()) {
    button->SetTone(data.current    ? Kit::Tone::Accent
                    : data.unlocked ? Kit::Tone::Positive
                                    : Kit::Tone::Primary);
    button->SetMuted(!data.unlocked && !buyable);
  }
}

void MapStageButtonList::AddButton(MapStageButton* button) { buttons_.emplace_back().Set(button); }

void MapStageButtonList::SetMapData(const std::vector<MapStageItemData>& items) {
  for (size_t i = 0; i < items.size() && i < buttons_.size(); ++i)
    if (auto* button = buttons_[i].Get()) button->SetData(items[i]);
}

MapStageButton* MapStageButtonList::ButtonAt(size_t index) const {
  return index < buttons_.size() ? buttons_[index].Get() : nullptr;
}

MapStageButton* MapStageButtonList::Find(const std::string& stageId) const {
  for (const auto& ref : buttons_)
    if (auto* button = ref.Get(); button && button->Data().stageId == stageId) return button;
  return nullptr;
}

void MapStageButtonList::ForEachRef(const Velmora::Platform::RefVisitor& visit) { visit(buttons_); }

MapStageButtonList* MapView::Island(const std::string& mapId) const {
  for (const auto& ref : islands)
    if (auto* island = ref.Get(); island && island->GameObject().Name() == mapId) return island;
  return nullptr;
}

void MapView::ForEachRef(const Velmora::Platform::RefVisitor& visit) {
  InGameView::ForEachRef(visit);
  visit(exitButton, superManagerButton, researchButton, islands);
}

namespace {

// The map draws over the main view and its pages' bars.
constexpr int SortingOrder = 2100;

MapStageButton& AddStageButton(Velmora::Platform::SceneObject& row, const std::string& stageId) {
  auto& button =
      Kit::AddBlankButton(row, stageId, Kit::Tone::Positive, {Theme::CellWidth, Theme::CellHeight});
  auto& face = Kit::AddColumn(Kit::FaceOf(button), "Column", Theme::Gap);
  auto& name = Kit::AddLabel(face, "Name", {stageId, "StageName"}, Kit::TextStyle::Small, Kit::Ink::Light);
  Kit::SetLines(name, 2);
  auto& price = Kit::AddPriceItem(face, "Price", Kit::TextStyle::Small, Kit::Ink::Light);
  auto& enter = Kit::AddLabel(face, "Enter", {"GO"}, Kit::TextStyle::Body, Kit::Ink::Light);
  auto& open = Kit::AddLabel(face, "Open", {"OPEN"}, Kit::TextStyle::Body, Kit::Ink::Light);
  auto& locked = Kit::AddLabel(face, "Locked", {"LOCKED"}, Kit::TextStyle::Small, Kit::Ink::Light);
  auto& stage = button.GameObject().AddComponent<MapStageButton>();
  stage.SetParts(&button, &price, &enter, &open, &locked);
  return stage;
}

}  // namespace

MapView& BuildMapView(Velmora::Platform::Scene& scene, Velmora::Platform::TweenRunner& runner,
                      const std::vector<std::pair<std::string, std::vector<std::string>>>& continents) {
  auto root = scene.CreateObject("MapView");
  Kit::Fill(*root);
  Kit::MakeScreenCanvas(*root, SortingOrder);
  root->AddComponent<Velmora::Platform::Gui::CanvasGroup>();
  auto& view = root->AddComponent<MapView>();
  view.Inject(nullptr, std::make_shared<UI::TweenSettings>(), runner);

  // The sea the islands lie in.
  Kit::Fill(Kit::AddShape(*root, "Sea", Kit::Shape::Rounded, Theme::SkyTop, {}).GameObject());
  auto& world = Kit::AddColumn(*root, "Islands", Theme::GapLarge);
  Kit::Fill(world, Kit::Insets{Theme::PageMargin, Theme::BottomChrome, Theme::PageMargin, Theme::TopChrome});
  const Velmora::Platform::Gui::Vector2 islandSize{
      Theme::PageWidth, Theme::CellHeight + Theme::TabHeight + Theme::GapMedium + Theme::GapMedium};
  for (const auto& [mapId, stages] : continents) {
    auto& island = Kit::AddShape(world, mapId, Kit::Shape::Card, Theme::Panel, islandSize).GameObject();
    auto& column = Kit::AddColumn(island, "Column", Theme::Gap);
    Kit::AddSpace(column, Theme::Gap);
    Kit::AddLabel(column, "Name", {mapId, "MapName"}, Kit::TextStyle::Heading);
    auto& row = Kit::AddRow(column, "Stages", Theme::GapMedium);
    Kit::SetSize(row, {Theme::PageWidth, Theme::CellHeight});
    auto& list = island.AddComponent<MapStageButtonList>();
    for (const auto& stageId : stages) list.AddButton(&AddStageButton(row, stageId));
    view.islands.emplace_back().Set(&list);
  }
  auto& exit = Kit::AddRoundButton(*root, "Exit", {"GameButton", "close", Kit::Shapes::Glyph::Close},
                                   Kit::Tone::Primary, Theme::CloseButton);
  Kit::Pin(exit.GameObject(), Kit::Anchor::TopRight, {Theme::SafeMargin, Theme::HeaderHeight});
  view.exitButton.Set(&exit);
  auto& superManagers =
      Kit::AddRoundButton(*root, "SuperManagerButton", {"GameButton", "managers", std::nullopt},
                          Kit::Tone::SuperCash, Theme::CloseButton);
  Kit::Pin(superManagers.GameObject(), Kit::Anchor::TopLeft, {Theme::SafeMargin, Theme::HeaderHeight});
  view.superManagerButton.Set(&superManagers);
  // Beside the top-left corner's first button.
  auto& research = Kit::AddRoundButton(*root, "ResearchButton", {"GameButton", "research", std::nullopt},
                                       Kit::Tone::Accent, Theme::CloseButton);
  Kit::Pin(research.GameObject(), Kit::Anchor::TopLeft,
           {Theme::SafeMargin + Theme::CloseButton + Theme::GapMedium, Theme::HeaderHeight});
  view.researchButton.Set(&research);
  return view;
}

}  // namespace Velmora::Grillhaus::MetaScreens::Views
