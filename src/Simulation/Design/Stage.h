#pragma once
// One factory: the tree of its machines from the sink, with the stage's currency and prices.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "Simulation/Design/AbilityAsset.h"
#include "Simulation/Design/StageGraphNode.h"
#include "Simulation/Numbers/BigIntegerByteArray.h"

namespace Velmora::Mintwell {

class Stage : public BaseGraph<StageGraphNode, StageGraphLink> {
 public:
  const std::string& StageName() const { return stageName; }
  const std::string& Currency() const { return currency; }
  const std::string& UnlockCurrency() const { return unlockCurrency; }
  BigInteger UnlockCost() const { return unlockCost.ToBigInteger(); }
  const std::shared_ptr<AbilityAsset>& Prestige() const { return prestige; }
  const LevelTablePtr& PrestigeCost() const { return prestigeCost; }
  const std::string& IconId() const { return iconId; }
  const std::string& VisualSettingsId() const { return visualSettingsId; }

  // The stage id is the asset's name.
  void OnEnable() override {
    stageName = Name();
    BaseGraph::OnEnable();
  }

  std::string stageName;
  std::string currency;
  std::string unlockCurrency;
  BigIntegerByteArray unlockCost;
  std::shared_ptr<AbilityAsset> prestige;
  LevelTablePtr prestigeCost;
  std::string iconId;
  std::string visualSettingsId;
};

}  // namespace Velmora::Mintwell
