#pragma once
// The runtime records of the shop's groups (pages) and layout groups (shelves), and the
// rotation of rotating shelves: each period a shelf shows a weighted random choice of a fixed
// number of its packages and hides the rest. Records are not saved: every start rotates anew.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Economy/Data/ShopAssets.h"
#include "Platform/DI/Lifecycle.h"
#include "Platform/Reactive/Disposable.h"
#include "Platform/Reactive/IScheduler.h"
#include "Platform/Time/DateTime.h"
#include "Platform/Time/TimeSpan.h"
#include "Platform/Util/OrderedDictionary.h"

namespace Velmora::Mintwell {

class DataManager;
class GameTimeManager;
class IShopPackageManager;

class ShopPackageGroupData {
 public:
  virtual ~ShopPackageGroupData() = default;
  std::string Id;
  std::shared_ptr<const ShopPackageGroupAsset> Asset;
};
class DefaultShopPackageGroupData : public ShopPackageGroupData {};

class ShopPackageLayoutGroupData {
 public:
  virtual ~ShopPackageLayoutGroupData() = default;
  std::string Id;
  std::shared_ptr<const ShopPackageLayoutGroupAsset> Asset;
  Velmora::Platform::DateTime RotateStartDate;  // MinValue until the first rotation
};
class DefaultShopPackageLayoutGroupData : public ShopPackageLayoutGroupData {};

using ShopPackageGroupDataPtr = std::shared_ptr<DefaultShopPackageGroupData>;
using ShopPackageLayoutGroupDataPtr = std::shared_ptr<DefaultShopPackageLayoutGroupData>;

class IShopPackageGroupManager {
 public:
  virtual ~IShopPackageGroupManager() = default;
  // Null for an id no definition has.
  virtual ShopPackageGroupDataPtr GetPackageGroupData(const std::string& id) = 0;
  virtual std::vector<ShopPackageGroupDataPtr> GetAllPackageGroupData() const = 0;
};

class IShopPackageLayoutGroupManager {
 public:
  virtual ~IShopPackageLayoutGroupManager() = default;
  virtual ShopPackageLayoutGroupDataPtr GetPackageLayoutData(const std::string& id) = 0;
  virtual std::vector<ShopPackageLayoutGroupDataPtr> GetAllPackageLayoutData() const = 0;
  // Time left until the shelf rotates again.
  virtual Velmora::Platform::TimeSpan GetLayoutGroupRotateTimeSpan(const std::string& id) = 0;
};

class ShopPackageGroupManager : public IShopPackageGroupManager, public Velmora::Platform::IInitializable {
 public:
  ShopPackageGroupManager(std::shared_ptr<const DataManager> dataManager,
                          std::shared_ptr<IShopPackageManager> shopPackageManager);

  void Initialize() override;
  // Replaces the records by the given ones keyed by Id, then gives every definition one.
  virtual void SetData(std::optional<std::vector<ShopPackageGroupDataPtr>> data);
  ShopPackageGroupDataPtr GetPackageGroupData(const std::string& id) override;
  // Every record, in definition order.
  std::vector<ShopPackageGroupDataPtr> GetAllPackageGroupData() const override;

 private:
  void InitData();

  std::shared_ptr<const DataManager> dataManager_;
  std::shared_ptr<IShopPackageManager> shopPackageManager_;
  Velmora::Platform::OrderedDictionary<std::string, std::shared_ptr<const ShopPackageGroupAsset>> asset_;
  Velmora::Platform::OrderedDictionary<std::string, ShopPackageGroupDataPtr> dataDict_;
};

class ShopPackageLayoutGroupManager : public IShopPackageLayoutGroupManager,
                                      public Velmora::Platform::IInitializable {
 public:
  // The rotation timer runs on the scheduler, which must outlive the manager.
  ShopPackageLayoutGroupManager(std::shared_ptr<const DataManager> dataManager,
                                std::shared_ptr<IShopPackageManager> shopPackageManager,
                                std::shared_ptr<const GameTimeManager> gameTimeManager,
                                Velmora::Platform::IScheduler& scheduler);
  ~ShopPackageLayoutGroupManager() override;
  ShopPackageLayoutGroupManager(const ShopPackageLayoutGroupManager&) = delete;
  ShopPackageLayoutGroupManager& operator=(const ShopPackageLayoutGroupManager&) = delete;

  // Gives every definition a record, then rotates every rotating shelf.
  void Initialize() override;
  virtual void SetData(std::optional<std::vector<ShopPackageLayoutGroupDataPtr>> data);
  ShopPackageLayoutGroupDataPtr GetPackageLayoutData(const std::string& id) override;
  std::vector<ShopPackageLayoutGroupDataPtr> GetAllPackageLayoutData() const override;
  // KeyNotFoundException for an id no definition has.
  Velmora::Platform::TimeSpan GetLayoutGroupRotateTimeSpan(const std::string& id) override;
  // Rotates the shelves that are due and arms one timer for the earliest next rotation.
  virtual void UpdateLayoutGroupRotation();

 private:
  void InitData();

  std::shared_ptr<const DataManager> dataManager_;
  std::shared_ptr<IShopPackageManager> shopPackageManager_;
  std::shared_ptr<const GameTimeManager> gameTimeManager_;
  Velmora::Platform::IScheduler& scheduler_;
  Velmora::Platform::OrderedDictionary<std::string, std::shared_ptr<const ShopPackageLayoutGroupAsset>>
      asset_;
  Velmora::Platform::OrderedDictionary<std::string, ShopPackageLayoutGroupDataPtr> dataDict_;
  Velmora::Platform::Disposable updateLayoutGroupRotationDisposable_;
  Velmora::Platform::Disposable offlineSubscription_;
};

class DefaultShopPackageGroupManager final : public ShopPackageGroupManager {
 public:
  using ShopPackageGroupManager::ShopPackageGroupManager;
};

class DefaultShopPackageLayoutGroupManager final : public ShopPackageLayoutGroupManager {
 public:
  using ShopPackageLayoutGroupManager::ShopPackageLayoutGroupManager;
};

}  // namespace Velmora::Mintwell
