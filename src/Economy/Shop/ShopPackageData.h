#pragma once
// The runtime record of one shop package: its purchase counters and its visibility and
// availability flags. Owned by the shop package manager and saved through it.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "Economy/Data/ShopAssets.h"
#include "Platform/Time/DateTime.h"

namespace Velmora::Mintwell {

class ShopPackageData {
 public:
  using CountDictionary = std::map<std::string, int32_t>;

  ShopPackageData() = default;
  virtual ~ShopPackageData() = default;

  const std::shared_ptr<const DefaultShopPackageAsset>& Asset() const { return asset_; }
  void SetAsset(std::shared_ptr<const DefaultShopPackageAsset> value) { asset_ = std::move(value); }
  const std::string& Id() const { return id; }
  void SetId(std::string value) { id = std::move(value); }
  CountDictionary& BoughtCount() { return boughtCount; }
  const CountDictionary& BoughtCount() const { return boughtCount; }
  void SetBoughtCount(CountDictionary value) { boughtCount = std::move(value); }
  CountDictionary& DailyBoughtCount() { return dailyBoughtCount; }
  const CountDictionary& DailyBoughtCount() const { return dailyBoughtCount; }
  void SetDailyBoughtCount(CountDictionary value) { dailyBoughtCount = std::move(value); }
  Velmora::Platform::DateTime StartDate() const { return startDate; }
  void SetStartDate(Velmora::Platform::DateTime value) { startDate = value; }
  bool Visible() const { return visible; }
  void SetVisible(bool value) { visible = value; }

  // The stored flag, and with a definition also one option within its lifetime limit and one
  // (maybe another) within its daily limit; false for a definition without options.
  bool Available() const;
  void SetAvailable(bool value) { available = value; }
  // With a definition, the lifetime (daily) half of Available alone, stored flag aside.
  bool LifetimeAvailable() const;
  void SetLifetimeAvailable(bool value) { lifetimeAvailable = value; }
  bool DailyBoughtAvailable() const;
  void SetDailyBoughtAvailable(bool value) { dailyBoughtAvailable = value; }

  // Saved members. `available` is the stored flag: the save keeps it rather than Available(),
  // so a package held back only by today's limits comes back after the new day.
  std::string id;
  CountDictionary boughtCount;
  CountDictionary dailyBoughtCount;
  Velmora::Platform::DateTime startDate;  // MinValue: not started
  bool visible = true;
  bool available = true;
  bool lifetimeAvailable = false;
  bool dailyBoughtAvailable = false;

 private:
  std::shared_ptr<const DefaultShopPackageAsset> asset_;
};

class DefaultShopPackageData : public ShopPackageData {};

using ShopPackageDataPtr = std::shared_ptr<DefaultShopPackageData>;

// A count dictionary's entry, 0 when absent.
int32_t CountOf(const ShopPackageData::CountDictionary& counts, const std::string& key);

}  // namespace Velmora::Mintwell
