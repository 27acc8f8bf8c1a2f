#pragma once
// Outfits and chests: the one active outfit of each node kind gives its abilities, at the level
// its cards reach, to every machine of that kind and to the sinks of its map's stages; opening
// a chest deals the cards of its gacha pull among outfits of the pulled rarities.
//
// The abilities go on the nodes directly and are kept only in this controller's list, which is
// not saved. So the list is rebuilt whenever the node objects change (factories built or their
// nodes replaced), and after a save restores the nodes' effect sets in place (OnSaveRestored).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/DI/Lifecycle.h"
#include "Platform/Reactive/Disposable.h"
#include "Platform/Util/OrderedDictionary.h"
#include "Simulation/Abilities/AttributeEffectAbility.h"

namespace Velmora::Platform {
class RandomGenerator;
}

namespace Velmora::Mintwell {

class BaseNode;
class BaseNodeFactoryCollection;
class DataManager;
class IGachaManager;
class InventoryManager;
class Outfit;

class OutfitController : public Velmora::Platform::IInitializable {
 public:
  static constexpr const char* DEFAULT_WAREHOUSE_OUTFIT_KEY = "DEFAULT_WAREHOUSE_OUTFIT";
  static constexpr const char* DEFAULT_ELEVATOR_OUTFIT_KEY = "DEFAULT_ELEVATOR_OUTFIT";
  static constexpr const char* DEFAULT_WORKER_OUTFIT_KEY = "DEFAULT_WORKER_OUTFIT";
  // At most this many distinct outfits share the cards of one chest.
  static constexpr int32_t CHEST_OUTFIT_BUDGET = 9;

  using CardsDealt = Velmora::Platform::OrderedDictionary<std::string, int32_t>;

  // random picks the outfits that receive a chest's cards.
  OutfitController(std::shared_ptr<const DataManager> dataManager,
                   std::shared_ptr<IGachaManager> gachaManager,
                   std::shared_ptr<InventoryManager> inventoryManager,
                   std::shared_ptr<BaseNodeFactoryCollection> nodeFactoryCollection,
                   std::shared_ptr<Velmora::Platform::RandomGenerator> random);
  OutfitController(const OutfitController&) = delete;
  OutfitController& operator=(const OutfitController&) = delete;

  // Gives each node kind without an active outfit its default one, then applies them all.
  void Initialize() override;
  void ApplyAll();
  void UnapplyAll();
  void ReapplyAll();
  // The outfit must be owned (KeyNotFoundException otherwise).
  void Activate(const std::string& outfitId);
  // Takes one chest and deals its pull; outfit id -> cards gained, in the order first dealt.
  CardsDealt OpenChest(const std::string& chestId);

  // After a save restored the nodes' effect sets: the outfit effects in them belong to no
  // ability of this process, so they are taken off and the active outfits applied afresh. Saved
  // chests whose id differs from a chest of the design data only in case are counted under the
  // design's id (older saves wrote the ids in lower case).
  void OnSaveRestored();

  const std::vector<std::shared_ptr<AttributeEffectAbility>>& abilities() const { return abilities_; }
  // The saved abilities, replaced whole when a save is read.
  void SetAbilities(std::vector<std::shared_ptr<AttributeEffectAbility>> abilities) {
    abilities_ = std::move(abilities);
    worn_.reset();
  }

 private:
  void StripOutfitEffects(const std::vector<std::shared_ptr<BaseNode>>& nodes) const;
  std::vector<std::shared_ptr<BaseNode>> AllNodes() const;
  int32_t Pick(int32_t count) const;
  void AdoptSavedChestIds();
  // Puts one outfit on at the level and appends its abilities; returns how many.
  size_t Wear(const Outfit& outfit, int32_t level);
  // Takes off only the outfits whose level or active flag changed and puts on the new ones;
  // the list ends as ApplyAll would build it.
  void ReapplyChanged();

  std::shared_ptr<const DataManager> dataManager_;
  std::shared_ptr<IGachaManager> gachaManager_;
  std::shared_ptr<InventoryManager> inventoryManager_;
  std::shared_ptr<BaseNodeFactoryCollection> nodeFactoryCollection_;
  std::shared_ptr<Velmora::Platform::RandomGenerator> random_;
  std::vector<std::shared_ptr<AttributeEffectAbility>> abilities_;
  // abilities_ in runs, one per outfit worn, in list order; none when the list came from a save.
  struct Worn {
    std::string outfitId;
    int32_t level = 0;
    size_t count = 0;
  };
  std::optional<std::vector<Worn>> worn_{std::in_place};
  Velmora::Platform::Disposable factoriesBuilt_;
  Velmora::Platform::Disposable nodesReplaced_;
};

}  // namespace Velmora::Mintwell
