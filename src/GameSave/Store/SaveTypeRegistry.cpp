/*
 * Holds the process's single table from saved type names to type descriptions and decides which
 * names may enter it. The shared instance is built on first use and registers the store's own
 * types through the same run-once path that modules use. Each registration goes through Add, which
 * renames the description itself and then records it by name and in order. Lookups and listings
 * take the same lock as Add, while a separate lock covers whole registration functions.
 */
#include "GameSave/Store/SaveTypeRegistry.h"

#include <map>

#include "Platform/Core/Exceptions.h"

namespace Velmora::GameSave {
namespace {

// The types the store itself saves: the fallback converter's scalars, and the lists and maps the
// player's records are written as.
void RegisterStoreSaveTypes(SaveTypeRegistry& types) {
  // Parts come before the containers that hold them: RuleName refuses a list or map whose key or
  // element is not registered yet.
  types.Register<bool>();
  types.Register<char>();
  types.Register<int8_t>();
  types.Register<uint8_t>();
  types.Register<int16_t>();
  types.Register<uint16_t>();
  types.Register<int32_t>();
  types.Register<uint32_t>();
  types.Register<int64_t>();
  types.Register<uint64_t>();
  types.Register<float>();
  types.Register<double>();
  types.Register<std::string>();
  types.Register<std::vector<std::string>>();  // stage and tutorial records
  // Manager hire counts: per stage, per line kind.
  types.Register<std::map<std::string, int32_t>>();
  // The inner map is this map's element type, so it must already be registered by the line above.
  types.Register<std::map<std::string, std::map<std::string, int32_t>>>();
}

}  // namespace

// The registration function receives this object rather than calling Instance(), which would
// re-enter the static still being initialised.
SaveTypeRegistry::SaveTypeRegistry() { RegisterOnce(&RegisterStoreSaveTypes); }

SaveTypeRegistry& SaveTypeRegistry::Instance() {
  static SaveTypeRegistry registry;
  return registry;
}

// Recomposes a container's name from its parts' saved names, because the name made when it was
// first described may hold a part's message-only name. A list has no key type, hence the null
// test.
std::string SaveTypeRegistry::RuleName(const SaveType& type) {
  if (type.Kind() != SaveTypeKind::List && type.Kind() != SaveTypeKind::Dictionary) return type.Name();
  for (const SaveType* part : {type.KeyType(), type.ElementType()}) {
    if (part != nullptr && !part->IsRegistered()) {
      throw Platform::InvalidOperationException("The save type " + type.Name() + " holds " + part->Name() +
                                                ", which is not registered");
    }
  }
  return detail::ComposedName(type.d_.container, type.KeyType(), *type.ElementType());
}

const SaveType& SaveTypeRegistry::Add(const SaveType& type, std::string name) {
  std::lock_guard lock(mutex_);
  // Every check precedes the first change, so a refused registration leaves both the type and the
  // table as they were.
  if (type.IsRegistered()) {
    throw Platform::InvalidOperationException("The save type " + type.Name() + " is registered already");
  }
  if (name.empty()) throw Platform::ArgumentException("A save type name is empty");
  if (byName_.contains(name)) {
    throw Platform::InvalidOperationException("The save type name '" + name +
                                              "' is registered already, for another type");
  }
  // TypeOf hands out const references, so const is cast away to name the one shared description
  // that every user of the type sees.
  auto& registered = const_cast<SaveType&>(type);
  registered.d_.name = std::move(name);
  registered.registered_ = true;
  byName_.emplace(type.Name(), &type);
  types_.push_back(&type);
  return type;
}

void SaveTypeRegistry::RegisterOnce(void (*registerTypes)(SaveTypeRegistry&)) {
  // The mutex is recursive, so a registration function may itself ask for another module's to run.
  // A function is recorded only after it returns, so one that throws is not marked as run.
  std::lock_guard lock(onceMutex_);
  if (ran_.contains(registerTypes)) return;
  registerTypes(*this);
  ran_.insert(registerTypes);
}

const SaveType* SaveTypeRegistry::Resolve(std::string_view name) const {
  std::lock_guard lock(mutex_);
  const auto found = byName_.find(std::string(name));
  return found == byName_.end() ? nullptr : found->second;
}

std::vector<const SaveType*> SaveTypeRegistry::Types() const {
  std::lock_guard lock(mutex_);
  return types_;
}

const SaveType* ResolveSaveType(std::string_view name) { return SaveTypeRegistry::Instance().Resolve(name); }

}  // namespace Velmora::GameSave
