/*
 * Shows the state of factory nodes and lets the player's taps out as events. An item holds its
 * node (the new-line item a currency too), redraws itself in Refresh and reaches its controls
 * through refs set on a template. The barrier and new-line items also hold injected services.
 * Their lists, not the items, own the events, so a subscriber listens in one place whatever
 * widgets come and go. State that belongs to one live widget or list, such as the page, the
 * running flag or the subscribers, is wrapped in NotCopied, apart from the plain refs.
 */
#pragma once
// The widgets over the factory the player acts on: a manager's skill button, the barrier widget
// of the next production line (request, countdown with its speed-up offers, completion) and the
// widget that builds the next line for the stage currency or for super cash.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "MainScene/OnScreen/OnScreenServices.h"
#include "MainScene/OnScreen/PooledDataList.h"
#include "MainScene/OnScreen/StatusWidgets.h"
#include "Platform/Gui/Button.h"
#include "Platform/Gui/ComponentRef.h"
#include "Platform/Gui/Image.h"
#include "Platform/Gui/Text.h"
#include "Platform/Reactive/Event.h"
#include "UI/Common/PriceItem.h"
#include "UI/Injection/ContainerInjectable.h"
#include "UI/Lists/ButtonDataList.h"
#include "UI/Lists/DataList.h"

namespace Velmora::Mintwell {
// A declaration is enough here because shared_ptr accepts an incomplete type; code that calls into
// the manager needs its full definition.
class Manager;
}

namespace Velmora::Grillhaus::Scenes::MainScene::Views::Elements {

// --- Manager skill button ---

class GameplayManagerSkillButton : public UI::ButtonDataListItem<NodePtr> {
 public:
  // One of two covers that fill the button's face: this one for the running time, cdTimerContent
  // for the cooldown. Both start hidden in the template. Were both shown, the cooldown, added
  // later, would be drawn on top.
  Platform::Gui::ComponentRef<Platform::Gui::RectTransform> activeTimerContent;
  Platform::Gui::ComponentRef<Platform::Gui::Text> activeTimerText;
  Platform::Gui::ComponentRef<Platform::Gui::RectTransform> cdTimerContent;
  Platform::Gui::ComponentRef<Platform::Gui::Text> cdTimerText;

  void Refresh() override;
  int CompareTo(const UI::DataListItem<NodePtr>& other) const override;
  // Returns the stored flag without working anything out, so the answer is as old as the last
  // write to it.
  bool IsRunning() const { return isRunning_; }

 protected:
  void Update() override;
  void ForEachRef(const Platform::RefVisitor& visit) override;

 private:
  Platform::NotCopied<bool> isRunning_;
  // Shared ownership: the manager stays alive while this widget still holds it.
  Platform::NotCopied<std::shared_ptr<Mintwell::Manager>> manager_;
};

class GameplayManagerSkillButtonList
    : public PooledDataList<UI::ButtonDataList<GameplayManagerSkillButton, NodePtr>,
                            GameplayManagerSkillButton, NodePtr> {
 public:
  // Applies per list. The panel has three lists of this type (production lines, elevator,
  // warehouse), each with a pool of its own.
  static constexpr int PoolSize = 30;
  GameplayManagerSkillButtonList() : PooledDataList(PoolSize) {}
};

// --- Barrier widget ---

class GameplayUnblockBarrierButton : public UI::ButtonDataListItem<NodePtr>, public UI::IContainerInjectable {
 public:
  // The starting page. The template is built to match, with its progress and complete pages
  // inactive; change one without the other and the stored page id would disagree with what is on
  // screen.
  static constexpr int RequestPage = 0;
  static constexpr int ProgressPage = 1;
  static constexpr int CompletePage = 2;

  // Replaces the whole set of services, as InjectFrom does, so the later of the two calls counts.
  void Inject(OnScreenServices services) { services_ = std::move(services); }
  void InjectFrom(Platform::DiContainer& container) override {
    services_ = OnScreenServices::From(container);
  }

  // Request page.
  Platform::Gui::ComponentRef<Platform::Gui::RectTransform> unblockRequestPageTransform;
  // Sits inside unblockButton: the two are built together as one price button.
  Platform::Gui::ComponentRef<Common::Elements::PriceItem> coinPriceItem;
  Platform::Gui::ComponentRef<Platform::Gui::Button> unblockButton;
  Platform::Gui::ComponentRef<Platform::Gui::Text> unblockDurationText;
  // Progress page.
  Platform::Gui::ComponentRef<Platform::Gui::RectTransform> progressingPageTransform;
  Platform::Gui::ComponentRef<Platform::Gui::Image> blueBackgroundImage;
  Platform::Gui::ComponentRef<Platform::Gui::Text> durationTimerText;
  // Points at the bar's fill, not at the bar, so hiding this image would leave an empty bar on the
  // page.
  Platform::Gui::ComponentRef<Platform::Gui::Image> durationTimerBar;
  Platform::Gui::ComponentRef<Platform::Gui::Button> adsBoostButton;
  Platform::Gui::ComponentRef<Platform::Gui::Text> adsBoostValueText;
  Platform::Gui::ComponentRef<Common::Elements::PriceItem> superCashPriceItem;
  Platform::Gui::ComponentRef<Platform::Gui::Button> superCashBoostButton;
  // Complete page.
  Platform::Gui::ComponentRef<Platform::Gui::RectTransform> unblockCompleteTransform;
  Platform::Gui::ComponentRef<Platform::Gui::Button> completeConfirmButton;

