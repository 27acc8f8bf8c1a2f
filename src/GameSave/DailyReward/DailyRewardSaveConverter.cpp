/*
 * Packs the daily reward record into a MessagePack array and unpacks such an array into a new
 * record. The two directions agree by position alone, so the order of the elements is part of the
 * saved format.
 */
#include "GameSave/DailyReward/DailyRewardSaveConverter.h"

#include <msgpack.hpp>

#include "GameSave/Store/SaveErrors.h"

namespace Velmora::GameSave {

using Record = std::shared_ptr<Mintwell::DailyRewardData>;

void RegisterDailyRewardSaveTypes(SaveTypeRegistry& types) {
  types.Register<Record>("Velmora.Mintwell.DailyRewardData, Mintwell");
}

DailyRewardSaveConverter::DailyRewardSaveConverter() {
  SaveTypeRegistry::Instance().RegisterOnce(&RegisterDailyRewardSaveTypes);
}

// Compares addresses, so only exactly this record type is accepted, not one related to it.
bool DailyRewardSaveConverter::CanSerialize(const SaveType& type) { return &type == &TypeOf<Record>(); }

SerializedValue DailyRewardSaveConverter::Serialize(const SaveValue& value) {
  const Record& record = value.As<Record>();
  msgpack::sbuffer buffer;
  msgpack::packer<msgpack::sbuffer> packer(buffer);
  packer.pack_array(2);
  // The packer picks the shortest encoding for the value, so an index of 5 takes one byte whatever
  // the member's width.
  packer.pack_int32(record->dailyRewardIdx);
  packer.pack_int64(record->lastDailyRewardRefreshTime);
  return {TypeOf<Record>().Name(), std::vector<uint8_t>(buffer.data(), buffer.data() + buffer.size())};
}

SaveValue DailyRewardSaveConverter::Deserialize(const std::string&, const std::vector<uint8_t>& bytes) {
  auto record = std::make_shared<Mintwell::DailyRewardData>();
  try {
    const msgpack::object_handle handle =
        msgpack::unpack(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const msgpack::object& array = handle.get();
    // A shorter or longer array is refused rather than filled up or cut.
    if (array.type != msgpack::type::ARRAY || array.via.array.size != 2)
      throw SerializationException("expected an array of 2");
    // The conversion throws if the element is no integer or does not fit 32 bits.
    record->dailyRewardIdx = array.via.array.ptr[0].as<int32_t>();
    record->lastDailyRewardRefreshTime = array.via.array.ptr[1].as<int64_t>();
  } catch (const std::exception& error) {
    // Gathers msgpack's own unpacking and conversion errors into the one type callers have to
    // handle.
    throw SerializationException(std::string("The daily reward record cannot be read: ") + error.what());
  }
  return SaveValue::From(record);
}

}  // namespace Velmora::GameSave
