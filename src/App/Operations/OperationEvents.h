#pragma once
// The completed events of the player's operations. An operation raises its one event after it
// has applied every change, so a subscriber sees the whole new state; refusals are raised too,
// for whoever tells the player. Subscribers are called synchronously, in subscription order.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "App/Operations/Refusal.h"
#include "Platform/Numbers/BigInteger.h"
#include "Platform/Reactive/Subject.h"
#include "Platform/Util/OrderedDictionary.h"

namespace Velmora::Mintwell {
class DailyReward;
}

namespace Velmora::Grillhaus::Operations {

class PendingCredit;
using BigInteger = Velmora::Platform::BigInteger;

struct NodeLeveledUp {
  std::string stageId;
  std::string nodeId;
  int32_t from = 0;
  int32_t to = 0;
  // The level-up built the machine: one level from level 0.
  bool unlock = false;
  bool superCash = false;
  BigInteger cost;
  std::string currency;
  // The super cash the levels earned, credited when its flight lands; none when they earned none.
  std::shared_ptr<PendingCredit> reward;
};

struct BarrierRemovalStarted {
  std::string stageId;
  std::string nodeId;
  BigInteger cost;
  std::string currency;
  int64_t duration = 0;
};

enum class BarrierSpeedUpKind : int32_t { SuperCash = 0, Video = 1 };

struct BarrierSpedUp {
  std::string stageId;
  std::string nodeId;
  BarrierSpeedUpKind kind = BarrierSpeedUpKind::SuperCash;
  BigInteger cost;
  std::string currency;
  // What is left of the countdown, in milliseconds.
  int64_t remaining = 0;
};

struct BarrierRemoved {
  std::string stageId;
  std::string nodeId;
};

struct StageUnlocked {
  std::string stageId;
  BigInteger cost;
  std::string currency;
};

struct StageChanged {
  std::string fromMapId;
  std::string fromStageId;
  std::string mapId;
  std::string stageId;
};

struct StagePrestiged {
  std::string stageId;
  int32_t level = 0;  // the new prestige level
  BigInteger cost;
  std::string currency;
  BigInteger reward;
  std::string rewardCurrency;
};

struct ManagerHired {
  std::string nodeId;
  std::string managerInvId;
  BigInteger cost;
  std::string currency;
  // The line had no manager, so the new one took its place.
  bool assigned = false;
};

struct ManagerAssigned {
  std::string nodeId;
  std::string managerInvId;
  // The manager the line had before; empty when it had none.
  std::string replacedInvId;
};

struct ManagerUnassigned {
  std::string nodeId;
  std::string managerInvId;
};

struct ManagerSold {
  std::string managerInvId;
  std::string nodeId;  // the line it worked on; empty when it was idle
  BigInteger refund;
  std::string currency;
};

struct ManagerSkillUsed {
  std::string nodeId;
  std::string managerInvId;
};

enum class ItemKind : int32_t { Boost = 0, InstantCash = 1 };

struct ItemUsed {
  std::string itemId;
  ItemKind kind = ItemKind::Boost;
  int32_t quantity = 0;
  // What an instant-cash item paid; zero for boosts.
  BigInteger cash;
  std::string currency;
};

struct IdleCashCollected {
  std::string stageId;
  BigInteger amount;
  std::string currency;
  bool boosted = false;
};

// A reward of one currency paid into the wallet (an objective's or a congratulation's).
struct CurrencyRewardCollected {
  std::string currency;
  BigInteger amount;
};

struct DailyRewardCollected {
  int32_t day = 0;
  std::vector<std::shared_ptr<Mintwell::DailyReward>> rewards;
};

struct ResearchLeveledUp {
  std::string nodeId;  // the research node's asset name
  int32_t from = 0;
  int32_t to = 0;
  BigInteger cost;
  std::string currency;
};

struct ResearchReset {
  std::string branch;  // empty when every branch was reset
  BigInteger price;
  std::string priceCurrency;
  // What came back, per currency.
  Velmora::Platform::OrderedDictionary<std::string, BigInteger> refund;
};

struct ResearchPointsBought {
  std::string currency;
  int32_t bought = 0;
  int32_t wanted = 0;
  std::string costCurrency;
};

struct SuperManagerKept {
  std::string managerId;
  // The gacha package whose pull was kept.
  std::string packageId;
  // The pull prices of the package started over.
  bool pullPriceReset = false;
};

// A shop package bought: its price option and what it granted.
struct PackagePurchased {
  std::string packageId;
  int32_t costIndex = 0;
  // The wallet key paid from, or the video placement watched.
  std::string currency;
  BigInteger price;
  int32_t itemCount = 0;
};

struct OutfitActivated {
  std::string outfitId;
};

// Outfit id -> cards gained, in the order they were dealt.
using OutfitCards = Velmora::Platform::OrderedDictionary<std::string, int32_t>;

struct ChestOpened {
  std::string chestId;
  OutfitCards cards;
};

struct OperationRefused {
  // The execute that refused, as the operation names it ("LevelUp", "HireManager", ...).
  std::string operation;
  Refusal refusal;
};

class OperationEvents {
 public:
  template <class T>
  using Stream = Velmora::Platform::Observable<T>;

