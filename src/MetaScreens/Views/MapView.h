#pragma once
// The map page's view: the opened continents' currencies, one island per continent with a button per
// stage, the bubble of a tapped stage, and the ways to the other pages.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "FactoryScene/Camera/InGameView.h"
#include "Platform/Gui/ComponentRef.h"
#include "Platform/Gui/Image.h"
#include "Platform/Gui/Text.h"
#include "Platform/Gui/UIBehaviour.h"
#include "Platform/Numbers/BigInteger.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Reactive/Event.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "UI/Injection/ContainerInjectable.h"
#include "UI/Kit/KitButton.h"
#include "UI/Kit/KitIcon.h"
#include "UI/Kit/Theme.h"

namespace Velmora::Platform {
class Scene;
class TweenRunner;
}  // namespace Velmora::Platform

namespace Velmora::Mintwell {
class AtlasGraphNode;
class MapGraphNode;
}  // namespace Velmora::Mintwell

namespace Velmora::Grillhaus::Scenes::Common::Elements {
class HeaderCurrencyList;
class IIconProvider;
class ILocalizedTexts;
class NewStageUnlockedSuccessfulPopup;
class PriceItem;
}  // namespace Velmora::Grillhaus::Scenes::Common::Elements

namespace Velmora::Grillhaus::MetaScreens::Views {

// "2h 5m", "4m 10s": a countdown's two largest parts.
std::string BarrierTimeText(int64_t milliseconds);

// One stage's button: its name, "go" once open, the price while closed, and the barrier countdown.
class MapStageButtonListItem : public Velmora::Platform::Gui::UIBehaviour {
 public:
  // What a stage button shows, as the map's controller read it from the model.
  struct ItemData {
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
    // The stage's income currency and product icon.
    std::string currency;
    std::string iconId;
    // The stage's waiting idle cash: none for the current stage, which earns as it plays.
    std::string idleCashId;
    Velmora::Platform::BigInteger idleCashValue;
    int32_t prestigeLevel = 0;
    // A new production floor can be built.
    bool mineShaftReady = false;
    // Milliseconds left on the barrier before the next floor; 0 once it ran out, -1 when none runs.
    int64_t barrierUnlockTime = -1;
  };

  struct Parts {
    UI::Kit::KitButton* button = nullptr;
    Scenes::Common::Elements::PriceItem* price = nullptr;
    Velmora::Platform::Gui::Text* enter = nullptr;
    Velmora::Platform::Gui::Text* open = nullptr;
    Velmora::Platform::Gui::Text* locked = nullptr;
    Velmora::Platform::SceneObject* timerContent = nullptr;
    Velmora::Platform::Gui::Text* timerText = nullptr;
  };
  void SetParts(const Parts& parts);
  void SetData(const ItemData& data);
  // The barrier countdown under the button; hidden at 0 and below.
  void SetBarrierUnlockDuration(int64_t milliseconds);
  bool TimerShown() const;
  std::string TimerText() const;
  const ItemData& Data() const { return data_; }
  UI::Kit::KitButton* Button() const { return button_.Get(); }

 protected:
  void ForEachRef(const Velmora::Platform::RefVisitor& visit) override {
    visit(button_, price_, enter_, open_, locked_, timerContent_, timerText_);
  }

