#pragma once
// The daily reward calendar's saved record, "DailyReward": a MessagePack array of its two
// members (the last day collected, the last collection in the 64-bit date-time form).
#include <memory>

#include "Economy/Shop/DailyRewardManager.h"
#include "GameSave/Store/GameSaveConverter.h"
#include "GameSave/Store/SaveTypeRegistry.h"

namespace Velmora::GameSave {

// Registers the record's saved name, "Velmora.Mintwell.DailyRewardData, Mintwell".
void RegisterDailyRewardSaveTypes(SaveTypeRegistry& types);

// Takes std::shared_ptr<Mintwell::DailyRewardData>; a record whose bytes are not two whole
// numbers fails with SerializationException.
class DailyRewardSaveConverter : public GameSaveConverter {
 public:
  DailyRewardSaveConverter();
  bool CanSerialize(const SaveType& type) override;
  SerializedValue Serialize(const SaveValue& value) override;
  SaveValue Deserialize(const std::string& typeName, const std::vector<uint8_t>& bytes) override;
};

}  // namespace Velmora::GameSave
