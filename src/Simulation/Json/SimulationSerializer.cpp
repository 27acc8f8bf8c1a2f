/*
 * Holds the container, settings maker and optional factory converters, and calls the maker afresh
 * for each request for settings.
 */
#include "Simulation/Json/SimulationSerializer.h"

#include "Platform/Core/Exceptions.h"

namespace Velmora::Mintwell {

SimulationSerializer::SimulationSerializer(Velmora::Platform::DiContainer& container,
                                           SettingsMaker makeSettings,
                                           std::shared_ptr<JsonConverter> factoryConverter,
                                           std::shared_ptr<JsonConverter> facCollectionConverter)
    : container_(container),
      makeSettings_(std::move(makeSettings)),
      factoryConverter_(std::move(factoryConverter)),
      facCollectionConverter_(std::move(facCollectionConverter)) {
  // Tests the member because the parameter has been moved from. Without this check an empty
  // function would throw std::bad_function_call only later, at the first GetSerializationSettings.
  if (!makeSettings_) throw Velmora::Platform::ArgumentNullException("makeSettings");
}

JsonSerializerSettings SimulationSerializer::GetSerializationSettings() const {
  return makeSettings_(container_, factoryConverter_, facCollectionConverter_);
}

}  // namespace Velmora::Mintwell
