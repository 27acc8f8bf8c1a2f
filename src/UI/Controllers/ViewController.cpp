/*
 * Supplies the parts of a view controller that need no view type: display names cut from class
 * names, and the bounded page history.
 */
#include "UI/Controllers/ViewController.h"

#include <typeinfo>

#include "Platform/DI/TypeName.h"

namespace Velmora::UI {

namespace {

std::string ClassName(const std::type_info& type) {
  std::string name = Platform::DemangledName(type);
  const auto colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace

std::string ViewController<>::DisplayName() const { return ClassName(typeid(*this)); }

void ViewController<>::Push(int index) {
  history_.push_back(index);
  // The 65th push erases the entry at position 1, leaving 64 with the root still first.
  if (history_.size() > MaxHistory) history_.erase(history_.begin() + 1);
}

std::string ViewClassName(const View& view) { return ClassName(typeid(view)); }

}  // namespace Velmora::UI
