#pragma once
// The widgets over the factory that show a node's state: a machine's status badge (level and how
// many levels the wallet affords), the elevator's storage amount and load lights, a production
// line's load gauge, and the tags over storages and workers. Each list pools its items; none of
// them is ever sorted, so their items define no order.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "MainScene/OnScreen/OnScreenServices.h"
#include "MainScene/OnScreen/PooledDataList.h"
#include "Platform/Gui/ComponentRef.h"
#include "Platform/Gui/Image.h"
#include "Platform/Gui/Text.h"
#include "Platform/Numbers/BigInteger.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "Simulation/Nodes/NodeType.h"
#include "UI/Common/PriceItem.h"
#include "UI/Injection/ContainerInjectable.h"
#include "UI/Lists/ButtonDataList.h"
#include "UI/Lists/DataList.h"
#include "UI/Switchers/Switcher.h"

namespace Velmora::Mintwell {
class BaseNode;
class ProductionCompositeNode;
class WorkerNode;
class Stage;
class BoostOverview;
}  // namespace Velmora::Mintwell
namespace Velmora::Grillhaus {
class IconManager;
}
namespace Velmora::Grillhaus::Scenes::Common::Elements {
class ITutorialCompletion;
}
namespace Velmora::Platform::Gui {
class Button;
}

namespace Velmora::Grillhaus::Scenes::MainScene::Views::Elements {

using NodePtr = std::shared_ptr<Mintwell::BaseNode>;

struct MachineStatusPopupItemData {
  std::shared_ptr<const Mintwell::Stage> Stage;
  NodePtr Node;
  // Also shows the amount in the node's first downstream storage.
  bool ShowStorage = false;
};

// How many levels the wallet affords, as the badge's mark: 0 none, 1 for 1-9, 2 for 10-49, 3 for 50 on.
int AffordableLevelMark(std::int32_t affordableLevels);

class MachineStatusPopup : public UI::ButtonDataListItem<MachineStatusPopupItemData>,
                           public UI::IContainerInjectable {
 public:
  using ItemData = MachineStatusPopupItemData;

  void Inject(OnScreenServices services) { services_ = std::move(services); }
  void InjectFrom(Platform::DiContainer& container) override {
    services_ = OnScreenServices::From(container);
  }

  Platform::Gui::ComponentRef<Common::Elements::PriceItem> priceItem;
  Platform::Gui::ComponentRef<Platform::Gui::Text> levelText;
  Platform::Gui::ComponentRef<UI::Switcher> upCountSwitcher;

  void Refresh() override;
  void UpdateObserve();
  void SetTypeOfNode(Mintwell::NodeType type) { nodeType_ = type; }
  int CompareTo(const UI::DataListItem<ItemData>& other) const override;

  int Mark() const { return mark_; }
  std::int32_t NodeLevel() const { return nodeLevel_; }
  Mintwell::NodeType NodeTypeOf() const { return nodeType_; }

 protected:
  void Start() override;
  void OnDestroy() override;
  void Update() override;
  void ForEachRef(const Platform::RefVisitor& visit) override;

 private:
  Platform::BigInteger StorageAmount() const;

  OnScreenServices services_;
  Platform::NotCopied<Mintwell::NodeType> nodeType_;
  Platform::NotCopied<std::int32_t> nodeLevel_;
  Platform::NotCopied<NodePtr> node_;
  Platform::NotCopied<NodePtr> storageNode_;
  Platform::NotCopied<int> mark_;
  Platform::NotCopied<Platform::CompositeDisposable> disposable_;
};

class MachineStatusPopupList
    : public PooledDataList<UI::ButtonDataList<MachineStatusPopup, MachineStatusPopupItemData>,
                            MachineStatusPopup, MachineStatusPopupItemData> {
 public:
  static constexpr int PoolSize = 30;
  MachineStatusPopupList() : PooledDataList(PoolSize) {}
  void SetTypeOfNodes(Mintwell::NodeType type);
};

// The warehouse's badge, with a tag of what boosts the income: the multiplier on the boost's icon
// (a dark one when the ad boost alone gives it), the time the first timed boost has left, and a
// button that leads to the owned boosts once the shop's tutorial is done.
class WarehouseStatusPopup : public MachineStatusPopup {
 public:
  struct BoostServices {
    std::shared_ptr<const Mintwell::BoostOverview> boostOverview;
    std::shared_ptr<IconManager> iconManager;
    std::shared_ptr<Common::Elements::ITutorialCompletion> tutorialController;
  };
  void InjectBoost(BoostServices services) { boost_ = std::move(services); }
  void InjectFrom(Platform::DiContainer& container) override;

