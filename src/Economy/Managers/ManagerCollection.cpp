/*
 * Keeps the live managers in step with the inventory records they are saved as. Initialize builds
 * managers from the records and then subscribes to frames, which step each manager; hiring,
 * assigning and firing change the live side and the record together. Super managers and ordinary
 * ones share one live map but have separate inventories, and a super manager's level follows from
 * its fragments. ManagerCache is independent of this: it lists managers by category and moves them
 * between a list and a node without touching records.
 */
#include "Economy/Managers/ManagerCollection.h"

#include <algorithm>
#include <cstdio>

#include "Economy/Data/DataManager.h"
#include "Economy/Managers/ManagerAssetUse.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Core/Log.h"
#include "Simulation/Inventory/InventoryManager.h"

namespace Velmora::Mintwell {

namespace {

// Null for a null node or one that cannot hold a manager. The pointer does not own the node, so
// use it only while the node is held.
IManagedNode* Managed(const NodePtr& node) { return dynamic_cast<IManagedNode*>(node.get()); }

// An empty entry gives null just as a missing id does, so callers need one check for both.
ManagerInventoryItemPtr Record(const ManagerInventory& inventory, const std::string& id) {
  ManagerInventoryItemPtr record;
  inventory.TryGetValue(id, record);
  return record;
}

}  // namespace

ManagerCollection::ManagerCollection(std::shared_ptr<const DataManager> dataManager,
                                     std::shared_ptr<IGachaManager> gachaManager,
                                     Velmora::Platform::Observable<FrameStats> frameData,
                                     std::shared_ptr<InventoryManager> inventoryManager,
                                     std::shared_ptr<const Velmora::Platform::IUtcClock> clock,
                                     std::shared_ptr<Velmora::Platform::RandomGenerator> random)
    : dataManager_(std::move(dataManager)),
      gachaManager_(std::move(gachaManager)),
      frameData_(std::move(frameData)),
      inventoryManager_(std::move(inventoryManager)),
      clock_(std::move(clock)),
      random_(std::move(random)) {
  if (!clock_) throw Velmora::Platform::ArgumentException("ManagerCollection needs a UTC clock");
  if (!random_) throw Velmora::Platform::ArgumentException("ManagerCollection needs a random source");
}

void ManagerCollection::Initialize() {
  // Starting from an empty map means a repeated call does not keep managers whose records are
  // gone.
  managers_.Clear();
  const auto& definitions = *dataManager_->ManagerData();
  for (const auto& [key, record] : *inventoryManager_->SuperManagerInventory()) {
    // A save can hold an empty entry; it names no manager to build.
    if (!record) {
      Velmora::Platform::Log::Warning("Super manager '" + key + "' has an empty record; it is left out");
      continue;
    }
    std::shared_ptr<ManagerAsset> asset;
    if (!definitions.TryGetValue(key, asset)) {
      Velmora::Platform::Log::Warning("Super manager '" + key + "' has no design data; it is left out");
      continue;
    }
    auto manager = ManagerAssetUse::Item(
        *asset, ManagerAssetUse::GetLevelByFragments(*asset, record->Fragments).level, clock_->UtcNow());
    manager->SetID(key);
    managers_.Set(asset->Name(), manager);
  }
  for (const auto& [key, record] : *inventoryManager_->ManagerInventory()) {
    if (!record) {
      Velmora::Platform::Log::Warning("Manager '" + key + "' has an empty record; it is left out");
      continue;
    }
    std::shared_ptr<ManagerAsset> asset;
    if (!definitions.TryGetValue(record->ManagerId, asset)) {
      Velmora::Platform::Log::Warning("Manager '" + record->Id + "' names the unknown design '" +
                                      record->ManagerId + "'; it is left out");
      continue;
    }
    // An ordinary manager's Fragments field holds its level directly, as Hire stores it, so it
    // does not go through the level table as a super manager's does.
    auto manager = ManagerAssetUse::Item(*asset, record->Fragments, clock_->UtcNow());
    manager->SetID(record->Id);
    managers_.Set(record->Id, manager);
  }
  // Subscribed last, so that frames step a collection that is already filled.
  disposable_ = frameData_.Subscribe([this](const FrameStats& frame) { Tick(frame.FrameDelta); });
}

void ManagerCollection::Dispose() {
  // The frame callback captures this object, so the subscription has to end before the object goes
  // away.
  disposable_.Dispose();
  managers_.Clear();
}

// Leaves the caller's pointer unchanged when the id is unknown.
bool ManagerCollection::TryGetValue(const std::string& id, std::shared_ptr<Manager>& manager) const {
  const auto* found = managers_.TryGetValue(id);
  if (found) manager = *found;
  return found != nullptr;
}

void ManagerCollection::Tick(int64_t ms, UtcTime now) {
  for (const auto& manager : managers_.Values()) manager->Step(ms, now);
}

// Writes a random UUID of version 4: 36 characters and the closing zero fill the buffer exactly.
// The masks set the version and variant bits, so low bits 0xabc become "4abc" and a top part of
// 0xffff becomes "bfff". An id already in use is drawn again.
std::string ManagerCollection::NewId() const {
  while (true) {
    const uint64_t high = random_->NextUInt64();
    const uint64_t low = random_->NextUInt64();
    char text[37];
    std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(high >> 32),
                  static_cast<unsigned>((high >> 16) & 0xffff),
                  static_cast<unsigned>((high & 0x0fff) | 0x4000),
                  static_cast<unsigned>(((low >> 48) & 0x3fff) | 0x8000),
                  static_cast<unsigned long long>(low & 0xffffffffffffULL));
    if (!managers_.ContainsKey(text)) return text;
  }
}

