#pragma once
// Lookups over the described types that the JSON converters use to find members and to write
// short type names.
#include <string>
#include <vector>

#include "Simulation/Json/TypeInfo.h"

namespace Velmora::Mintwell {

class TypeExtensions {
 public:
  // The interfaces the type implements; an interface comes first itself. A null type throws
  // ArgumentNullException.
  static std::vector<const TypeInfo*> GetInterfacesAndSelf(const TypeInfo* type);
  // T of every IList<T> among GetInterfacesAndSelf, in that order.
  static std::vector<const TypeInfo*> GetIListItemTypes(const TypeInfo* type);
  // The first property of that name on the type, then on each base in turn; null when none.
  static const MemberInfo* RecursiveGetProperty(const TypeInfo* type, const std::string& propName,
                                                unsigned bindings);
  // The first non-public instance field of that name on the type, then on each base in turn.
  static const MemberInfo* RecursiveGetField(const TypeInfo* type, const std::string& name,
                                             unsigned bindings);
  // "Full.Name, Module" with the version details dropped, inside generic arguments too.
  static std::string AssemblyQualifiedShortName(const TypeInfo* type);

  // The generic list interface IList`1 that GetIListItemTypes looks for.
  static const std::string& ListInterfaceName();

 private:
  static std::string RemoveAssemblyDetails(const std::string& fullyQualifiedTypeName);
};

}  // namespace Velmora::Mintwell
