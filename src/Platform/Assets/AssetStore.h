#pragma once
// Data assets by path. An asset is one JSON file, root/<path>.json; a kind registers a reader
// that turns the file's JSON into its object. Loaded assets are cached by path, so two
// references to one path share one object. Assets deriving from DataAsset get their name and
// the enable hook when loaded, the disable hook when unloaded (and when the store ends).
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "Platform/Assets/DataAsset.h"
#include "Platform/Core/Exceptions.h"

namespace Velmora::Platform {

class AssetReader;

class AssetStore {
 public:
  template <class T>
  using Reader = std::function<std::shared_ptr<T>(const AssetReader&)>;

  explicit AssetStore(std::filesystem::path root);
  ~AssetStore();
  AssetStore(const AssetStore&) = delete;
  AssetStore& operator=(const AssetStore&) = delete;

  const std::filesystem::path& Root() const { return root_; }

  template <class T>
  void RegisterKind(Reader<T> reader) {
    readers_[std::type_index(typeid(T))] = [reader = std::move(reader)](const AssetReader& r) {
      return std::static_pointer_cast<void>(reader(r));
    };
  }
  // A faster reader of the raw text for a kind's common shape; it returns none for anything it
  // does not recognise, and the JSON reader (with its exact errors) takes over.
  template <class T>
  void RegisterTextReader(std::function<std::shared_ptr<T>(std::string_view text)> reader) {
    textReaders_[std::type_index(typeid(T))] = [reader = std::move(reader)](std::string_view text) {
      return std::static_pointer_cast<void>(reader(text));
    };
  }
  // A kind kept in files of its own format (a picture, a sound): Load<T>(path) reads
  // root/<path><extension> through the reader, which gets the file's full path. A missing file
  // yields none; an error of the reader becomes an AssetLoadException naming the file.
  template <class T>
  void RegisterFileKind(std::string extension,
                        std::function<std::shared_ptr<T>(const std::filesystem::path&)> reader) {
    fileReaders_[std::type_index(typeid(T))] = {
        std::move(extension), [reader = std::move(reader)](const std::filesystem::path& file) {
          return std::static_pointer_cast<void>(reader(file));
        }};
  }
  template <class T>
  bool HasKind() const {
    const std::type_index type(typeid(T));
    return readers_.count(type) > 0 || fileReaders_.count(type) > 0;
  }

  // Synchronous load by path (no extension). A path that names no file yields none; a file
  // that cannot be read as T throws AssetLoadException.
  template <class T>
  std::shared_ptr<T> Load(std::string_view path) {
    const std::string key = Key(path);
    auto loaded = LoadErased(key, std::type_index(typeid(T)));
    if (!loaded) return nullptr;
    auto typed = std::static_pointer_cast<T>(loaded);
    if constexpr (std::is_base_of_v<DataAsset, T>) Enable(key, typed.get());
    return typed;
  }

  // Puts an object made in memory (a sprite, a mesh) under a path, as if loaded from it; a path
  // that holds another object already throws InvalidOperationException.
  template <class T>
  void Add(std::string_view path, std::shared_ptr<T> object) {
    AddErased(Key(path), std::type_index(typeid(T)), std::static_pointer_cast<void>(std::move(object)));
  }

  bool IsLoaded(std::string_view path) const;
  // Runs the disable hook and drops the store's reference. Unknown paths are ignored.
  void Unload(std::string_view path);
  void Unload(const DataAsset& asset);
  void UnloadAll();
  // Unloads every asset that only the store still holds; returns how many.
  int UnloadUnusedAssets();
  size_t LoadedCount() const { return entries_.size(); }

 private:
  struct FileReader {
    std::string extension;
    std::function<std::shared_ptr<void>(const std::filesystem::path&)> read;
  };
  struct Entry {
    std::shared_ptr<void> object;
    std::type_index type;
    DataAsset* hooks = nullptr;  // set once the enable hook ran
    size_t order = 0;
  };

  // Two spellings of one file ("a//b", "a/./b") are one asset, not two copies.
  static std::string Key(std::string_view path);
  std::shared_ptr<void> LoadErased(const std::string& path, std::type_index type);
  std::shared_ptr<void> LoadFile(const std::string& path, std::type_index type, const FileReader& reader);
  void AddErased(const std::string& path, std::type_index type, std::shared_ptr<void> object);
  void Enable(const std::string& path, DataAsset* asset);
  void Disable(Entry& entry);

  std::filesystem::path root_;
  std::map<std::type_index, std::function<std::shared_ptr<void>(const AssetReader&)>> readers_;
  std::map<std::type_index, std::function<std::shared_ptr<void>(std::string_view)>> textReaders_;
  std::map<std::type_index, FileReader> fileReaders_;
  std::map<std::string, Entry, std::less<>> entries_;
  std::set<std::string, std::less<>> loading_;
  size_t nextOrder_ = 0;
};

}  // namespace Velmora::Platform
