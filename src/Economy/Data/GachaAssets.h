/*
 * Models a bundle as nested values: it holds pairs of a pool and a draw count, and each pool's
 * entries point to shop items.
 */
#pragma once
// Gacha bundles: pools drawn a number of times, each a weighted list of shop items.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Economy/Data/ShopAssets.h"
#include "Platform/Assets/DataAsset.h"

namespace Velmora::Mintwell {

struct GachaEntryAsset {
  float probability = 0;
  std::string itemId;
  // Held by base class; ReadPool fills it with a DefaultShopPackageItemAsset.
  std::shared_ptr<ShopPackageItemAsset> item;
};

struct GachaPoolAsset {
  std::string id;
  std::vector<std::string> entryIds;
  std::vector<GachaEntryAsset> entries;
};

struct GachaPoolQuantityPair {
  std::string id;
  std::shared_ptr<GachaPoolAsset> pool;
  int32_t quantity = 0;
};

class GachaBundleAsset : public Velmora::Platform::DataAsset {
 public:
  const std::string& Id() const { return id; }
  const std::vector<GachaPoolQuantityPair>& Pools() const { return pools; }

  std::string id;
  // Read from its own field; Pools() returns only the other list.
  std::vector<GachaPoolQuantityPair> poolData;
  std::vector<GachaPoolQuantityPair> pools;
};

}  // namespace Velmora::Mintwell
