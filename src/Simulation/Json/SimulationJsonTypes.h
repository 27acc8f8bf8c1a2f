#pragma once
// The simulation's types as the JSON form describes them: names, ancestors, the members the
// object writer and reader handle, and how the container makes each.
#include <memory>

#include "Simulation/Json/TypeInfo.h"

namespace Velmora::Mintwell {

// The generic definitions the descriptions close over.
struct JsonGenericTypes {
  const TypeInfo* list = nullptr;           // std.vector`1
  const TypeInfo* listInterface = nullptr;  // Velmora.Platform.IList`1
  const TypeInfo* dictionary = nullptr;     // Velmora.Platform.OrderedDictionary`2
  const TypeInfo* text = nullptr;           // std.string
};

// Describes the platform values, the generic definitions and every simulation type.
JsonGenericTypes RegisterSimulationJsonTypes(TypeRegistry& types);
JsonGenericTypes GenericTypesOf(const TypeRegistry& types);

}  // namespace Velmora::Mintwell
