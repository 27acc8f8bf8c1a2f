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
  class Iterator {
   public:
    using iterator_category = std::input_iterator_tag;
    using value_type = std::string;
    using difference_type = std::ptrdiff_t;
    using pointer = const std::string*;
    using reference = const std::string&;

    Iterator() = default;
    explicit Iterator(const std::string& folder);
    reference operator*() const { return current_; }
    pointer operator->() const { return &current_; }
    Iterator& operator++();
    void operator++(int) { ++*this; }
    bool operator==(const Iterator& other) const { return entries_ == other.entries_; }

   private:
    void SkipToSave();
    std::filesystem::directory_iterator entries_;
    std::string current_;
  };

  explicit GameSaveEnumerator(std::string basePath) : BASE_PATH(std::move(basePath)) {}

  // A missing folder lists nothing.
  Iterator DoEnumerate() const { return Iterator(BASE_PATH); }
  Iterator begin() const { return DoEnumerate(); }
  Iterator end() const { return Iterator(); }
  std::vector<std::string> ToList() const { return std::vector<std::string>(begin(), end()); }

  const std::string BASE_PATH;
};

}  // namespace Velmora::GameSave
