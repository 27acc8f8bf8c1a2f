#pragma once
// Lists the save files ("*.savegame") directly in the save folder, lazily, in the file system's order.
// Staging copies and saves kept aside are not listed.
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

namespace Velmora::GameSave {

class GameSaveEnumerator {
 public:
  class iterator {
   public:
    using iterator_category = std::input_iterator_tag;
    using value_type = std::string;
    using difference_type = std::ptrdiff_t;
    using pointer = const std::string*;
    using reference = const std::string&;

    iterator() = default;
    explicit iterator(const std::string& folder);
    reference operator*() const { return current_; }
    pointer operator->() const { return &current_; }
    iterator& operator++();
    void operator++(int) { ++*this; }
    bool operator==(const iterator& other) const { return entries_ == other.entries_; }

   private:
    void SkipToSave();
    std::filesystem::directory_iterator entries_;
    std::string current_;
  };

  explicit GameSaveEnumerator(std::string basePath) : BASE_PATH(std::move(basePath)) {}

  // A missing folder lists nothing.
  iterator DoEnumerate() const { return iterator(BASE_PATH); }
  iterator begin() const { return DoEnumerate(); }
  iterator end() const { return iterator(); }
  std::vector<std::string> ToList() const { return std::vector<std::string>(begin(), end()); }

  const std::string BASE_PATH;
};

}  // namespace Velmora::GameSave
