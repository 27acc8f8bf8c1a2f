#pragma once
// The player's whole progress record as one MessagePack value: an array of its first fourteen
// members (the stage containers are not part of it). The save itself is written key by key; this
// form is for whoever needs the record as one value.
#include <memory>

#include "GameSave/Formats/Formatter.h"
#include "GameSave/Player/PlayerData.h"

namespace Velmora::GameSave {

// Reading builds a new record: controllers come back as new objects made by their formatters, and
// a member whose element is missing stays null (an empty collection).
class PlayerDataFormatter final : public IMessagePackFormatter<std::shared_ptr<PlayerData>> {
 public:
  void Serialize(MessagePackWriter& writer, const std::shared_ptr<PlayerData>& value,
                 const MessagePackSerializerOptions& options) override;
  std::shared_ptr<PlayerData> Deserialize(MessagePackReader& reader,
                                          const MessagePackSerializerOptions& options) override;
};

}  // namespace Velmora::GameSave