std::shared_ptr<Manager> ManagerCollection::Hire(const std::string& stageId, NodeType type,
                                                 const std::string& poolId) {
  const auto items = gachaManager_->PullGacha(poolId);
  // Only the first drawn item is used. Without one, the call ends before the map or the inventory
  // has changed.
  if (items.empty() || !items.front()) return nullptr;
  const auto& item = items.front();
  const auto& asset = dataManager_->ManagerData()->Item(item->RefId());
  auto manager =
      ManagerAssetUse::Item(*asset, static_cast<int32_t>(item->Value().ToInt64()), clock_->UtcNow());
  // The generated id replaces the design id as the manager's own, so the same design can be hired
  // more than once. The map and the inventory must both use it, because later calls look up both
  // by this id.
  const std::string id = NewId();
  manager->SetID(id);
  managers_.Add(id, manager);
  auto record = std::make_shared<ManagerInventoryItem>();
  record->Id = id;
  record->Type = type;
  record->ManagerId = manager->ManagerID;
  record->Fragments = manager->Level;
  record->StageId = stageId;
  inventoryManager_->ManagerInventory()->Add(id, record);
  return manager;
}

// Creates the super manager on its first fragments and raises its level later. With level costs 1,
// 10 and 20, adding 5 fragments to a record of 9 gives 14 and lifts the level from 1 to 2.
std::shared_ptr<Manager> ManagerCollection::AddSuperManageFragments(const std::string& managerId,
                                                                    int32_t fragments) {
  const auto& asset = dataManager_->ManagerData()->Item(managerId);
  if (!managers_.ContainsKey(managerId)) {
    managers_.Add(managerId,
                  ManagerAssetUse::Item(*asset, ManagerAssetUse::GetLevelByFragments(*asset, fragments).level,
                                        clock_->UtcNow()));
  }
  const std::shared_ptr<Manager> manager = managers_.At(managerId);
  auto& supers = *inventoryManager_->SuperManagerInventory();
  if (const ManagerInventoryItemPtr record = Record(supers, managerId)) {
    record->Fragments += fragments;
    const int32_t level = ManagerAssetUse::GetLevelByFragments(*asset, record->Fragments).level;
    // The live object is updated rather than replaced, so a node that holds it keeps the same
    // manager. The date given to the temporary one has no effect, since CopyFrom does not take it
    // over.
    if (level != manager->Level) manager->CopyFrom(*ManagerAssetUse::Item(*asset, level, clock_->UtcNow()));
  } else {
    auto added = std::make_shared<ManagerInventoryItem>();
    added->Id = manager->ManagerID;
    added->ManagerId = manager->ManagerID;
    added->Type = asset->nodeType;
    added->Fragments = fragments;
    supers.SetItem(managerId, added);  // replaces an empty entry a save may hold
  }
  return manager;
}

