#pragma once
// The one table from saved type names to types. A saved name is written once, where its type is
// registered, so renaming a C++ type leaves the files as they are, and a name belongs to one type.
// Every process registers the same types at start, so an entry reads back, also untyped, in a
// process that has not used its type yet.
//
// The primitives, text and the store's own lists and maps are registered with the registry itself.
// A module with more saved types lists them in one function of its own and has it run once before
// its first store or converter is made:
//   void RegisterFormatSaveTypes(SaveTypeRegistry& types) {
//     types.Register<std::shared_ptr<SimulationController>>("Velmora.Mintwell.SimulationController,
//     Mintwell"); types.Register<std::vector<std::shared_ptr<SimulationController>>>();
//   }
//   SaveTypeRegistry::Instance().RegisterOnce(&RegisterFormatSaveTypes);
// Registration happens at start, before stores are used from several threads.
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "GameSave/Store/SaveType.h"

namespace Velmora::GameSave {

class SaveTypeRegistry {
 public:
  static SaveTypeRegistry& Instance();

  // An enumeration or an object type (held as std::shared_ptr<X>) under its saved name.
  // InvalidOperationException when the name or the type is registered already.
  template <class T>
  const SaveType& Register(std::string name) {
    static_assert(!detail::kNamedByRule<T>, "primitives, text, lists and maps are named by the rule");
    return Add(TypeOf<T>(), std::move(name));
  }
  // A primitive, text, list or map under the name the rule gives it; a list's or map's parts must be
  // registered first (InvalidOperationException otherwise, and when it is registered already).
  template <class T>
  const SaveType& Register() {
    static_assert(detail::kNamedByRule<T>, "enumerations and objects need a name");
    return Add(TypeOf<T>(), RuleName(TypeOf<T>()));
  }

  // Runs a module's registration function the first time it is asked for, and never again.
  void RegisterOnce(void (*registerTypes)(SaveTypeRegistry&));

  // The registered type of a saved name; null when none has it.
  const SaveType* Resolve(std::string_view name) const;
  // Every registered type, in registration order.
  std::vector<const SaveType*> Types() const;

 private:
  SaveTypeRegistry();
  const SaveType& Add(const SaveType& type, std::string name);
  static std::string RuleName(const SaveType& type);

  mutable std::mutex mutex_;
  std::unordered_map<std::string, const SaveType*> byName_;
  std::vector<const SaveType*> types_;
  std::recursive_mutex onceMutex_;
  std::set<void (*)(SaveTypeRegistry&)> ran_;
};

}  // namespace Velmora::GameSave
