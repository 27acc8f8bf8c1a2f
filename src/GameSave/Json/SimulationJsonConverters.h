#pragma once
// The converters and the contract resolver of the simulation's JSON form. Readers make objects
// through the container (node-kind factories, the simulation factory, bound single instances)
// or fill the live ones in place.
#include <memory>

#include "Simulation/Design/IDesignData.h"
#include "Simulation/Json/JsonSerializer.h"

namespace Velmora::Platform {
class DiContainer;
}

namespace Velmora::Mintwell {

// Members marked for JSON that can be set.
class CustomContractResolver : public DefaultContractResolver {
 public:
  explicit CustomContractResolver(Velmora::Platform::DiContainer* container) : container_(container) {}
  std::vector<const MemberInfo*> ResolveMembers(const TypeInfo& type) const override;

 private:
  Velmora::Platform::DiContainer* container_;  // kept for resolvers that make contracts through it
};

// Merges a JSON list into an existing list by the one member of its item type marked as the key.
class KeyedListSynchronizingConverterBase : public JsonConverter {
 public:
  bool CanWrite() const override { return false; }
  ObjectRef ReadJson(const Json& json, const TypeInfo& objectType, const ObjectRef& existing,
                     JsonSerializer& serializer) const override;
  // Make a new item for a JSON item that matches no existing one.
  bool createNewObject = false;

 protected:
  static const MemberInfo* MergeKeyOf(const TypeInfo& itemType);
  static const TypeInfo* ItemTypeOf(const TypeInfo& listType);
};

class KeyedListSynchronizingConverter final : public KeyedListSynchronizingConverterBase {
 public:
  explicit KeyedListSynchronizingConverter(std::shared_ptr<IContractResolver> contractResolver);
  bool CanConvert(const TypeInfo& objectType) const override;
  ObjectRef ReadJson(const Json& json, const TypeInfo& objectType, const ObjectRef& existing,
                     JsonSerializer& serializer) const override;

 private:
  std::shared_ptr<IContractResolver> contractResolver_;
};

// The form that one member names for itself; it takes no part in the global list.
class KeyedListPropertySynchronizingConverter final : public KeyedListSynchronizingConverterBase {
 public:
  bool CanConvert(const TypeInfo& objectType) const override;
};

class BigIntegerConverter final : public JsonConverter {
 public:
  bool CanConvert(const TypeInfo& objectType) const override;
  Json WriteJson(const ObjectRef& value, JsonSerializer& serializer) const override;
  ObjectRef ReadJson(const Json& json, const TypeInfo& objectType, const ObjectRef& existing,
                     JsonSerializer& serializer) const override;
};

class IResourceConverter final : public JsonConverter {
 public:
  bool CanConvert(const TypeInfo& objectType) const override;
  Json WriteJson(const ObjectRef& value, JsonSerializer& serializer) const override;
  ObjectRef ReadJson(const Json& json, const TypeInfo& objectType, const ObjectRef& existing,
                     JsonSerializer& serializer) const override;
};

class IAttributeSetConverter final : public JsonConverter {
 public:
  bool CanConvert(const TypeInfo& objectType) const override;
  Json WriteJson(const ObjectRef& value, JsonSerializer& serializer) const override;
  ObjectRef ReadJson(const Json& json, const TypeInfo& objectType, const ObjectRef& existing,
                     JsonSerializer& serializer) const override;
};

class IAbilityConverter final : public JsonConverter {
 public:
  bool CanConvert(const TypeInfo& objectType) const override;
  Json WriteJson(const ObjectRef& value, JsonSerializer& serializer) const override;
  ObjectRef ReadJson(const Json& json, const TypeInfo& objectType, const ObjectRef& existing,
                     JsonSerializer& serializer) const override;
};

// Reads nodes: a new one through its kind's factory, or the existing one, then its members.
class BaseNodeConverter final : public JsonConverter {
 public:
  explicit BaseNodeConverter(Velmora::Platform::DiContainer& container) : container_(container) {}
  bool CanConvert(const TypeInfo& objectType) const override;
  bool CanWrite() const override { return false; }
  ObjectRef ReadJson(const Json& json, const TypeInfo& objectType, const ObjectRef& existing,
                     JsonSerializer& serializer) const override;

 private:
  Velmora::Platform::DiContainer& container_;
};

class BaseNodeFactoryConverter final : public JsonConverter {
 public:
  BaseNodeFactoryConverter(Velmora::Platform::DiContainer& container,
                           std::shared_ptr<IDesignData> dataManager)
      : container_(container), dataManager_(std::move(dataManager)) {}
  bool CanConvert(const TypeInfo& objectType) const override;
  Json WriteJson(const ObjectRef& value, JsonSerializer& serializer) const override;
  ObjectRef ReadJson(const Json& json, const TypeInfo& objectType, const ObjectRef& existing,
                     JsonSerializer& serializer) const override;

 private:
  Velmora::Platform::DiContainer& container_;
  std::shared_ptr<IDesignData> dataManager_;
};

class BaseNodeFactoryCollectionConverter final : public JsonConverter {
 public:
  explicit BaseNodeFactoryCollectionConverter(Velmora::Platform::DiContainer& container)
      : container_(container) {}
  bool CanConvert(const TypeInfo& objectType) const override;
  Json WriteJson(const ObjectRef& value, JsonSerializer& serializer) const override;
  ObjectRef ReadJson(const Json& json, const TypeInfo& objectType, const ObjectRef& existing,
                     JsonSerializer& serializer) const override;

 private:
  Velmora::Platform::DiContainer& container_;
};

class SimulationControllerConverter final : public JsonConverter {
 public:
  explicit SimulationControllerConverter(Velmora::Platform::DiContainer& container) : container_(container) {}
  bool CanConvert(const TypeInfo& objectType) const override;
  bool CanWrite() const override { return false; }
  ObjectRef ReadJson(const Json& json, const TypeInfo& objectType, const ObjectRef& existing,
                     JsonSerializer& serializer) const override;

 private:
  Velmora::Platform::DiContainer& container_;
};

// Any type the container binds: the bound object is filled from the JSON.
class BoundObjectConverter final : public JsonConverter {
 public:
  explicit BoundObjectConverter(Velmora::Platform::DiContainer& container) : container_(container) {}
  bool CanConvert(const TypeInfo& objectType) const override;
  bool CanWrite() const override { return false; }
  ObjectRef ReadJson(const Json& json, const TypeInfo& objectType, const ObjectRef& existing,
                     JsonSerializer& serializer) const override;

 private:
  Velmora::Platform::DiContainer& container_;
};

class SimulationFactoryConverter final : public JsonConverter {
 public:
  explicit SimulationFactoryConverter(Velmora::Platform::DiContainer& container) : container_(container) {}
  bool CanConvert(const TypeInfo& objectType) const override;
  bool CanWrite() const override { return false; }
  ObjectRef ReadJson(const Json& json, const TypeInfo& objectType, const ObjectRef& existing,
                     JsonSerializer& serializer) const override;

 private:
  Velmora::Platform::DiContainer& container_;
};

// The settings of the simulation's JSON form: the registry the container binds, then the
// converters in their order of precedence.
JsonSerializerSettings MakeSimulationJsonSettings(
    Velmora::Platform::DiContainer& container, const std::shared_ptr<JsonConverter>& factoryConverter,
    const std::shared_ptr<JsonConverter>& facCollectionConverter);

}  // namespace Velmora::Mintwell
