/*
 * Keeps the descriptions by which JSON text names and finds C++ types, and spells those names. A
 * description enters through Add, which refuses duplicates, and then stays at one heap address
 * owned by the registry, so descriptions can point to each other and be compared by address.
 * Lookups go by C++ type through byId_ or by short name through byName_, an index that Add empties
 * and the next FindByName rebuilds.
 */
#include "Simulation/Json/TypeInfo.h"

#include <algorithm>

#include "Platform/Core/Exceptions.h"
#include "Simulation/Json/TypeExtensions.h"

namespace Velmora::Mintwell {

using Velmora::Platform::ArgumentException;
using Velmora::Platform::KeyNotFoundException;

std::string TypeInfo::FullNameWithArguments() const {
  if (genericArguments.empty()) return fullName;
  std::string text = fullName + "[";
  for (size_t i = 0; i < genericArguments.size(); ++i) {
    if (i > 0) text += ",";
    text += "[" + genericArguments[i]->AssemblyQualifiedName() + "]";
  }
  return text + "]";
}

std::string TypeInfo::AssemblyQualifiedName() const {
  return FullNameWithArguments() + ", " + module + ", Version=" + version +
         ", Culture=neutral, PublicKeyToken=null";
}

bool TypeInfo::IsAssignableTo(const TypeInfo& target) const {
  if (&target == this) return true;
  // The match is by address, so an interface closed over given arguments must exist once; Closed
  // sees to that by reusing an existing description.
  if (std::find(interfaces.begin(), interfaces.end(), &target) != interfaces.end()) return true;
  return base && base->IsAssignableTo(target);
}

void* TypeInfo::Upcast(const TypeInfo& target, void* mostDerived) const {
  const auto found = upcasts.find(target.id);
  // Descriptions made by Closed share the id typeid(void), so an id lookup cannot tell them apart
  // and the answer is null.
  if (target.id == typeid(void) || found == upcasts.end()) return nullptr;
  return found->second(mostDerived);
}

TypeRegistry::TypeRegistry() = default;

TypeInfo& TypeRegistry::Add(std::type_index id, std::string fullName, std::string module,
                            const TypeInfo* definition, std::vector<const TypeInfo*> arguments) {
  // typeid(void) stands for a description without a C++ type. Many may share it, so for them only
  // the name is checked.
  if (id != typeid(void) && byId_.count(id)) {
    throw ArgumentException("The type " + fullName + " is described twice");
  }
  auto info = std::make_unique<TypeInfo>();
  info->id = id;
  info->fullName = std::move(fullName);
  info->module = std::move(module);
  info->genericDefinition = definition;
  info->genericArguments = std::move(arguments);
  const std::string name = info->FullNameWithArguments() + ", " + info->module;
  for (const auto& existing : types_) {
    if (existing->FullNameWithArguments() + ", " + existing->module == name) {
      throw ArgumentException("The type name " + name + " is described twice");
    }
  }
  TypeInfo& added = *info;
  if (id != typeid(void)) byId_[id] = &added;
  types_.push_back(std::move(info));
  byName_.clear();
  return added;
}

const TypeInfo* TypeRegistry::Find(std::type_index id) const {
  const auto found = byId_.find(id);
  return found == byId_.end() ? nullptr : found->second;
}

const TypeInfo* TypeRegistry::FindByName(const std::string& name) const {
  // Names depend on generic arguments described later, so the index is built on first use.
  if (byName_.empty()) {
    for (const auto& type : types_)
      byName_[TypeExtensions::AssemblyQualifiedShortName(type.get())] = type.get();
  }
  const auto found = byName_.find(name);
  return found == byName_.end() ? nullptr : found->second;
}

const TypeInfo& TypeRegistry::Get(std::type_index id) const {
  const TypeInfo* found = Find(id);
  if (!found) throw KeyNotFoundException(std::string("The type ") + id.name() + " is not described");
  return *found;
}

TypeInfo& TypeRegistry::Get(std::type_index id) {
  // as_const picks the const overload; without it this function would call itself without end.
  return const_cast<TypeInfo&>(std::as_const(*this).Get(id));
}

const TypeInfo& TypeRegistry::Closed(const TypeInfo& definition, std::vector<const TypeInfo*> arguments) {
  for (const auto& type : types_) {
    if (type->genericDefinition == &definition && type->genericArguments == arguments) return *type;
  }
  TypeInfo& closed =
      Add(typeid(void), definition.fullName, definition.module, &definition, std::move(arguments));
  closed.isInterface = definition.isInterface;
  return closed;
}

const TypeInfo* TypeRegistry::FindDefinition(const std::string& fullName) const {
  for (const auto& type : types_) {
    // Closed forms carry the same fullName as their definition; the empty argument list tells the
    // definition apart.
    if (type->fullName == fullName && type->genericArguments.empty()) return type.get();
  }
  return nullptr;
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
  std::vector<const TypeInfo*> all;
  for (const auto& type : types_) all.push_back(type.get());
  return all;
}

}  // namespace Velmora::Mintwell
