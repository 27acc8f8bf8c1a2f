#pragma once
// The shop engine: every package definition with one runtime record each, the visibility,
// availability and price questions, purchases from their checks through the payment to the
// granting, the hiding of limited-time packages when their time is up, and the clearing of the
// daily counters at a new day. The handlers hold the rules; this sequences them.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Economy/Shop/IShopPackageHandlers.h"
#include "Platform/DI/Lifecycle.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Reactive/Disposable.h"
#include "Platform/Reactive/Event.h"
#include "Platform/Reactive/IScheduler.h"
#include "Platform/Util/OrderedDictionary.h"

namespace Velmora::Mintwell {

class DataManager;
class GameTimeManager;

class IShopPackageManager {
 public:
  using Records = std::vector<ShopPackageDataPtr>;
  using VisibilityChangedEvent =
      Velmora::Platform::Event<const IShopPackageManager&, const ShopPackageVisibilityChangedEventArgs&>;
  using AvailabilityChangedEvent =
      Velmora::Platform::Event<const IShopPackageManager&, const ShopPackageAvailabilityChangedEventArgs&>;
  using PurchaseFinishedEvent =
      Velmora::Platform::Event<const IShopPackageManager&, const ShopPackagePurchaseEventArgs&>;

  virtual ~IShopPackageManager() = default;

  virtual const std::shared_ptr<IShopPackageCostHandler>& costHandler() const = 0;
  virtual const std::shared_ptr<IShopPackageItemHandler>& itemHandler() const = 0;
  virtual const std::shared_ptr<IShopPackageAvailabliltyHandler>& availabiltyHandler() const = 0;

  virtual bool IsPackageVisible(const std::string& id) const = 0;
  virtual bool IsPackageVisible(const DefaultShopPackageData& data) const = 0;
  virtual bool IsPackageAvailable(const std::string& id) const = 0;
  virtual bool IsPackageAvailable(const DefaultShopPackageData& data) const = 0;
  virtual bool IsPackageAffordable(const std::string& id, int costIdx) const = 0;
  virtual bool IsPackageAffordable(const DefaultShopPackageData& data, int costIdx) const = 0;
  virtual bool IsPackageAffordable(const DefaultShopPackageData& data,
                                   const DefaultShopPackageCost& cost) const = 0;
  virtual void UpdatePackagesVisibility(const Records& visible, const Records& invisible) = 0;
  virtual void UpdatePackagesAvailability(const Records& available, const Records& unavailable) = 0;
  // The granted items, or none on every failure (the finished event tells why).
  virtual Velmora::Platform::Task<std::optional<ShopPackagePurchaseResultItems>> PurchasePackage(
      std::string id, int costIdx) = 0;
  virtual void SetData(std::optional<Records> data) = 0;
  // Null for an id without a definition.
  virtual ShopPackageDataPtr GetPackageData(const std::string& id) const = 0;
  virtual Records GetAllPackageData() const = 0;
  virtual Velmora::Platform::BigInteger GetPackageCostValue(const DefaultShopPackageData& data,
                                                            const DefaultShopPackageCost& cost,
                                                            bool useDailyBoughtForLevelTable) const = 0;
  virtual Velmora::Platform::BigInteger GetPackageItemValue(const DefaultShopPackageData& data,
                                                            const DefaultShopPackageItem& item) const = 0;

  VisibilityChangedEvent PackageVisibilityChanged;
  AvailabilityChangedEvent PackageAvailabilityChanged;
  PurchaseFinishedEvent PackagePurchaseFinished;
};

class ShopPackageManager : public IShopPackageManager, public Velmora::Platform::IInitializable {
 public:
  using PackageDictionary = Velmora::Platform::OrderedDictionary<std::string, ShopPackageDataPtr>;

  // A detached manager that only holds records, as the save reader makes it.
  ShopPackageManager() = default;
  // The expiry timer runs on the scheduler, which must outlive the manager.
  ShopPackageManager(std::shared_ptr<GameTimeManager> gameTimeManager,
                     std::shared_ptr<const DataManager> dataManager,
                     std::shared_ptr<IShopPackageCostHandler> costHandler,
                     std::shared_ptr<IShopPackageItemHandler> itemHandler,
                     std::shared_ptr<IShopPackageAvailabliltyHandler> availabiltyHandler,
                     Velmora::Platform::IScheduler& scheduler);
  ~ShopPackageManager() override;
  ShopPackageManager(const ShopPackageManager&) = delete;
  ShopPackageManager& operator=(const ShopPackageManager&) = delete;

  const std::shared_ptr<IShopPackageCostHandler>& costHandler() const override { return costHandler_; }
  const std::shared_ptr<IShopPackageItemHandler>& itemHandler() const override { return itemHandler_; }
  const std::shared_ptr<IShopPackageAvailabliltyHandler>& availabiltyHandler() const override {
    return availabiltyHandler_;
  }

