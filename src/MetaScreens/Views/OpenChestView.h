#pragma once
// The chest page's view: the chests the player holds, each opened with a tap, and the row the
// cards of an opening are dealt into, with the button that closes the results.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "FactoryScene/Camera/InGameView.h"
#include "Platform/Gui/ComponentRef.h"
#include "Platform/Gui/Geometry.h"
#include "Platform/Gui/Image.h"
#include "Platform/Gui/Text.h"
#include "UI/Injection/ContainerInjectable.h"
#include "UI/Kit/Kit.h"
#include "UI/Kit/KitButton.h"
#include "UI/Lists/ButtonDataList.h"
#include "UI/Lists/DataList.h"

namespace Velmora::Platform {
class Scene;
class TweenRunner;
}  // namespace Velmora::Platform

namespace Velmora::Mintwell {
class DataManager;
class InventoryManager;
}  // namespace Velmora::Mintwell

namespace Velmora::Grillhaus::Scenes::Common::Elements {
class IIconProvider;
class ILocalizedTexts;
}  // namespace Velmora::Grillhaus::Scenes::Common::Elements

namespace Velmora::Grillhaus::MetaScreens::Views {

struct ChestServices {
  std::shared_ptr<Mintwell::DataManager> dataManager;
  std::shared_ptr<Mintwell::InventoryManager> inventoryManager;
  std::shared_ptr<Scenes::Common::Elements::IIconProvider> iconManager;
  std::shared_ptr<Scenes::Common::Elements::ILocalizedTexts> localizationManager;
  Velmora::Platform::TweenRunner* runner = nullptr;

  void From(Velmora::Platform::DiContainer& container);
};

// One chest kind the player holds: its picture, name and count. A tap plays its opening; it keeps
// its opened look until the list is rebuilt.
class ChestItem : public UI::ButtonDataListItem<std::string>, public UI::IContainerInjectable {
 public:
  void InjectServices(ChestServices services) { services_ = std::move(services); }
  void InjectFrom(Velmora::Platform::DiContainer& container) override { services_.From(container); }
  void SetParts(Velmora::Platform::Gui::Image* nameBackground, Velmora::Platform::Gui::Text* name,
                Velmora::Platform::Gui::Text* quantity, Velmora::Platform::Gui::Image* image);
  // One colour per rarity; the first for a rarity beyond them.
  std::vector<Velmora::Platform::Gui::Color> nameBackgroundColors;

  void HandleOnClick() override;
  void Refresh() override;
  int CompareTo(const UI::DataListItem<std::string>& other) const override;

 protected:
  void ForEachRef(const Velmora::Platform::RefVisitor& visit) override;

 private:
  ChestServices services_;
  Velmora::Platform::Gui::ComponentRef<Velmora::Platform::Gui::Image> nameBackground_, image_;
  Velmora::Platform::Gui::ComponentRef<Velmora::Platform::Gui::Text> name_, quantity_;
};
class ChestItemList : public UI::ButtonDataList<ChestItem, std::string> {};

using ChestResult = std::pair<std::string, int32_t>;

// One card of an opening: the outfit, the cards it gained, and its level with the cards filling up.
class ChestResultItem : public UI::DataListItem<ChestResult>, public UI::IContainerInjectable {
 public:
  void InjectServices(ChestServices services) { services_ = std::move(services); }
  void InjectFrom(Velmora::Platform::DiContainer& container) override { services_.From(container); }
  void SetParts(Velmora::Platform::Gui::Image* outfitImage, Velmora::Platform::Gui::Text* amount,
                Velmora::Platform::Gui::Text* level, UI::Kit::ProgressBar* experience,
                Velmora::Platform::Gui::Image* frame);
  std::vector<Velmora::Platform::Gui::Color> frameColors;

  void Refresh() override;
  int CompareTo(const UI::DataListItem<ChestResult>& other) const override;

 protected:
  void ForEachRef(const Velmora::Platform::RefVisitor& visit) override;

 private:
  ChestServices services_;
  Velmora::Platform::Gui::ComponentRef<Velmora::Platform::Gui::Image> outfitImage_, frame_;
  Velmora::Platform::Gui::ComponentRef<Velmora::Platform::Gui::Text> amount_, level_;
  Velmora::Platform::Gui::ComponentRef<UI::Kit::ProgressBar> experience_;
};
class ChestResultItemList : public UI::DataList<ChestResultItem, ChestResult> {};

class OpenChestView : public InGameView {
 public:
  using InGameView::Inject;
  using UI::View::Inject;

  Velmora::Platform::Gui::ComponentRef<UI::Kit::KitButton> CloseButton;
  Velmora::Platform::SceneObject* InstructionTransform = nullptr;
  Velmora::Platform::Gui::ComponentRef<Views::ChestItemList> ChestItemList;
  Velmora::Platform::Gui::ComponentRef<Views::ChestResultItemList> ChestResultItemList;
  Velmora::Platform::Gui::ComponentRef<UI::Kit::KitButton> ResultCloseButton;

 protected:
  void ForEachRef(const Velmora::Platform::RefVisitor& visit) override;
};

OpenChestView& BuildOpenChestView(Velmora::Platform::Scene& scene, Velmora::Platform::TweenRunner& runner);

}  // namespace Velmora::Grillhaus::MetaScreens::Views
