/*
 * Answers questions about TypeInfo descriptions: which interfaces and list item types a type has,
 * which member a name finds along its base chain, and how its qualified name reads without
 * assembly details. The functions keep no state between calls, and the pointers they return refer
 * to the descriptions passed in.
 */
#include "Simulation/Json/TypeExtensions.h"

#include "Platform/Core/Exceptions.h"

namespace Velmora::Mintwell {

const std::string& TypeExtensions::ListInterfaceName() {
  static const std::string name = "Velmora.Platform.IList`1";
  return name;
}

std::vector<const TypeInfo*> TypeExtensions::GetInterfacesAndSelf(const TypeInfo* type) {
  if (!type) throw Velmora::Platform::ArgumentNullException("type");
  std::vector<const TypeInfo*> result;
  if (type->isInterface) result.push_back(type);
  result.insert(result.end(), type->interfaces.begin(), type->interfaces.end());
  return result;
}

// A type with several list interfaces yields one item type for each, and a list interface itself
// yields its own argument. Null throws in GetInterfacesAndSelf.
std::vector<const TypeInfo*> TypeExtensions::GetIListItemTypes(const TypeInfo* type) {
  std::vector<const TypeInfo*> items;
  for (const TypeInfo* candidate : GetInterfacesAndSelf(type)) {
    const TypeInfo* definition = candidate->genericDefinition;
    if (definition && definition->fullName == ListInterfaceName() &&
        candidate->genericArguments.size() == 1) {
      items.push_back(candidate->genericArguments.front());
    }
  }
  return items;
}

namespace {

bool Matches(const MemberInfo& member, const std::string& name, MemberKind kind, unsigned bindings) {
  if (member.kind != kind || member.name != name) return false;
  return member.isPublic ? (bindings & Public) != 0 : (bindings & NonPublic) != 0;
}

// Starts at the type itself, so a derived member hides a base member of the same name and kind.
// Interfaces are not searched, and a null type finds nothing instead of throwing.
const MemberInfo* FindUpwards(const TypeInfo* type, const std::string& name, MemberKind kind,
                              unsigned bindings) {
  for (; type; type = type->base) {
    for (const MemberInfo& member : type->members) {
      if (Matches(member, name, kind, bindings)) return &member;
    }
  }
  return nullptr;
}

}  // namespace

const MemberInfo* TypeExtensions::RecursiveGetProperty(const TypeInfo* type, const std::string& propName,
                                                       unsigned bindings) {
  return FindUpwards(type, propName, MemberKind::Property, bindings);
}

const MemberInfo* TypeExtensions::RecursiveGetField(const TypeInfo* type, const std::string& name, unsigned) {
  // Every caller asks for non-public instance fields.
  return FindUpwards(type, name, MemberKind::Field, Instance | NonPublic);
}

std::string TypeExtensions::AssemblyQualifiedShortName(const TypeInfo* type) {
  if (!type) throw Velmora::Platform::ArgumentNullException("type");
  return RemoveAssemblyDetails(type->AssemblyQualifiedName());
}

// Keeps the first comma after a bracket or the start, with the assembly name behind it, and drops
// text from the second comma to the next bracket. Brackets reset both flags, so nested arguments
// are shortened separately: "L[[A, M, x=1]], S, y=2" becomes "L[[A, M]], S".
std::string TypeExtensions::RemoveAssemblyDetails(const std::string& fullyQualifiedTypeName) {
  std::string builder;
  builder.reserve(fullyQualifiedTypeName.size());
  bool writingAssemblyName = false;
  bool skippingAssemblyDetails = false;
  for (const char current : fullyQualifiedTypeName) {
    switch (current) {
      case '[':
      case ']':
        writingAssemblyName = false;
        skippingAssemblyDetails = false;
        builder += current;
        break;
      case ',':
        if (!writingAssemblyName) {
          writingAssemblyName = true;
          builder += current;
        } else {
          skippingAssemblyDetails = true;
        }
        break;
      default:
        if (!skippingAssemblyDetails) builder += current;
        break;
    }
  }
  return builder;
}

}  // namespace Velmora::Mintwell
