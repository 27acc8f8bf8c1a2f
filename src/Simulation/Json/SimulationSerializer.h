#pragma once
// The simulation's textual form: JSON with type names and shared references, written and read
// through the converters of the save library. The game saves with the player save instead; this
// form serves tools and tests.
#include <functional>
#include <memory>
#include <string>

#include "Simulation/Json/JsonSerializer.h"

namespace Velmora::Platform {
class DiContainer;
}

namespace Velmora::Mintwell {

class SimulationSerializer {
 public:
  // Makes the settings: the type registry, the converters in their order of precedence (the two
  // factory converters where given) and the contract resolver.
  using SettingsMaker = std::function<JsonSerializerSettings(
      Velmora::Platform::DiContainer& container, const std::shared_ptr<JsonConverter>& factoryConverter,
      const std::shared_ptr<JsonConverter>& facCollectionConverter)>;

  SimulationSerializer(Velmora::Platform::DiContainer& container, SettingsMaker makeSettings,
                       std::shared_ptr<JsonConverter> factoryConverter = nullptr,
                       std::shared_ptr<JsonConverter> facCollectionConverter = nullptr);

  // New settings on every call.
  JsonSerializerSettings GetSerializationSettings() const;

  template <class T>
  std::string Serialize(const std::shared_ptr<T>& target) const {
    JsonSerializer serializer(GetSerializationSettings());
    return serializer.Write(serializer.Types().Ref(target)).dump();
  }
  // Fills the existing object from the text.
  template <class T>
  void PopulateObject(const std::string& serialized, const std::shared_ptr<T>& target) const {
    JsonSerializer serializer(GetSerializationSettings());
    const ObjectRef ref = serializer.Types().Ref(target);
    serializer.Read(serializer.Parse(serialized), *ref.type, ref);
  }
  template <class T>
  std::shared_ptr<T> Deserialize(const std::string& serialized) const {
    JsonSerializer serializer(GetSerializationSettings());
    const TypeInfo& declared = serializer.Types().template Of<T>();
    const ObjectRef read = serializer.Read(serializer.Parse(serialized), declared);
    if (!read) return nullptr;
    auto object = read.template As<T>();
    if (!object)
      serializer.Fail("The JSON holds a " + serializer.TypeName(*read.type) + ", not a " +
                      serializer.TypeName(declared) + ".");
    return object;
  }

 private:
  Velmora::Platform::DiContainer& container_;
  SettingsMaker makeSettings_;
  std::shared_ptr<JsonConverter> factoryConverter_;
  std::shared_ptr<JsonConverter> facCollectionConverter_;
};

}  // namespace Velmora::Mintwell