  float updateInterval = 1.0f;

  void Refresh() override;
  void RefreshProgressPage();
  // Shows that page; refreshes only when the page changes.
  void SwitchPage(int newPageId);
  int PageId() const { return pageId_; }
  int CompareTo(const UI::DataListItem<NodePtr>& other) const override;

 protected:
  void Update() override;
  void ForEachRef(const Platform::RefVisitor& visit) override;

 private:
  std::string StageId() const;

  OnScreenServices services_;
  Platform::NotCopied<int, RequestPage> pageId_;
  Platform::NotCopied<float> updateCount_;
};

class GameplayUnblockBarrierButtonList : public UI::ButtonDataList<GameplayUnblockBarrierButton, NodePtr> {
 public:
  // Holds the id as a string of its own, while the two boost events hand over the node pointer
  // itself.
  struct ConfirmButtonPressEventArgs {
    std::string nodeId;
  };
  struct BoostButtonPressEventArgs {
    std::string nodeId;
    std::string boostType;
  };
  using NodeEvent = Platform::Event<GameplayUnblockBarrierButtonList&, const NodePtr&>;

  Platform::NotCopied<NodeEvent> adBoostButtonPressed;
  Platform::NotCopied<NodeEvent> boostButtonPressed;
  Platform::NotCopied<Platform::Event<GameplayUnblockBarrierButtonList&, const ConfirmButtonPressEventArgs&>>
      confirmButtonPressed;

  GameplayUnblockBarrierButton& Add(const NodePtr& node) override;
  // The first barrier widget; none when there is none.
  GameplayUnblockBarrierButton* GetOne();
  // Moves the items only when there is exactly one position per item.
  void UpdateItemAnchorPosition(const std::vector<glm::vec2>& positions);
};

// --- New-line widget ---

// The currency the line is built with, and the line's node.
using NewLineData = std::pair<std::string, NodePtr>;

// Offers both ways to pay side by side for one node. It has no event of its own; the list raises
// ItemClicked with the option chosen.
class GameplayUnlockNewLineButton : public UI::DataListItem<NewLineData>, public UI::IContainerInjectable {
 public:
  void Inject(OnScreenServices services) { services_ = std::move(services); }
  void InjectFrom(Platform::DiContainer& container) override {
    services_ = OnScreenServices::From(container);
  }

  Platform::Gui::ComponentRef<Platform::Gui::Button> unblockByCoinButton;
  Platform::Gui::ComponentRef<Common::Elements::PriceItem> coinPriceItem;
  Platform::Gui::ComponentRef<Platform::Gui::Button> unblockBySuperCashButton;
  Platform::Gui::ComponentRef<Common::Elements::PriceItem> superCashPriceItem;

  void Refresh() override;
  int CompareTo(const UI::DataListItem<NewLineData>& other) const override;

 protected:
  void ForEachRef(const Platform::RefVisitor& visit) override;

 private:
  OnScreenServices services_;
};

class GameplayUnlockNewLineButtonList
    : public PooledDataList<UI::DataList<GameplayUnlockNewLineButton, NewLineData>,
                            GameplayUnlockNewLineButton, NewLineData> {
 public:
  // The options tell which button was tapped, not which currency is spent: that one travels as the
  // first half of NewLineData. Compare them by content, as with the std::string in option, not by
  // address.
  static constexpr const char* CoinOption = "coin";
  static constexpr const char* SuperCashOption = "super cash";
  struct ItemClickedEventArgs {
    std::string Data;    // the node id of the line to build
    std::string option;  // CoinOption or SuperCashOption
  };

  GameplayUnlockNewLineButtonList() : PooledDataList(1) {}

  Platform::NotCopied<Platform::Event<GameplayUnlockNewLineButtonList&, const ItemClickedEventArgs&>>
      ItemClicked;

  GameplayUnlockNewLineButton& Add(const NewLineData& data) override;
  void HandleButtonOnClick(GameplayUnlockNewLineButton& item, const std::string& option);

 private:
  // A pooled widget can pass through Add again whenever the list is refilled. Remembering its
  // buttons keeps a second handler off them; with two handlers, one tap would raise ItemClicked
  // twice.
  Platform::NotCopied<std::vector<int>> wired_;  // instance ids of the buttons already reporting
};

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Views::Elements
