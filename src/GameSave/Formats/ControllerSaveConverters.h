#pragma once
// The store's converters of the saved controllers. Each writes its controller as MessagePack under
// the shared options and restores in place: it reads a detached controller and moves the saved
// state into the live one, which it returns.
#include <memory>
#include <string>

#include "GameSave/Player/SavedControllers.h"
#include "GameSave/Store/GameSaveConverter.h"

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
  // The MessagePack of the controller now; its compression later.
  CapturedValue Capture(const SaveValue& value) override;
  SaveValue Deserialize(const std::string& typeName, const std::vector<uint8_t>& bytes) override;

 protected:
  explicit ControllerSaveConverter(std::shared_ptr<Controller> live);
  virtual void MoveInto(Controller& live, const std::shared_ptr<Controller>& read) = 0;

  std::shared_ptr<Controller> live_;
  size_t lastSize_ = 0;  // of the last capture, for the next one's buffer
};

#define VELMORA_SAVE_CONVERTER(Member, Controller, Converter, ...)                        \
  class Converter final : public ControllerSaveConverter<Velmora::Mintwell::Controller> { \
   public:                                                                                \
    explicit Converter(std::shared_ptr<Velmora::Mintwell::Controller> live);              \
                                                                                          \
   private:                                                                               \
    void MoveInto(Velmora::Mintwell::Controller& live,                                    \
                  const std::shared_ptr<Velmora::Mintwell::Controller>& read) override;   \
  };
VELMORA_SAVED_CONTROLLERS(VELMORA_SAVE_CONVERTER)
#undef VELMORA_SAVE_CONVERTER

}  // namespace Velmora::GameSave
