#pragma once
// What Instantiate copied: each object and component of the template to its copy. A reference
// to something outside the template maps to itself, as a copy should keep pointing there.
#include <unordered_map>

namespace Velmora::Platform {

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

}  // namespace Velmora::Platform
