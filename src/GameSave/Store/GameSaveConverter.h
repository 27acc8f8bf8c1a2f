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

// A value converted in two steps: what reads the value ran already, on the thread that owns it;
// `finish`, when there is one, turns `bytes` into the saved bytes on any thread.
struct CapturedValue {
  SerializedValue value;
  std::vector<uint8_t> (*finish)(std::vector<uint8_t>) = nullptr;

  SerializedValue Finish() &&;
};

class GameSaveConverter {
 public:
  virtual ~GameSaveConverter() = default;
  virtual bool CanSerialize(const SaveType& type) = 0;
  virtual SerializedValue Serialize(const SaveValue& value) = 0;
  // Serialize split where the live value has been read; by default it does all the work at once.
  virtual CapturedValue Capture(const SaveValue& value) { return {Serialize(value)}; }
  // A converter of a live controller may move the decoded state into the live object and return it.
  virtual SaveValue Deserialize(const std::string& typeName, const std::vector<uint8_t>& bytes) = 0;
};

}  // namespace Velmora::GameSave
