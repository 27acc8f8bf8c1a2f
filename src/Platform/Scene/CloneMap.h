#pragma once
// What Instantiate copied: each object and component of the template to its copy. A reference
// to something outside the template maps to itself, as a copy should keep pointing there.
#include <concepts>
#include <memory>
#include <ranges>
#include <unordered_map>
#include <utility>

namespace Velmora::Platform {

class Component;

class CloneMap {
 public:
  template <class T>
  T* Map(T* original) const {
    if (original == nullptr) return nullptr;
    auto found = copies_.find(static_cast<const void*>(original));
    return found == copies_.end() ? original : static_cast<T*>(found->second);
  }
  void Add(const void* original, void* copy) { copies_[original] = copy; }
  size_t Count() const { return copies_.size(); }

 private:
  std::unordered_map<const void*, void*> copies_;
};

// Handed to Component::ForEachRef, which names the members that may point into the copied tree:
// `visit(target_, parts_)`. Each is re-pointed from the template's part to the copy's. A member is
// a plain pointer (also one to an interface that a component implements), a weak pointer to a
// component or an object, anything with Remap(const CloneMap&) (such as ComponentRef), or a
// container of these (a map's values). A pointer to a type only declared there maps by its address.
class RefVisitor {
 public:
  explicit RefVisitor(const CloneMap& map) : map_(map) {}

  template <class... Refs>
  void operator()(Refs&... refs) const {
    (Visit(refs), ...);
  }

 private:
  template <class T>
  void Visit(T*& pointer) const {
    // Copies are kept by a component's own address, which a pointer to another of its bases (an
    // interface it implements) does not share.
    if constexpr (requires { dynamic_cast<const Component*>(pointer); }) {
      if (const auto* component = dynamic_cast<const Component*>(pointer)) {
        pointer = dynamic_cast<T*>(map_.Map(const_cast<Component*>(component)));
        return;
      }
    }
    pointer = map_.Map(pointer);
  }
  template <class T>
  void Visit(std::weak_ptr<T>& weak) const {
    if (auto target = weak.lock())
      weak = std::static_pointer_cast<T>(map_.Map(target.get())->shared_from_this());
  }
  template <class R>
  requires requires(R& ref, const CloneMap& map) { ref.Remap(map); }
  void Visit(R& ref) const { ref.Remap(map_); }
  template <class K, class V>
  void Visit(std::pair<K, V>& entry) const {
    Visit(entry.second);
  }
  template <std::ranges::range C>
  requires(!requires(C & ref, const CloneMap& map) { ref.Remap(map); }) void Visit(C& container) const {
    for (auto& element : container) Visit(element);
  }

  const CloneMap& map_;
};

}  // namespace Velmora::Platform
