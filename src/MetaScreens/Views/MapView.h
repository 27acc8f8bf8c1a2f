#pragma once
// The map page's view: one island per continent with a button per stage, and the way back.
#include <cstddef>
#include <string>
#include <vector>

#include "FactoryScene/Camera/InGameView.h"
#include "Platform/Gui/ComponentRef.h"
#include "Platform/Gui/Image.h"
#include "Platform/Gui/Text.h"
#include "Platform/Gui/UIBehaviour.h"
#include "Platform/Numbers/BigInteger.h"
#include "UI/Kit/KitButton.h"

namespace Velmora::Platform {
class Scene;
class TweenRunner;
}  // namespace Velmora::Platform

namespace Velmora::Mintwell {
class AtlasGraphNode;
class MapGraphNode;
}  // namespace Velmora::Mintwell

namespace Velmora::Grillhaus::Scenes::Common::Elements {
class PriceItem;
}

namespace Velmora::Grillhaus::MetaScreens::Views {

// What a stage button shows, as the map's controller read it from the model.
struct MapStageItemData {
  const Mintwell::AtlasGraphNode* atlasGraphNode = nullptr;
  const Mintwell::MapGraphNode* mapGraphNode = nullptr;
  std::string mapId;
  std::string stageId;
  bool unlocked = false;
  bool continentUnlocked = false;
  bool current = false;
  // Closed, with nothing but its price in the way.
  bool openable = false;
  // The price of opening it: the stage's own, or the continent's for its first stage.
  Velmora::Platform::BigInteger unlockCost;
  std::string unlockCurrency;
};

// One stage's button: its name, "go" once open, the price while closed.
class MapStageButton : public Velmora::Platform::Gui::UIBehaviour {
 public:
  void SetParts(UI::Kit::KitButton* button, Scenes::Common::Elements::PriceItem* price,
                Velmora::Platform::Gui::Text* enter, Velmora::Platform::Gui::Text* open,
                Velmora::Platform::Gui::Text* locked);
  void SetData(const MapStageItemData& data);
  const MapStageItemData& Data() const { return data_; }
  UI::Kit::KitButton* Button() const { return button_.Get(); }

 protected:
  void ForEachRef(const Velmora::Platform::RefVisitor& visit) override {
    visit(button_, price_, enter_, open_, locked_);
  }

 private:
  Velmora::Platform::Gui::ComponentRef<UI::Kit::KitButton> button_;
  Velmora::Platform::Gui::ComponentRef<Scenes::Common::Elements::PriceItem> price_;
  Velmora::Platform::Gui::ComponentRef<Velmora::Platform::Gui::Text> enter_;
  Velmora::Platform::Gui::ComponentRef<Velmora::Platform::Gui::Text> open_;
  Velmora::Platform::Gui::ComponentRef<Velmora::Platform::Gui::Text> locked_;
  MapStageItemData data_;
};

// A continent's island: its stage buttons in the map's node order. Stages beyond the buttons get
// none.
class MapStageButtonList : public Velmora::Platform::Gui::UIBehaviour {
 public:
  void AddButton(MapStageButton* button);
  void SetMapData(const std::vector<MapStageItemData>& items);
  size_t Count() const { return buttons_.size(); }
  MapStageButton* ButtonAt(size_t index) const;
  // The button of a stage, none when the island has none for it.
  MapStageButton* Find(const std::string& stageId) const;

 protected:
  void ForEachRef(const Velmora::Platform::RefVisitor& visit) override;

 private:
  std::vector<Velmora::Platform::Gui::ComponentRef<MapStageButton>> buttons_;
};

class MapView : public InGameView {
 public:
  using InGameView::Inject;
  using UI::View::Inject;

  Velmora::Platform::Gui::ComponentRef<UI::Kit::KitButton> exitButton;
  Velmora::Platform::Gui::ComponentRef<UI::Kit::KitButton> superManagerButton;
  Velmora::Platform::Gui::ComponentRef<UI::Kit::KitButton> researchButton;
  // Named by their continent's id.
  std::vector<Velmora::Platform::Gui::ComponentRef<MapStageButtonList>> islands;

  MapStageButtonList* Island(const std::string& mapId) const;

 protected:
  void ForEachRef(const Velmora::Platform::RefVisitor& visit) override;
};

// `stagesPerContinent`: the stage ids of each continent, by continent id, in atlas order.
MapView& BuildMapView(Velmora::Platform::Scene& scene, Velmora::Platform::TweenRunner& runner,
                      const std::vector<std::pair<std::string, std::vector<std::string>>>& continents);

}  // namespace Velmora::Grillhaus::MetaScreens::Views