  Platform::Gui::ComponentRef<Platform::Gui::Button> boostColumn;
  Platform::Gui::ComponentRef<Platform::Gui::RectTransform> boostIconContent;
  Platform::Gui::ComponentRef<Platform::Gui::Image> boostBackgroundImage;
  Platform::Gui::ComponentRef<Platform::Gui::Text> boostMultiplierText;
  Platform::Gui::ComponentRef<Platform::Gui::RectTransform> remainingTimerContent;
  Platform::Gui::ComponentRef<Platform::Gui::Text> remainingTimeText;

  // Raised by a click of the boost button.
  Platform::NotCopied<Platform::Event<WarehouseStatusPopup&>> boostClicked;

  // Draws the income multiplier `multiplier`, the time `remainingMs` its first timed part has left
  // and the ad boost's own multiplier `adMultiplier`.
  void ShowBoost(float multiplier, std::int64_t remainingMs, float adMultiplier);
  // The multiplier with at most two decimals and the multiplication sign: "2.5×", "3×".
  static std::string MultiplierText(float multiplier);

 protected:
  void Start() override;
  void OnDestroy() override;
  void ForEachRef(const Platform::RefVisitor& visit) override;

 private:
  friend class WarehouseStatusPopupList;
  BoostServices boost_;
  Platform::NotCopied<Platform::CompositeDisposable> boostDisposable_;
  Platform::NotCopied<bool> wiredToList_;
};

// The warehouse's badge list also reports its badges' boost clicks, each once.
class WarehouseStatusPopupList : public MachineStatusPopupList {
 public:
  Platform::NotCopied<Platform::Event<WarehouseStatusPopupList&>> boostItemClicked;

  MachineStatusPopup& Add(const MachineStatusPopupItemData& data) override;
  void Clear() override;

 private:
  // Wires every badge made since the last call.
  void WireBoostItems();
};

// The amount waiting in the elevator's storage, in the active stage's currency.
class GameplayElevatorStorageStatusListItem : public UI::DataListItem<NodePtr>,
                                              public UI::IContainerInjectable {
 public:
  void Inject(OnScreenServices services) { services_ = std::move(services); }
  void InjectFrom(Platform::DiContainer& container) override {
    services_ = OnScreenServices::From(container);
  }

  Platform::Gui::ComponentRef<Common::Elements::PriceItem> priceItem;

  void Refresh() override;
  int CompareTo(const UI::DataListItem<NodePtr>& other) const override;

 protected:
  void Update() override;
  void ForEachRef(const Platform::RefVisitor& visit) override { visit(priceItem); }

 private:
  OnScreenServices services_;
  Platform::NotCopied<NodePtr> storageNode_;
};

class GameplayElevatorStorageStatusList
    : public PooledDataList<UI::DataList<GameplayElevatorStorageStatusListItem, NodePtr>,
                            GameplayElevatorStorageStatusListItem, NodePtr> {
 public:
  static constexpr int PoolSize = 30;
  GameplayElevatorStorageStatusList() : PooledDataList(PoolSize) {}
};

// The elevator's load as four lights: green above 0, yellow above 0.33, orange above 0.66, red above 0.99.
class GameplayElevatorStorageVolumeListItem : public UI::DataListItem<std::string>,
                                              public UI::IContainerInjectable {
 public:
  void Inject(OnScreenServices services) { services_ = std::move(services); }
  void InjectFrom(Platform::DiContainer& container) override {
    services_ = OnScreenServices::From(container);
  }

  Platform::Gui::ComponentRef<Platform::Gui::Image> greenLight, yellowLight, orangeLight, redLight;
  std::string nodeId = "elevator";

  void Refresh() override;
  int CompareTo(const UI::DataListItem<std::string>& other) const override;
  // Which lights are on, green first.
  static std::vector<bool> Lights(const Platform::BigInteger& currentVolume,
                                  const Platform::BigInteger& maxVolume);

 protected:
  void OnDestroy() override;
  void ForEachRef(const Platform::RefVisitor& visit) override;

 private:
  void Redraw();
  void ReadCapacity();

  OnScreenServices services_;
  Platform::NotCopied<Platform::BigInteger> maxVolume_;
  Platform::NotCopied<Platform::BigInteger, 100> currentVolume_;
  Platform::NotCopied<NodePtr> currentNode_;
  Platform::NotCopied<Platform::CompositeDisposable> disposable_;
};

// Made on demand: Clear removes the lights.
class GameplayElevatorStorageVolumeList
    : public UI::DataList<GameplayElevatorStorageVolumeListItem, std::string> {
 public:
  // Moves the items only when there is exactly one position per item.
  void UpdateItemAnchorPosition(const std::vector<glm::vec2>& positions);
};

// A production line's load: how many of its workers are loading, and the furthest along.
class GameplayMachineVolumeListItem : public UI::DataListItem<NodePtr>, public UI::IContainerInjectable {
 public:
  void Inject(OnScreenServices services) { services_ = std::move(services); }
  void InjectFrom(Platform::DiContainer& container) override {
    services_ = OnScreenServices::From(container);
  }

