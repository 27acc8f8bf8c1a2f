/*
 * Holds the shop's design data as plain fields with read accessors beside them. A package owns its
 * price options by value and reaches what it grants through item rows, each pairing a quantity
 * with a shared item asset. A package refers to its layout group, and a layout group to its group,
 * by string id, and nothing here checks that the id exists. Amounts are kept as byte arrays and
 * turned into big integers when they are read.
 */
#pragma once
// The shop catalogue: grantable items, price options, packages, pages and shelves.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Assets/DataAsset.h"
#include "Simulation/Data/LevelTable.h"
#include "Simulation/Numbers/BigIntegerByteArray.h"

namespace Velmora::Mintwell {

class ShopPackageItemAsset : public Velmora::Platform::DataAsset {
 public:
  const std::string& Id() const { return id; }
  const std::string& Type() const { return type; }
  const std::string& RefId() const { return refId; }
  // Converts the stored bytes on each call, so keep the result when it is needed repeatedly.
  Velmora::Platform::BigInteger Value() const { return value.ToBigInteger(); }
  bool IsBonus() const { return isBonus; }
  const std::string& Desc() const { return desc; }
  const std::string& Sprite() const { return sprite; }

  std::string id;
  std::string type;
  // For an item that grants a manager, this is the key of the manager's design data, and value is
  // the level the manager is hired at.
  std::string refId;
  BigIntegerByteArray value;
  bool isBonus = false;
  std::string desc;
  std::string sprite;
};
class DefaultShopPackageItemAsset : public ShopPackageItemAsset {
 public:
  // The list-item template name for a package's prefab id; "" for an empty id.
  static std::string ConvertPrefabId(const std::string& prefabId);
};

// One way to pay for a package, with its own limits. The fixed price is in value; a level table
// can be attached beside it.
class ShopPackageCost {
 public:
  Velmora::Platform::BigInteger Value() const { return value.ToBigInteger(); }
  const std::string& Type() const { return type; }
  const std::string& Id() const { return name; }
  const std::string& LevelTableId() const { return levelTableId; }
  // Inside the class this method's name hides the type of the same name, so the type has to be
  // written with its namespace.
  const std::shared_ptr<const Mintwell::LevelTable>& LevelTable() const { return levelTable; }
  int32_t Priority() const { return priority; }
  int32_t DailyLimit() const { return dailyLimit; }
  int32_t LifetimeLimit() const { return lifetimeLimit; }
  float Discount() const { return discount; }
  // The key a package counts purchases with this option under: name, priority, daily limit,
  // lifetime limit and fixed value joined by "_". Options equal in all five share their counts.
  std::string BoughtCountId() const;

  BigIntegerByteArray value;
  std::string type;  // "Currency" or "VideoAd"
  // Part of the purchase-count key, as are value, priority and both limits. Editing one of them in
  // the design data gives the option a new key, so counts kept under the old key no longer apply
  // to it.
  std::string name;
  std::string levelTableId;
  std::shared_ptr<const Mintwell::LevelTable> levelTable;
  int32_t priority = 0;
  int32_t dailyLimit = 0;
  int32_t lifetimeLimit = 0;
  float discount = 0;
};
// Adds nothing to its base. Packages store it by value, so a class derived from it would lose its
// extra fields when put into the list.
class DefaultShopPackageCost : public ShopPackageCost {};

// One row of a package's contents. The id is the row's own field and is not read from the asset,
// which is null until it is set.
struct DefaultShopPackageItem {
  int32_t quantity = 0;
  std::string id;
  std::shared_ptr<DefaultShopPackageItemAsset> asset;

  int32_t Quantity() const { return quantity; }
  const std::string& Id() const { return id; }
  const std::shared_ptr<DefaultShopPackageItemAsset>& Asset() const { return asset; }
};

class DefaultShopPackageAsset : public Velmora::Platform::DataAsset {
 public:
  const std::string& Id() const { return id; }
  const std::string& DisplayName() const { return displayName; }
  const std::string& Desc() const { return desc; }
  const std::string& Condition() const { return condition; }
  float Duration() const { return duration; }
  const std::vector<DefaultShopPackageCost>& Costs() const { return costs; }
  const std::vector<DefaultShopPackageItem>& Items() const { return items; }
  float Probability() const { return probability; }
  int32_t SortingOrder() const { return sortingOrder; }
  const std::string& LayoutGroupId() const { return layoutGroupId; }
  const std::string& PrefabId() const { return prefabId; }
  const std::string& BgSprite() const { return bgSprite; }
  const std::string& Prefab() const { return prefab; }
  // Takes the string by value and moves it in, so a caller passing a temporary pays for no copy.
  // It leaves prefabId as it was.
  void SetPrefab(std::string value) { prefab = std::move(value); }

  std::string id;
  std::string displayName;
  std::string desc;
  std::string condition;
  float duration = 0;  // seconds
  std::vector<DefaultShopPackageCost> costs;
  std::vector<DefaultShopPackageItem> items;
  std::string layoutGroupId;
  std::string prefabId;
  float probability = 0;
  int32_t sortingOrder = 0;
  std::string specialPackageId;
  std::string bgSprite;
  std::string prefab;
};

// The values are numbered explicitly. Add new ones at the end with a fresh number, because
// renumbering would change the meaning of a number already stored.
enum class ShopPackageLayoutType : int32_t {
  Horizontal = 0,
  Vertical = 1,
  Grid = 2,
  GridX3 = 3,
  GridX3WithHeader = 4,
  GridX2SuperManagerLarge = 5,
  GridX2BoostLarge = 6,
  GridX2Fat = 7,
  SingleBanner = 8,
  BigBanner = 9,
};

class ShopPackageGroupAsset : public Velmora::Platform::DataAsset {
 public:
  const std::string& Id() const { return id; }
  int32_t SortingOrder() const { return sortingOrder; }
  const std::string& DisplayName() const { return displayName; }
  const std::string& Desc() const { return desc; }
  float TimeoutDuration() const { return timeoutDuration; }

  std::string id;
  int32_t sortingOrder = 0;
  std::string displayName;
  std::string desc;
  float timeoutDuration = 0;  // seconds
};

// A block of packages inside a group, with its own order and rotation settings. A new one is laid
// out horizontally until layoutType is set.
class ShopPackageLayoutGroupAsset : public Velmora::Platform::DataAsset {
 public:
  const std::string& Id() const { return id; }
  const std::string& GroupId() const { return groupId; }
  int32_t SortingOrder() const { return sortingOrder; }
  float RotatePeriod() const { return rotatePeriod; }
  int32_t RotateCount() const { return rotateCount; }
  const std::string& DisplayName() const { return displayName; }
  const std::string& Desc() const { return desc; }
  ShopPackageLayoutType LayoutType() const { return layoutType; }

  std::string id;
  std::string groupId;
  int32_t sortingOrder = 0;
  float rotatePeriod = 0;  // seconds
  int32_t rotateCount = 0;
  std::string displayName;
  std::string desc;
  ShopPackageLayoutType layoutType = ShopPackageLayoutType::Horizontal;
};

class DefaultShopPackageGroupAsset : public ShopPackageGroupAsset {};
class DefaultShopPackageLayoutAsset : public ShopPackageLayoutGroupAsset {};

}  // namespace Velmora::Mintwell