  ShopPackageDataPtr GetPackageData(const std::string& id) const override;
  Records GetAllPackageData() const override;
  bool IsPackageVisible(const std::string& id) const override;
  bool IsPackageVisible(const DefaultShopPackageData& data) const override;
  bool IsPackageAvailable(const std::string& id) const override;
  bool IsPackageAvailable(const DefaultShopPackageData& data) const override;
  // False for an index outside the priority visible cost list.
  bool IsPackageAffordable(const std::string& id, int costIdx) const override;
  bool IsPackageAffordable(const DefaultShopPackageData& data, int costIdx) const override;
  bool IsPackageAffordable(const DefaultShopPackageData& data,
                           const DefaultShopPackageCost& cost) const override;
  ShopPackageCostList GetPriorityVisibleCostList(const DefaultShopPackageData& data) const;
  Velmora::Platform::BigInteger GetPackageCostValue(const DefaultShopPackageData& data, int idx,
                                                    bool useDailyBoughtForLevelTable) const;
  Velmora::Platform::BigInteger GetPackageCostValue(const DefaultShopPackageData& data,
                                                    const DefaultShopPackageCost& cost,
                                                    bool useDailyBoughtForLevelTable) const override;
  Velmora::Platform::BigInteger GetPackageWithMultiTimesCostValue(const DefaultShopPackageData& data,
                                                                  const DefaultShopPackageCost& cost,
                                                                  int times) const;
  Velmora::Platform::BigInteger GetPackageItemValue(const DefaultShopPackageData& data, int idx) const;
  Velmora::Platform::BigInteger GetPackageItemValue(const DefaultShopPackageData& data,
                                                    const DefaultShopPackageItem& item) const override;

  // A purchase's checks run at its start; a video payment suspends it until the video ends.
  // A payment taken and then followed by a failure in the counting or granting is refunded.
  Velmora::Platform::Task<std::optional<ShopPackagePurchaseResultItems>> PurchasePackage(
      std::string id, int costIdx) override;
  // The offered option that is this very object or has its Id and Value; none (and no event)
  // when no offered option matches.
  Velmora::Platform::Task<std::optional<ShopPackagePurchaseResultItems>> PurchasePackage(
      std::string id, const DefaultShopPackageCost& cost);
  Velmora::Platform::Task<ShopPackagePurchaseEventArgs> DeduceCost(ShopPackageDataPtr data, int costIdx);
  ShopPackagePurchaseResultItems SendPackageItems(const DefaultShopPackageData& data);
  ShopPackagePurchaseResultItems SendItem(const ShopPackageItemAsset& item);

  // Both raise their event with the records of both lists (shown first) unless both are empty.
  void UpdatePackagesVisibility(const Records& visible, const Records& invisible) override;
  void UpdatePackagesAvailability(const Records& available, const Records& unavailable) override;
  // Hides the limited-time packages whose time is up and arms the timer for the next end.
  virtual void UpdatePackageExpiration();
  // Replaces every record (ArgumentException for a repeated id); none leaves an empty set.
  void SetData(std::optional<Records> data) override;
  // Copies the saved state of every package both hold; raises nothing.
  void LoadSave(const ShopPackageManager& saved);
  // Builds the records, hides expired packages, and follows the new day and every absence.
  void Initialize() override;

  // Saved state: package id to record.
  PackageDictionary packageDataDict;

 private:
  void InitData();
  Velmora::Platform::Task<std::optional<ShopPackagePurchaseResultItems>> Purchase(ShopPackageDataPtr record,
                                                                                  int costIdx);
  void Finish(const ShopPackageDataPtr& record, bool success, ShopPackagePurchaseFailReason reason,
              std::optional<ShopPackagePurchaseResultItems> items, std::any data = {});

  std::shared_ptr<GameTimeManager> gameTimeManager_;
  std::shared_ptr<const DataManager> dataManager_;
  std::shared_ptr<IShopPackageCostHandler> costHandler_;
  std::shared_ptr<IShopPackageItemHandler> itemHandler_;
  std::shared_ptr<IShopPackageAvailabliltyHandler> availabiltyHandler_;
  Velmora::Platform::IScheduler* scheduler_ = nullptr;
  Velmora::Platform::OrderedDictionary<std::string, std::shared_ptr<const DefaultShopPackageAsset>> asset_;
  Velmora::Platform::CompositeDisposable disposables_;
  Velmora::Platform::Disposable updatePackageExpirationDisposable_;
  // False once the manager is gone: a video payment may end (cancelled) after that.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class DefaultShopPackageManager final : public ShopPackageManager {
 public:
  using ShopPackageManager::ShopPackageManager;
};

}  // namespace Velmora::Mintwell
