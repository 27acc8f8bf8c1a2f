#pragma once
// Every hired manager of the player, ordinary (keyed by a GUID) and super (keyed by its design
// id), as live objects kept in step with their saved records in the two manager inventories.
// Steps every manager on each frame of the game clock.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Economy/Managers/GachaManager.h"
#include "Economy/Managers/Manager.h"
#include "Platform/Reactive/Disposable.h"
#include "Platform/Reactive/Observable.h"
#include "Platform/Time/UtcClock.h"
#include "Platform/Util/OrderedDictionary.h"
#include "Platform/Util/RandomUtil.h"
#include "Simulation/IdleCash/IOfflineCountdowns.h"
#include "Simulation/Inventory/IManagerCollection.h"
#include "Simulation/Nodes/NodeContext.h"
#include "Simulation/Nodes/NodeType.h"
#include "Simulation/Runtime/SimFrameStats.h"

namespace Velmora::Mintwell {

class DataManager;
class InventoryManager;

class ManagerCollection : public IManagerCollection, public IManagerLookup, public IOfflineManagers {
 public:
  using Dictionary = Velmora::Platform::OrderedDictionary<std::string, std::shared_ptr<Manager>>;

  // frameData is the game clock's frame stream; clock is the one the game clock reads, so hire
  // dates and loans agree with the game clock's Now; random makes the hired managers' ids. A null
  // clock or random throws ArgumentException.
  ManagerCollection(std::shared_ptr<const DataManager> dataManager,
                    std::shared_ptr<IGachaManager> gachaManager,
                    Velmora::Platform::Observable<FrameStats> frameData,
                    std::shared_ptr<InventoryManager> inventoryManager,
                    std::shared_ptr<const Velmora::Platform::IUtcClock> clock,
                    std::shared_ptr<Velmora::Platform::RandomGenerator> random);
  ManagerCollection(const ManagerCollection&) = delete;
  ManagerCollection& operator=(const ManagerCollection&) = delete;

  // Rebuilds the managers from the inventories and (re)subscribes to the frames. A record
  // whose design id is unknown is logged and left out; the record itself stays.
  void Initialize() override;
  void Dispose();

  // An id that is not hired throws KeyNotFoundException.
  const std::shared_ptr<Manager>& Item(const std::string& id) const { return managers_.At(id); }
  const Dictionary& Managers() const { return managers_; }
  // For readers that rebuild the collection as a whole (the JSON form of the simulation).
  void RestoreManagers(Dictionary managers) { managers_ = std::move(managers); }
  bool ContainsKey(const std::string& id) const { return managers_.ContainsKey(id); }
  bool TryGetValue(const std::string& id, std::shared_ptr<Manager>& manager) const;
  std::vector<std::string> Keys() const { return managers_.Keys(); }
  std::vector<std::shared_ptr<Manager>> Values() const { return managers_.Values(); }
  size_t Count() const { return managers_.Count(); }
  Dictionary::const_iterator begin() const { return managers_.begin(); }
  Dictionary::const_iterator end() const { return managers_.end(); }
  ManagerPtr GetManager(const std::string& id) const override { return Item(id); }

  void Tick(int64_t ms) { Tick(ms, clock_->UtcNow()); }
  void Tick(int64_t ms, UtcTime now) override;

  // Null, changing nothing, when the pool gives no item.
  std::shared_ptr<Manager> Hire(const std::string& stageId, NodeType type, const std::string& poolId);
  std::shared_ptr<Manager> AddSuperManageFragments(const std::string& managerId, int32_t fragments);
  void Assign(const std::string& id, const std::string& stageId, const NodePtr& node);
  void Unassign(const NodePtr& node);
  void Fire(const std::string& id);
  void SetVisualId(const std::string& id, const std::string& visualId);

 private:
  std::string NewId() const;

  std::shared_ptr<const DataManager> dataManager_;
  std::shared_ptr<IGachaManager> gachaManager_;
  Velmora::Platform::Observable<FrameStats> frameData_;
  std::shared_ptr<InventoryManager> inventoryManager_;
  std::shared_ptr<const Velmora::Platform::IUtcClock> clock_;
  std::shared_ptr<Velmora::Platform::RandomGenerator> random_;
  Dictionary managers_;
  Velmora::Platform::Disposable disposable_;
};

// Spare managers by category.
class ManagerCache {
 public:
  const std::vector<ManagerPtr>& GetManagers(const std::string& category) const;
  void AddManager(const std::string& category, const ManagerPtr& manager);
  void RemoveManager(const std::string& category, const ManagerPtr& manager);
  void UnassignManager(const std::string& category, const NodePtr& node);
  void AssignManager(const std::string& category, const ManagerPtr& manager, const NodePtr& node);

 private:
  Velmora::Platform::OrderedDictionary<std::string, std::vector<ManagerPtr>> managerCache_;
};

}  // namespace Velmora::Mintwell