  Stream<NodeLeveledUp> OnNodeLeveledUp() const { return nodeLeveledUp_.AsObservable(); }
  Stream<BarrierRemovalStarted> OnBarrierRemovalStarted() const {
    return barrierRemovalStarted_.AsObservable();
  }
  Stream<BarrierSpedUp> OnBarrierSpedUp() const { return barrierSpedUp_.AsObservable(); }
  Stream<BarrierRemoved> OnBarrierRemoved() const { return barrierRemoved_.AsObservable(); }
  Stream<StageUnlocked> OnStageUnlocked() const { return stageUnlocked_.AsObservable(); }
  Stream<StageChanged> OnStageChanged() const { return stageChanged_.AsObservable(); }
  Stream<StagePrestiged> OnStagePrestiged() const { return stagePrestiged_.AsObservable(); }
  Stream<ManagerHired> OnManagerHired() const { return managerHired_.AsObservable(); }
  Stream<ManagerAssigned> OnManagerAssigned() const { return managerAssigned_.AsObservable(); }
  Stream<ManagerUnassigned> OnManagerUnassigned() const { return managerUnassigned_.AsObservable(); }
  Stream<ManagerSold> OnManagerSold() const { return managerSold_.AsObservable(); }
  Stream<ManagerSkillUsed> OnManagerSkillUsed() const { return managerSkillUsed_.AsObservable(); }
  Stream<ItemUsed> OnItemUsed() const { return itemUsed_.AsObservable(); }
  Stream<IdleCashCollected> OnIdleCashCollected() const { return idleCashCollected_.AsObservable(); }
  Stream<DailyRewardCollected> OnDailyRewardCollected() const { return dailyRewardCollected_.AsObservable(); }
  Stream<CurrencyRewardCollected> OnCurrencyRewardCollected() const {
    return currencyRewardCollected_.AsObservable();
  }
  Stream<ResearchLeveledUp> OnResearchLeveledUp() const { return researchLeveledUp_.AsObservable(); }
  Stream<ResearchReset> OnResearchReset() const { return researchReset_.AsObservable(); }
  Stream<ResearchPointsBought> OnResearchPointsBought() const { return researchPointsBought_.AsObservable(); }
  Stream<SuperManagerKept> OnSuperManagerKept() const { return superManagerKept_.AsObservable(); }
  Stream<PackagePurchased> OnPackagePurchased() const { return packagePurchased_.AsObservable(); }
  Stream<OutfitActivated> OnOutfitActivated() const { return outfitActivated_.AsObservable(); }
  Stream<ChestOpened> OnChestOpened() const { return chestOpened_.AsObservable(); }
  Stream<OperationRefused> OnRefused() const { return refused_.AsObservable(); }

