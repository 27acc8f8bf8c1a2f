/*
 * Writes a player record as a fixed-length positional array and rebuilds a new record from such an
 * array. Nine shared objects come first, then two optional texts, then three collections. The
 * write order in Serialize and the index numbers in Deserialize describe one layout, so a member
 * that is added or moved has to change in both.
 */
#include "GameSave/Formats/PlayerDataFormatter.h"

#include "Economy/Boosts/AdBoostController.h"
#include "Economy/Boosts/BoostController.h"
#include "Economy/Outfits/OutfitController.h"
#include "Economy/Research/ResearchController.h"
#include "Economy/Shop/ShopPackageManager.h"
#include "Economy/Timers/CountdownTimerManager.h"
#include "GameSave/Formats/StandardFormatters.h"
#include "Simulation/Barriers/NodeBarrierController.h"
#include "Simulation/Inventory/InventoryManager.h"
#include "Simulation/Runtime/SimulationController.h"

namespace Velmora::GameSave {

namespace {

// Must equal the number of values Serialize writes after the header: nine objects, two texts and
// three collections make 14, read back at indexes 0 to 13. With a wrong count, the array would
// swallow data that follows it or end before its last members.
constexpr uint32_t kMembers = 14;

// An absent text still takes up one element, as nil. Skipping it would move each later member down
// by one index.
void WriteText(MessagePackWriter& writer, const std::optional<std::string>& text) {
  if (text) {
    writer.Write(std::string_view(*text));
  } else {
    writer.WriteNil();
  }
}

// The bounds check lets a shorter array be read: with 10 elements, index 9 still gives the map id
// and index 10 gives no stage id.
std::optional<std::string> ReadText(const MessagePackReader& array, uint32_t index) {
  if (index >= array.ArrayLength()) return std::nullopt;
  return array.Element(index).ReadNullableString();
}

}  // namespace

void PlayerDataFormatter::Serialize(MessagePackWriter& writer, const std::shared_ptr<PlayerData>& value,
                                    const MessagePackSerializerOptions&) {
  if (!value) return writer.WriteNil();
  const PlayerData& record = *value;
  writer.WriteArrayHeader(kMembers);
  SerializeWith(writer, record.Sim);
  SerializeWith(writer, record.Inventory);
  SerializeWith(writer, record.NodeBarriers);
  SerializeWith(writer, record.CountdownTimers);
  SerializeWith(writer, record.BoostController);
  SerializeWith(writer, record.ResearchController);
  SerializeWith(writer, record.DefaultShopPackageManager);
  SerializeWith(writer, record.AdBoostController);
  SerializeWith(writer, record.OutfitController);
  WriteText(writer, record.CurrentMapId);
  WriteText(writer, record.CurrentStageId);
  SerializeWith(writer, record.ManagerHireCounts);
  SerializeWith(writer, record.StageUnlockRecord);
  SerializeWith(writer, record.TutorialCompletionRecord);
}

std::shared_ptr<PlayerData> PlayerDataFormatter::Deserialize(MessagePackReader& reader,
                                                             const MessagePackSerializerOptions& options) {
  if (reader.IsNil()) return nullptr;
  auto record = std::make_shared<PlayerData>();
  // Reading this element can do more than fill the record: the node factory collection nested in
  // it adds steps to its reader's plan, and one of them sets the live collection's active factory
  // id.
  record->Sim = ReadElement<std::shared_ptr<Mintwell::SimulationController>>(reader, 0, options);
  record->Inventory = ReadElement<std::shared_ptr<Mintwell::InventoryManager>>(reader, 1, options);
  record->NodeBarriers = ReadElement<std::shared_ptr<Mintwell::NodeBarrierController>>(reader, 2, options);
  record->CountdownTimers = ReadElement<std::shared_ptr<Mintwell::CountdownTimerManager>>(reader, 3, options);
  record->BoostController = ReadElement<std::shared_ptr<Mintwell::BoostController>>(reader, 4, options);
  record->ResearchController = ReadElement<std::shared_ptr<Mintwell::ResearchController>>(reader, 5, options);
  record->DefaultShopPackageManager =
      ReadElement<std::shared_ptr<Mintwell::DefaultShopPackageManager>>(reader, 6, options);
  record->AdBoostController = ReadElement<std::shared_ptr<Mintwell::AdBoostController>>(reader, 7, options);
  record->OutfitController = ReadElement<std::shared_ptr<Mintwell::OutfitController>>(reader, 8, options);
  record->CurrentMapId = ReadText(reader, 9);
  record->CurrentStageId = ReadText(reader, 10);
  record->ManagerHireCounts = ReadElement<PlayerData::HireCounts>(reader, 11, options);
  record->StageUnlockRecord = ReadElement<std::set<std::string>>(reader, 12, options);
  record->TutorialCompletionRecord = ReadElement<std::set<std::string>>(reader, 13, options);
  return record;
}

}  // namespace Velmora::GameSave