// Does nothing unless the manager, a node able to hold it and its record are all found. A super
// manager takes on the stage given here, while an ordinary one keeps the stage it was hired for.
void ManagerCollection::Assign(const std::string& id, const std::string& stageId, const NodePtr& node) {
  const auto* manager = managers_.TryGetValue(id);
  IManagedNode* managed = Managed(node);
  if (!manager || !managed) return;
  ManagerInventoryItemPtr record = Record(*inventoryManager_->SuperManagerInventory(), id);
  if (record) {
    record->StageId = stageId;
  } else {
    record = Record(*inventoryManager_->ManagerInventory(), id);
  }
  if (!record) return;
  record->NodeId = node->NodeID();
  managed->SetActiveManager(*manager);
}

void ManagerCollection::Unassign(const NodePtr& node) {
  IManagedNode* managed = Managed(node);
  if (!managed || !managed->ActiveManager()) return;
  // Held in a local pointer because its id is still needed after the node has let go of it.
  const ManagerPtr manager = managed->ActiveManager();
  managed->SetActiveManager(nullptr);
  if (const auto record = Record(*inventoryManager_->SuperManagerInventory(), manager->ID())) {
    // A super manager becomes free for any stage. The ordinary branch clears the node alone, so
    // that manager still belongs to its stage.
    record->StageId.clear();
    record->NodeId.clear();
  } else if (const auto ordinary = Record(*inventoryManager_->ManagerInventory(), manager->ID())) {
    ordinary->NodeId.clear();
  }
}

void ManagerCollection::Fire(const std::string& id) {
  managers_.Remove(id);
  // Only an ordinary record is removed; a super manager's fragments stay in their own inventory.
  inventoryManager_->ManagerInventory()->Remove(id);
}

void ManagerCollection::SetVisualId(const std::string& id, const std::string& visualId) {
  if (const auto record = Record(*inventoryManager_->ManagerInventory(), id)) record->VisualId = visualId;
}

// Returns a reference to the live list, which adding, removing and assigning change. Copy it
// before looping over it while making such calls.
const std::vector<ManagerPtr>& ManagerCache::GetManagers(const std::string& category) const {
  static const std::vector<ManagerPtr> none;
  const auto* list = managerCache_.TryGetValue(category);
  return list ? *list : none;
}

void ManagerCache::AddManager(const std::string& category, const ManagerPtr& manager) {
  if (!managerCache_.ContainsKey(category)) managerCache_.Add(category, {});
  auto& list = managerCache_.At(category);
  // Compared by pointer, so the same manager is listed at most once in a category.
  if (std::find(list.begin(), list.end(), manager) == list.end()) list.push_back(manager);
}

void ManagerCache::RemoveManager(const std::string& category, const ManagerPtr& manager) {
  if (auto* list = managerCache_.TryGetValue(category)) std::erase(*list, manager);
}

void ManagerCache::UnassignManager(const std::string& category, const NodePtr& node) {
  IManagedNode* managed = Managed(node);
  if (!managed || !managed->ActiveManager()) return;
  // Added to the list before the node is cleared, while the node can still say which manager it
  // holds.
  AddManager(category, managed->ActiveManager());
  managed->SetActiveManager(nullptr);
}

void ManagerCache::AssignManager(const std::string& category, const ManagerPtr& manager,
                                 const NodePtr& node) {
  // Frees the node first, which puts its previous manager back on the list. Removing the new
  // manager comes last, so assigning the one already there also works: it is listed, set again and
  // then taken off the list.
  UnassignManager(category, node);
  if (IManagedNode* managed = Managed(node)) managed->SetActiveManager(manager);
  RemoveManager(category, manager);
}

}  // namespace Velmora::Mintwell
