/*
 * Saves controllers and loads them back into the objects already running. The template does the
 * common work: Capture turns a controller into bytes, Serialize completes them, and Deserialize
 * reads a separate controller and passes it to MoveInto, which each converter below defines for
 * its own controller. Deserialize returns the live object given to the constructor, so pointers
 * held elsewhere stay good. A single macro list of controllers drives both the registration of
 * saved names and the template instantiations.
 */
#include "GameSave/Formats/ControllerSaveConverters.h"

#include "Economy/Boosts/AdBoostController.h"
#include "Economy/Boosts/BoostController.h"
#include "Economy/Notifications/NotificationReminders.h"
#include "Economy/Outfits/OutfitController.h"
#include "Economy/Research/ResearchController.h"
#include "Economy/Shop/ShopPackageManager.h"
#include "Economy/Timers/CountdownTimerManager.h"
#include "GameSave/Formats/KessfoldMessagePackSerializationOption.h"
#include "GameSave/Store/SaveTypeRegistry.h"
#include "Platform/Core/Exceptions.h"
#include "Simulation/Barriers/NodeBarrierController.h"
#include "Simulation/Inventory/InventoryManager.h"
#include "Simulation/Runtime/SimulationControllerImpl.h"
#include "Simulation/Stage/StageContainerController.h"

