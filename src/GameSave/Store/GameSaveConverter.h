#pragma once
// Turns values of the types it takes into bytes and back.
#include <cstdint>
#include <string>
#include <vector>

#include "GameSave/Store/SaveValue.h"

namespace Velmora::GameSave {

struct SerializedValue {
  std::string typeName;  // the qualified name of the value's type
  std::vector<uint8_t> bytes;
};

class GameSaveConverter {
 public:
  virtual ~GameSaveConverter() = default;
  virtual bool CanSerialize(const SaveType& type) = 0;
  virtual SerializedValue Serialize(const SaveValue& value) = 0;
  // A converter of a live controller may move the decoded state into the live object and return it.
  virtual SaveValue Deserialize(const std::string& typeName, const std::vector<uint8_t>& bytes) = 0;
};

}  // namespace Velmora::GameSave
