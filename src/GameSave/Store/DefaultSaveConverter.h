#pragma once
// The converter of last resort: text, primitives, and lists and dictionaries of them, as compact
// UTF-8 JSON. Untyped reads give whole numbers back as int64_t and other numbers as double.
#include "GameSave/Store/GameSaveConverter.h"

namespace Velmora::GameSave {

class DefaultSaveConverter : public GameSaveConverter {
 public:
  bool CanSerialize(const SaveType& type) override;
  SerializedValue Serialize(const SaveValue& value) override;
  SaveValue Deserialize(const std::string& typeName, const std::vector<uint8_t>& bytes) override;
};

}  // namespace Velmora::GameSave