namespace Velmora::GameSave {

namespace M = Velmora::Mintwell;

void RegisterFormatSaveTypes(SaveTypeRegistry& types) {
// Expanded once for each entry of the list. The trailing dots swallow the fields this use does not
// need.
#define VELMORA_REGISTER(Member, Controller, Converter, SavedName, ...) \
  types.Register<std::shared_ptr<M::Controller>>(SavedName);
  VELMORA_SAVED_CONTROLLERS(VELMORA_REGISTER)
#undef VELMORA_REGISTER
  // The live simulation controller's own class, whose name "SimState" holds.
  types.Register<std::shared_ptr<M::SimulationControllerImpl>>(
      "Velmora.Mintwell.SimulationControllerImpl, Mintwell");
  // Relates the implementation to its interface, so that a value of the concrete class can be
  // upcast in Capture.
  DeclareBase<M::SimulationControllerImpl, M::SimulationController>();
}

template <class Controller>
ControllerSaveConverter<Controller>::ControllerSaveConverter(std::shared_ptr<Controller> live)
    : live_(std::move(live)) {
  SaveTypeRegistry::Instance().RegisterOnce(&RegisterFormatSaveTypes);
}

template <class Controller>
bool ControllerSaveConverter<Controller>::CanSerialize(const SaveType& type) {
  // Assignable rather than equal, so that the converter for SimulationController also takes a
  // value typed as SimulationControllerImpl.
  return type.IsAssignableTo(TypeOf<std::shared_ptr<Controller>>());
}

template <class Controller>
SerializedValue ControllerSaveConverter<Controller>::Serialize(const SaveValue& value) {
  return Capture(value).Finish();
}

template <class Controller>
CapturedValue ControllerSaveConverter<Controller>::Capture(const SaveValue& value) {
  const SaveType& declared = TypeOf<std::shared_ptr<Controller>>();
  // The null test comes first because the type is dereferenced right after it.
  if (value.IsNull() || !value.Type()->IsAssignableTo(declared)) {
    throw Velmora::Platform::InvalidCastException("The value is not '" + declared.Name() + "'");
  }
  // any_cast needs the exact type, so Upcast must first turn the stored pointer into one to the
  // declared controller; a pointer to the derived class would make the cast throw.
  const auto controller =
      std::any_cast<std::shared_ptr<Controller>>(value.Type()->Upcast(declared, value.Value()));
  const auto options = KessfoldMessagePackSerializationOption::KessfoldOptions();
  // The size of the previous capture is passed along to the writer, which ties successive captures
  // on one converter together through lastSize_.
  MessagePackWriter writer(*options, lastSize_);
  SerializeWith(writer, controller);
  // Noted before TakeBytes takes the bytes out of the writer.
  lastSize_ = writer.Size();
  // Records the name of the value's own type, not the declared one: for the simulation that is the
  // implementation's name. Compression is not done here but handed on as a function, null when the
  // options ask for no LZ4 block.
  return CapturedValue{SerializedValue{value.Type()->Name(), writer.TakeBytes()},
                       options->Lz4Block() ? &Lz4Wrap : nullptr};
}

template <class Controller>
SaveValue ControllerSaveConverter<Controller>::Deserialize(const std::string&,
                                                           const std::vector<uint8_t>& bytes) {
  const auto options = KessfoldMessagePackSerializationOption::KessfoldOptions();
  // Reading goes into an object of its own, so damaged bytes throw before MoveInto changes
  // anything in the live controller.
  std::shared_ptr<Controller> read;
  try {
    // Qualified because the member function of the same name would hide the free function.
    read = GameSave::Deserialize<std::shared_ptr<Controller>>(bytes, *options);
  } catch (const std::exception& error) {
    throw MessagePackSerializationException("The saved " + TypeOf<std::shared_ptr<Controller>>().Name() +
                                            " could not be read: " + error.what());
  }
  // Nil reads as a null pointer without an error, and MoveInto dereferences what it gets.
  if (!read) {
    throw MessagePackSerializationException("The saved " + TypeOf<std::shared_ptr<Controller>>().Name() +
                                            " is empty");
  }
  // Updates the live object in place and returns it; the controller just read serves only as a
  // source and is dropped afterwards.
  MoveInto(*live_, read);
  return SaveValue::From(live_);
}

SimulationSaveConverter::SimulationSaveConverter(std::shared_ptr<M::SimulationController> live)
    : ControllerSaveConverter(std::move(live)) {}
// Leaves it to the controller's LoadSave to decide how saved state is merged, as the inventory,
// shop and notification converters do.
void SimulationSaveConverter::MoveInto(M::SimulationController& live,
                                       const std::shared_ptr<M::SimulationController>& read) {
  live.LoadSave(*read);
}

InventorySaveConverter::InventorySaveConverter(std::shared_ptr<M::InventoryManager> live)
    : ControllerSaveConverter(std::move(live)) {}
void InventorySaveConverter::MoveInto(M::InventoryManager& live,
                                      const std::shared_ptr<M::InventoryManager>& read) {
  live.LoadSave(*read);
}

CountdownTimerSaveConverter::CountdownTimerSaveConverter(std::shared_ptr<M::CountdownTimerManager> live)
    : ControllerSaveConverter(std::move(live)) {}
// Replaces the timers as a whole: one that exists only in the live manager is gone after loading.
// Moving is fine because nobody uses the read controller afterwards.
void CountdownTimerSaveConverter::MoveInto(M::CountdownTimerManager& live,
                                           const std::shared_ptr<M::CountdownTimerManager>& read) {
  live.countdownTimers = std::move(read->countdownTimers);
}

NodeBarrierSaveConverter::NodeBarrierSaveConverter(std::shared_ptr<M::NodeBarrierController> live)
    : ControllerSaveConverter(std::move(live)) {}
void NodeBarrierSaveConverter::MoveInto(M::NodeBarrierController& live,
                                        const std::shared_ptr<M::NodeBarrierController>& read) {
  // Full replacement, as for the timers; barrier data absent from the save do not survive.
  live.data = std::move(read->data);
}

BoostSaveConverter::BoostSaveConverter(std::shared_ptr<M::BoostController> live)
    : ControllerSaveConverter(std::move(live)) {}
void BoostSaveConverter::MoveInto(M::BoostController& live, const std::shared_ptr<M::BoostController>& read) {
  // Goes through the controller's setter instead of assigning a member, as research and outfits
  // do.
  live.SetAbilityData(read->abilityData());
}

AdBoostSaveConverter::AdBoostSaveConverter(std::shared_ptr<M::AdBoostController> live)
    : ControllerSaveConverter(std::move(live)) {}
void AdBoostSaveConverter::MoveInto(M::AdBoostController& live,
                                    const std::shared_ptr<M::AdBoostController>& read) {
  live.abilities = std::move(read->abilities);
}

StageSaveConverter::StageSaveConverter(std::shared_ptr<M::StageContainerController> live)
    : ControllerSaveConverter(std::move(live)) {}
void StageSaveConverter::MoveInto(M::StageContainerController& live,
                                  const std::shared_ptr<M::StageContainerController>& read) {
  // The live controller takes over the stage objects that were read, so a pointer to an earlier
  // stage no longer refers to one it holds.
  live.stages = std::move(read->stages);
}

ResearchSaveConverter::ResearchSaveConverter(std::shared_ptr<M::ResearchController> live)
    : ControllerSaveConverter(std::move(live)) {}
void ResearchSaveConverter::MoveInto(M::ResearchController& live,
                                     const std::shared_ptr<M::ResearchController>& read) {
  live.SetNodeDataDict(read->nodeDataDict());
}

ShopPackageSaveConverter::ShopPackageSaveConverter(std::shared_ptr<M::DefaultShopPackageManager> live)
    : ControllerSaveConverter(std::move(live)) {}
void ShopPackageSaveConverter::MoveInto(M::DefaultShopPackageManager& live,
                                        const std::shared_ptr<M::DefaultShopPackageManager>& read) {
  // The reader gives nil as a null record: for a package the catalogue holds that is damage, not
  // "never bought" (packages it does not hold are ignored, whatever they hold).
  for (const auto& [id, record] : read->packageDataDict) {
    // The whole dictionary is checked before LoadSave runs, so a damaged record throws while the
    // live manager is still unchanged. With saved packages a and b, where b is nil, loading fails
    // if the catalogue holds b and goes on if it holds only a.
    if (!record && live.packageDataDict.ContainsKey(id))
      throw MessagePackSerializationException("The saved shop package '" + id + "' is nil");
  }
  live.LoadSave(*read);
}

NotificationSaveConverter::NotificationSaveConverter(std::shared_ptr<M::NotificationReminders> live)
    : ControllerSaveConverter(std::move(live)) {}
void NotificationSaveConverter::MoveInto(M::NotificationReminders& live,
                                         const std::shared_ptr<M::NotificationReminders>& read) {
  live.LoadSave(*read);
}

OutfitSaveConverter::OutfitSaveConverter(std::shared_ptr<M::OutfitController> live)
    : ControllerSaveConverter(std::move(live)) {}
void OutfitSaveConverter::MoveInto(M::OutfitController& live,
                                   const std::shared_ptr<M::OutfitController>& read) {
  live.SetAbilities(read->abilities());
}

// The template's members are defined in this file, so other files can link only against the
// instantiations made here. They have to stand after those definitions, and a controller missing
// from the list would leave its converter's members unresolved elsewhere.
#define VELMORA_INSTANTIATE(Member, Controller, ...) template class ControllerSaveConverter<M::Controller>;
VELMORA_SAVED_CONTROLLERS(VELMORA_INSTANTIATE)
#undef VELMORA_INSTANTIATE

}  // namespace Velmora::GameSave
