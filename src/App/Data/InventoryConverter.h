#pragma once
// The JSON form of the string-keyed inventories: {"$id", "$type", "dict": {key: amount}} the
// first time an inventory is written, {"$ref": id} after that. Reading makes only the inventory
// types described by RegisterInventoryJsonTypes: a "$type" naming anything else is refused, so
// a file cannot make the reader build an arbitrary object.
#include <functional>
#include <map>
#include <memory>
#include <typeindex>

#include "Simulation/Json/JsonSerializer.h"

namespace Velmora::Grillhaus {

// Describes Inventory<BigInteger> and Inventory<int32_t> (and the inventory definition) in the
// registry; the platform values must be described already (RegisterSimulationJsonTypes).
void RegisterInventoryJsonTypes(Velmora::Mintwell::TypeRegistry& types);

class InventoryConverter final : public Velmora::Mintwell::JsonConverter {
 public:
  bool CanConvert(const Velmora::Mintwell::TypeInfo& objectType) const override;
  Velmora::Mintwell::Json WriteJson(const Velmora::Mintwell::ObjectRef& value,
                                    Velmora::Mintwell::JsonSerializer& serializer) const override;
  Velmora::Mintwell::ObjectRef ReadJson(const Velmora::Mintwell::Json& json,
                                        const Velmora::Mintwell::TypeInfo& objectType,
                                        const Velmora::Mintwell::ObjectRef& existing,
                                        Velmora::Mintwell::JsonSerializer& serializer) const override;
};

}  // namespace Velmora::Grillhaus
