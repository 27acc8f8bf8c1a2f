#pragma once
// The store's converters of the saved controllers. Each writes its controller as MessagePack under
// the shared options and restores in place: it reads a detached controller and moves the saved
// state into the live one, which it returns.
#include <memory>
#include <string>

#include "GameSave/Store/GameSaveConverter.h"

namespace Velmora::Mintwell {
class AdBoostController;
class BoostController;
class CountdownTimerManager;
class DefaultShopPackageManager;
class InventoryManager;
class NodeBarrierController;
class OutfitController;
class ResearchController;
class SimulationController;
class StageContainerController;
}  // namespace Velmora::Mintwell

namespace Velmora::GameSave {

class SaveTypeRegistry;

// The saved controller types under their saved names; run once through the registry's RegisterOnce
// (every converter does so when it is made).
void RegisterFormatSaveTypes(SaveTypeRegistry& types);

template <class Controller>
class ControllerSaveConverter : public GameSaveConverter {
 public:
  bool CanSerialize(const SaveType& type) override;
  SerializedValue Serialize(const SaveValue& value) override;
  SaveValue Deserialize(const std::string& typeName, const std::vector<uint8_t>& bytes) override;

 protected:
  explicit ControllerSaveConverter(std::shared_ptr<Controller> live);
  virtual void MoveInto(Controller& live, const std::shared_ptr<Controller>& read) = 0;

  std::shared_ptr<Controller> live_;
};

#define VELMORA_SAVE_CONVERTER(Name, Controller)                                        \
  class Name final : public ControllerSaveConverter<Velmora::Mintwell::Controller> {    \
   public:                                                                              \
    explicit Name(std::shared_ptr<Velmora::Mintwell::Controller> live);                 \
                                                                                        \
   private:                                                                             \
    void MoveInto(Velmora::Mintwell::Controller& live,                                  \
                  const std::shared_ptr<Velmora::Mintwell::Controller>& read) override; \
  };
VELMORA_SAVE_CONVERTER(SimulationSaveConverter, SimulationController)
VELMORA_SAVE_CONVERTER(InventorySaveConverter, InventoryManager)
VELMORA_SAVE_CONVERTER(CountdownTimerSaveConverter, CountdownTimerManager)
VELMORA_SAVE_CONVERTER(NodeBarrierSaveConverter, NodeBarrierController)
VELMORA_SAVE_CONVERTER(BoostSaveConverter, BoostController)
VELMORA_SAVE_CONVERTER(ResearchSaveConverter, ResearchController)
VELMORA_SAVE_CONVERTER(ShopPackageSaveConverter, DefaultShopPackageManager)
VELMORA_SAVE_CONVERTER(AdBoostSaveConverter, AdBoostController)
VELMORA_SAVE_CONVERTER(OutfitSaveConverter, OutfitController)
VELMORA_SAVE_CONVERTER(StageSaveConverter, StageContainerController)
#undef VELMORA_SAVE_CONVERTER

}  // namespace Velmora::GameSave