  Platform::Gui::ComponentRef<Platform::Gui::Image> volumeProgressBar;
  Platform::Gui::ComponentRef<Platform::Gui::Text> volumeText;
  float updateTime = 0.1f;

  void Refresh() override;
  int CompareTo(const UI::DataListItem<NodePtr>& other) const override;

 protected:
  void Update() override;
  void ForEachRef(const Platform::RefVisitor& visit) override;

 private:
  OnScreenServices services_;
  Platform::NotCopied<NodePtr> currentNode_;
  Platform::NotCopied<std::shared_ptr<Mintwell::ProductionCompositeNode>> thisComposite_;
  Platform::NotCopied<float> deltaUpdateTime_;
};

class GameplayMachineVolumeList : public PooledDataList<UI::DataList<GameplayMachineVolumeListItem, NodePtr>,
                                                        GameplayMachineVolumeListItem, NodePtr> {
 public:
  static constexpr int PoolSize = 30;
  GameplayMachineVolumeList() : PooledDataList(PoolSize) {}
};

// A tag over a storage or a worker: the amount it holds, in the stage's currency, redrawn as the
// node's amount changes.
struct StorageStatusItemData {
  std::shared_ptr<const Mintwell::Stage> Stage;
  NodePtr Node;
};

class StorageStatusListItem : public UI::DataListItem<StorageStatusItemData> {
 public:
  Platform::Gui::ComponentRef<Common::Elements::PriceItem> priceItem;
  // The amount shows only while it is above 0.
  bool hideWhenZero = false;

  void Refresh() override;
  int CompareTo(const UI::DataListItem<StorageStatusItemData>& other) const override;
  const NodePtr& Node() const { return node_; }

 protected:
  void OnDestroy() override;
  void ForEachRef(const Platform::RefVisitor& visit) override { visit(priceItem); }

 private:
  Platform::NotCopied<NodePtr> node_;
  Platform::NotCopied<Platform::CompositeDisposable> disposable_;
};

class StorageStatusList : public PooledDataList<UI::DataList<StorageStatusListItem, StorageStatusItemData>,
                                                StorageStatusListItem, StorageStatusItemData> {
 public:
  static constexpr int PoolSize = 30;
  StorageStatusList() : PooledDataList(PoolSize) {}
};

// A worker's tag: what it carries, and a bar of its loading while it takes or hands over goods.
class WorkerStatusListItem : public StorageStatusListItem {
 public:
  Platform::Gui::ComponentRef<Platform::Gui::RectTransform> progressContent;
  Platform::Gui::ComponentRef<Platform::Gui::Image> progressBarValue;

  void Refresh() override;

 protected:
  void OnDestroy() override;
  void ForEachRef(const Platform::RefVisitor& visit) override;

 private:
  Platform::NotCopied<std::shared_ptr<Mintwell::WorkerNode>> workerNode_;
  Platform::NotCopied<Platform::CompositeDisposable> progressDisposable_;
  Platform::NotCopied<Platform::CompositeDisposable> stateDisposable_;
};

class WorkerStatusList : public PooledDataList<UI::DataList<WorkerStatusListItem, StorageStatusItemData>,
                                               WorkerStatusListItem, StorageStatusItemData> {
 public:
  static constexpr int PoolSize = 30;
  WorkerStatusList() : PooledDataList(PoolSize) {}
};

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Views::Elements