  // Raised by the operations only.
  void Raise(const NodeLeveledUp& e) { nodeLeveledUp_.OnNext(e); }
  void Raise(const BarrierRemovalStarted& e) { barrierRemovalStarted_.OnNext(e); }
  void Raise(const BarrierSpedUp& e) { barrierSpedUp_.OnNext(e); }
  void Raise(const BarrierRemoved& e) { barrierRemoved_.OnNext(e); }
  void Raise(const StageUnlocked& e) { stageUnlocked_.OnNext(e); }
  void Raise(const StageChanged& e) { stageChanged_.OnNext(e); }
  void Raise(const StagePrestiged& e) { stagePrestiged_.OnNext(e); }
  void Raise(const ManagerHired& e) { managerHired_.OnNext(e); }
  void Raise(const ManagerAssigned& e) { managerAssigned_.OnNext(e); }
  void Raise(const ManagerUnassigned& e) { managerUnassigned_.OnNext(e); }
  void Raise(const ManagerSold& e) { managerSold_.OnNext(e); }
  void Raise(const ManagerSkillUsed& e) { managerSkillUsed_.OnNext(e); }
  void Raise(const ItemUsed& e) { itemUsed_.OnNext(e); }
  void Raise(const IdleCashCollected& e) { idleCashCollected_.OnNext(e); }
  void Raise(const DailyRewardCollected& e) { dailyRewardCollected_.OnNext(e); }
  void Raise(const CurrencyRewardCollected& e) { currencyRewardCollected_.OnNext(e); }
  void Raise(const ResearchLeveledUp& e) { researchLeveledUp_.OnNext(e); }
  void Raise(const ResearchReset& e) { researchReset_.OnNext(e); }
  void Raise(const ResearchPointsBought& e) { researchPointsBought_.OnNext(e); }
  void Raise(const SuperManagerKept& e) { superManagerKept_.OnNext(e); }
  void Raise(const PackagePurchased& e) { packagePurchased_.OnNext(e); }
  void Raise(const OutfitActivated& e) { outfitActivated_.OnNext(e); }
  void Raise(const ChestOpened& e) { chestOpened_.OnNext(e); }
  // Writes a logged refusal's line to the error log, then tells the subscribers.
  void Refuse(const std::string& operation, const Refusal& refusal);

 private:
  Velmora::Platform::Subject<NodeLeveledUp> nodeLeveledUp_;
  Velmora::Platform::Subject<BarrierRemovalStarted> barrierRemovalStarted_;
  Velmora::Platform::Subject<BarrierSpedUp> barrierSpedUp_;
  Velmora::Platform::Subject<BarrierRemoved> barrierRemoved_;
  Velmora::Platform::Subject<StageUnlocked> stageUnlocked_;
  Velmora::Platform::Subject<StageChanged> stageChanged_;
  Velmora::Platform::Subject<StagePrestiged> stagePrestiged_;
  Velmora::Platform::Subject<ManagerHired> managerHired_;
  Velmora::Platform::Subject<ManagerAssigned> managerAssigned_;
  Velmora::Platform::Subject<ManagerUnassigned> managerUnassigned_;
  Velmora::Platform::Subject<ManagerSold> managerSold_;
  Velmora::Platform::Subject<ManagerSkillUsed> managerSkillUsed_;
  Velmora::Platform::Subject<ItemUsed> itemUsed_;
  Velmora::Platform::Subject<IdleCashCollected> idleCashCollected_;
  Velmora::Platform::Subject<DailyRewardCollected> dailyRewardCollected_;
  Velmora::Platform::Subject<CurrencyRewardCollected> currencyRewardCollected_;
  Velmora::Platform::Subject<ResearchLeveledUp> researchLeveledUp_;
  Velmora::Platform::Subject<ResearchReset> researchReset_;
  Velmora::Platform::Subject<ResearchPointsBought> researchPointsBought_;
  Velmora::Platform::Subject<SuperManagerKept> superManagerKept_;
  Velmora::Platform::Subject<PackagePurchased> packagePurchased_;
  Velmora::Platform::Subject<OutfitActivated> outfitActivated_;
  Velmora::Platform::Subject<ChestOpened> chestOpened_;
  Velmora::Platform::Subject<OperationRefused> refused_;
};

}  // namespace Velmora::Grillhaus::Operations
