#pragma once
// Hand-made packages added to the shipped catalogue of a test's model, for the shop's rules that
// the shipped catalogue shows only in part (a shelf of packs, quantities of one currency).
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Economy/Data/DataManager.h"
#include "Economy/Shop/ShopPackageManager.h"
#include "Simulation/Data/DataAsset.h"

namespace Velmora::Grillhaus::Testing {

struct PackDef {
  std::string id;
  std::string currencyOfContent;  // the refId of its one item, of type "Currency"
  int32_t quantity = 1;
  int64_t amount = 1;  // the item's value
  std::string priceCurrency;
  int64_t price = 0;
  std::string shelf = "layout_super_cash";
};

// Puts the packages after the shipped ones (replacing any of the same id, and those of the last
// call) and rebuilds the shop's records, as a catalogue holding them would have.
class ExtraShopPackages {
 public:
  ExtraShopPackages(Mintwell::DataManager& data, Mintwell::DefaultShopPackageManager& packages)
      : data_(data), packages_(packages), shipped_(data.ShopPackageData()) {}

  void Set(const std::vector<PackDef>& defs) {
    using namespace Velmora::Mintwell;
    std::vector<std::shared_ptr<DefaultShopPackageAsset>> list;
    for (const auto& entry : *shipped_) {
      const auto& package = entry.second;
      if (std::none_of(defs.begin(), defs.end(), [&](const PackDef& d) { return d.id == package->Id(); }))
        list.push_back(package);
    }
    for (const auto& def : defs) {
      auto item = std::make_shared<DefaultShopPackageItemAsset>();
      item->SetName("item_" + def.id);
      item->id = "item_" + def.id;
      item->type = "Currency";
      item->refId = def.currencyOfContent;
      item->value = BigIntegerByteArray(Velmora::Platform::BigInteger(def.amount));
      auto package = std::make_shared<DefaultShopPackageAsset>();
      package->SetName(def.id);
      package->id = def.id;
      package->layoutGroupId = def.shelf;
      package->items.push_back({def.quantity, item->id, item});
      DefaultShopPackageCost cost;
      cost.type = "Currency";
      cost.name = def.priceCurrency;
      cost.value = BigIntegerByteArray(Velmora::Platform::BigInteger(def.price));
      package->costs.push_back(cost);
      list.push_back(package);
    }
    auto asset = std::make_shared<DataAsset<DefaultShopPackageAsset>>(list);
    asset->Initialize();
    data_.SetShopPackageData(asset);
    packages_.SetData(std::nullopt);
  }

  // Six packs "SuperCashCommon1" to "SuperCashCommon6" granting 80, 200, 500, 1200, 2500 and 6000
  // super cash for 1000 of the first map's cash each.
  void SetSuperCashPacks() {
    std::vector<PackDef> packs;
    const int64_t amounts[] = {80, 200, 500, 1200, 2500, 6000};
    for (int i = 0; i < 6; ++i)
      packs.push_back({"SuperCashCommon" + std::to_string(i + 1), "super", 1, amounts[i], "cash_map1", 1000});
    Set(packs);
  }

 private:
  Mintwell::DataManager& data_;
  Mintwell::DefaultShopPackageManager& packages_;
  std::shared_ptr<Mintwell::IData<Mintwell::DefaultShopPackageAsset>> shipped_;
};

}  // namespace Velmora::Grillhaus::Testing
