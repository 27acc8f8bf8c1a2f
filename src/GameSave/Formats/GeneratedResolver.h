#pragma once
// The resolver of the game's own saved types: a fixed table of types, each made plainly or, for
// the formatters that restore into live objects, with the services of the process-wide container.
// It keeps nothing: every lookup makes a new formatter, and the composite resolver caches them.
#include <memory>
#include <typeindex>

#include "GameSave/Formats/Formatter.h"

namespace Velmora::Platform {
class DiContainer;
}

namespace Velmora::GameSave {

class GeneratedResolver final : public IFormatterResolver {
 public:
  // Makes the current instance: the container's own resolver, made when it is built.
  static std::shared_ptr<GeneratedResolver> Create(Velmora::Platform::DiContainer& container);
  // The current instance; one without a container when none was made.
  static std::shared_ptr<GeneratedResolver> Instance();

  Velmora::Platform::DiContainer* Container() const { return diContainer_; }
  void SetContainer(Velmora::Platform::DiContainer* container) { diContainer_ = container; }

  std::shared_ptr<IMessagePackFormatterBase> GetFormatter(std::type_index type) override;
  template <class T>
  std::shared_ptr<IMessagePackFormatter<T>> GetFormatter() {
    return IFormatterResolver::GetFormatter<T>();
  }

  // Forgets the instance and the container, and drops the cached save options.
  void Dispose();

 private:
  Velmora::Platform::DiContainer* diContainer_ = nullptr;
};

class GeneratedResolverGetFormatterHelper {
 public:
  // A new formatter as the type's row says, or null for a type without a row. Container rows use
  // the container of the current instance.
  static std::shared_ptr<IMessagePackFormatterBase> GetFormatter(std::type_index type);
  // The table's row of the type, or -1.
  static int Row(std::type_index type);
  static size_t RowCount();
};

}  // namespace Velmora::GameSave