 private:
  Velmora::Platform::Gui::ComponentRef<UI::Kit::KitButton> button_;
  Velmora::Platform::Gui::ComponentRef<Scenes::Common::Elements::PriceItem> price_;
  Velmora::Platform::Gui::ComponentRef<Velmora::Platform::Gui::Text> enter_;
  Velmora::Platform::Gui::ComponentRef<Velmora::Platform::Gui::Text> open_;
  Velmora::Platform::Gui::ComponentRef<Velmora::Platform::Gui::Text> locked_;
  Velmora::Platform::Gui::ComponentRef<Velmora::Platform::Transform> timerContent_;
  Velmora::Platform::Gui::ComponentRef<Velmora::Platform::Gui::Text> timerText_;
  ItemData data_;
};

// A continent's island: its stage buttons in the map's node order. Stages beyond the buttons get
// none.
class MapStageButtonList : public Velmora::Platform::Gui::UIBehaviour {
 public:
  // What a closed continent shows instead of its stages: its price and the way to open it.
  void SetUnlockParts(Velmora::Platform::SceneObject* content, UI::Kit::KitButton* button,
                      Scenes::Common::Elements::PriceItem* price);
  void AddButton(MapStageButtonListItem* button);
  // Binds the continent's stages: all shown once its first stage is open, none before.
  void SetMapData(const std::vector<MapStageButtonListItem::ItemData>& items);
  // Opens the continent: sends its first stage.
  UI::Kit::KitButton* UnlockMapButton() const { return unlockMapButton_.Get(); }
  bool UnlockContentShown() const;
  Scenes::Common::Elements::PriceItem* UnlockPriceItem() const;
  size_t Count() const { return buttons_.size(); }
  MapStageButtonListItem* ButtonAt(size_t index) const;
  // The button of a stage, none when the island has none for it.
  MapStageButtonListItem* Item(const std::string& stageId) const;
  // Leaves every button's click with exactly one handler: HandleButtonOnClick.
  void ConfirmButtonFunctionable();
  void HandleButtonOnClick(MapStageButtonListItem& sender);

  // A stage button or the unlock button was pressed: the stage's data and the pressed button.
  Velmora::Platform::NotCopied<
      Velmora::Platform::Event<const MapStageButtonListItem::ItemData&, Velmora::Platform::Transform&>>
      ItemClicked2;

 protected:
  void ForEachRef(const Velmora::Platform::RefVisitor& visit) override;
  void OnDestroy() override;

 private:
  Velmora::Platform::NotCopied<Velmora::Platform::CompositeDisposable> clicks_;
  Velmora::Platform::NotCopied<Velmora::Platform::CompositeDisposable> unlockClick_;
  std::vector<Velmora::Platform::Gui::ComponentRef<MapStageButtonListItem>> buttons_;
  Velmora::Platform::Gui::ComponentRef<Velmora::Platform::Transform> unlockMapContent_;
  Velmora::Platform::Gui::ComponentRef<UI::Kit::KitButton> unlockMapButton_;
  Velmora::Platform::Gui::ComponentRef<Scenes::Common::Elements::PriceItem> unlockPriceItem_;
};

// The bubble over a tapped open stage: its name, product, prestige stars, waiting cash, what is
// ready or counting down there, and the way in.
class StageEntryBubbleItem : public Velmora::Platform::Gui::UIBehaviour, public UI::IContainerInjectable {
 public:
  struct Parts {
    Velmora::Platform::Gui::Text* stageText = nullptr;
    UI::Kit::KitIcon* stageProductIcon = nullptr;
    std::vector<Velmora::Platform::Gui::Image*> prestigeStars;
    Velmora::Platform::SceneObject* msgContent = nullptr;
    Velmora::Platform::Gui::Text* msgText = nullptr;
    Scenes::Common::Elements::PriceItem* idleCash = nullptr;
    UI::Kit::KitButton* enterButton = nullptr;
  };
  void SetParts(const Parts& parts);
  void InjectFrom(Velmora::Platform::DiContainer& container) override;
  void Inject(std::shared_ptr<const Scenes::Common::Elements::IIconProvider> icons,
              std::shared_ptr<const Scenes::Common::Elements::ILocalizedTexts> texts);

  // Stores and shows; a countdown restarts from the data's time.
  void SetData(const MapStageButtonListItem::ItemData& data);
  const MapStageButtonListItem::ItemData& Data() const { return data_; }
  bool HasData() const { return !data_.stageId.empty(); }
  void Refresh();
  // The waiting cash, shown only above 0.
  void SetEarnText(const Velmora::Platform::BigInteger& amount);
  UI::Kit::KitButton* EnterButton() const { return enterButton_.Get(); }
  void HandleOnClick();
  // Places the bubble's top at `position` (world space).
  void ChangePosition(const glm::vec3& position);

  bool StarOn(size_t index) const;
  bool MessageShown() const;
  std::string MessageText() const;
  bool EarnShown() const;

  Velmora::Platform::NotCopied<Velmora::Platform::Event<const MapStageButtonListItem::ItemData&>>
      EntryClicked;

 protected:
  void Update() override;
  void ForEachRef(const Velmora::Platform::RefVisitor& visit) override {
    visit(stageText_, stageProductIcon_, prestigeStars_, msgContent_, msgText_, idleCash_, enterButton_);
  }

 private:
  void ShowMessage(const std::string& text);
  std::string Localized(const std::string& key, const std::string& table) const;
  void Tick();

  Velmora::Platform::Gui::ComponentRef<Velmora::Platform::Gui::Text> stageText_;
  Velmora::Platform::Gui::ComponentRef<UI::Kit::KitIcon> stageProductIcon_;
  std::vector<Velmora::Platform::Gui::ComponentRef<Velmora::Platform::Gui::Image>> prestigeStars_;
  Velmora::Platform::Gui::ComponentRef<Velmora::Platform::Transform> msgContent_;
  Velmora::Platform::Gui::ComponentRef<Velmora::Platform::Gui::Text> msgText_;
  Velmora::Platform::Gui::ComponentRef<Scenes::Common::Elements::PriceItem> idleCash_;
  Velmora::Platform::Gui::ComponentRef<UI::Kit::KitButton> enterButton_;
  std::shared_ptr<const Scenes::Common::Elements::IIconProvider> icons_;
  std::shared_ptr<const Scenes::Common::Elements::ILocalizedTexts> texts_;
  MapStageButtonListItem::ItemData data_;
  // The running barrier countdown: ticks done and milliseconds of game time since the last one.
  bool counting_ = false;
  int64_t ticks_ = 0;
  double sinceTick_ = 0.0;
};

class MapView : public InGameView {
 public:
  using InGameView::Inject;
  using UI::View::Inject;

  Velmora::Platform::Gui::ComponentRef<UI::Kit::KitButton> exitButton;
  // One cell per opened continent's currency.
  Velmora::Platform::Gui::ComponentRef<Scenes::Common::Elements::HeaderCurrencyList> headerCurrencyList;
  Velmora::Platform::Gui::ComponentRef<UI::Kit::KitButton> shopButton;
  Velmora::Platform::Gui::ComponentRef<UI::Kit::KitButton> superManagerButton;
  Velmora::Platform::Gui::ComponentRef<UI::Kit::KitButton> researchButton;
  Velmora::Platform::Gui::ComponentRef<UI::Kit::KitButton> collectionButton;
  Velmora::Platform::Gui::ComponentRef<UI::Kit::KitButton> prestigeButton;
  Velmora::Platform::Gui::ComponentRef<UI::Kit::KitButton> collectButton;
  Velmora::Platform::Gui::ComponentRef<Scenes::Common::Elements::NewStageUnlockedSuccessfulPopup>
      newStageUnlockedSuccessfulPopupTemplate;
  // The full-screen area that closes the bubble while it is open.
  Velmora::Platform::Gui::ComponentRef<Velmora::Platform::Gui::Button> entryBubbleCloseButton;
  Velmora::Platform::Gui::ComponentRef<StageEntryBubbleItem> entryBubble;
  // Named by their continent's id.
  std::vector<Velmora::Platform::Gui::ComponentRef<MapStageButtonList>> islands;
  // Added to the tapped button's position: the bubble hangs just below it.
  glm::vec3 entryBubbleOffset{0.0f, -Velmora::UI::Kit::Theme::BubbleDrop, 0.0f};
  std::string onShowAudioClipName = "panel_open";

  MapStageButtonList* Island(const std::string& mapId) const;

 protected:
  void ForEachRef(const Velmora::Platform::RefVisitor& visit) override;
};

// `stagesPerContinent`: the stage ids of each continent, by continent id, in atlas order.
MapView& BuildMapView(Velmora::Platform::Scene& scene, Velmora::Platform::TweenRunner& runner,
                      const std::vector<std::pair<std::string, std::vector<std::string>>>& continents);

}  // namespace Velmora::Grillhaus::MetaScreens::Views
