/*
 * Loads assets on demand into one cache keyed by normalised path and unloads them newest first.
 * Load calls LoadErased, which turns to LoadFile for kinds with a file reader and otherwise tries
 * the cache, the text reader and the JSON reader in that order; Load then runs Enable for
 * DataAsset types. A JSON reader can load further assets from the same store while it runs, so the
 * cache and the set of paths being loaded change during nested calls. An entry is numbered when it
 * is stored, after the assets its reader loaded, and the unload order relies on that.
 */
#include "Platform/Assets/AssetStore.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "Platform/Assets/AssetReader.h"

namespace Velmora::Platform {

namespace {

std::string LastPart(const std::string& path) {
  auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The line and column of a byte offset, for parse errors a designer can find.
std::string Position(const std::string& text, size_t offset) {
  size_t line = 1, column = 1;
  for (size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace

AssetStore::AssetStore(std::filesystem::path root) : root_(std::move(root)) {}

AssetStore::~AssetStore() { UnloadAll(); }

std::string AssetStore::Key(std::string_view path) {
  if (path.empty()) return {};
  // Works on the text alone, without looking at the disk: "a//b" and "a/x/../b" both become "a/b".
  // A ".." that cannot be folded away, as in "../a", stays in the key and is refused when a file
  // is about to be read.
  return std::filesystem::path(path).lexically_normal().generic_string();
}

bool AssetStore::IsLoaded(std::string_view path) const { return entries_.find(Key(path)) != entries_.end(); }

std::shared_ptr<void> AssetStore::LoadFile(const std::string& path, std::type_index type,
                                           const FileReader& reader) {
  const std::string file = path + reader.extension;
  if (auto found = entries_.find(path); found != entries_.end()) {
    // Load casts the untyped pointer back without a check of its own, so a path cached under
    // another type has to be refused here.
    if (found->second.type != type)
      throw AssetLoadException(file, "", "loaded as another kind of asset than the one asked for here");
    return found->second.object;
  }
  if (path.empty() || path.find("..") != std::string::npos || path.front() == '/')
    throw AssetLoadException(file, "", "an asset path is relative to the data folder and stays inside it");
  const auto fullPath = root_ / file;
  std::error_code error;
  // With the error_code overload a failed query counts as a missing file and does not throw.
  if (!std::filesystem::is_regular_file(fullPath, error)) return nullptr;
  std::shared_ptr<void> object;
  try {
    object = reader.read(fullPath);
  } catch (const std::exception& e) {
    throw AssetLoadException(file, "", std::string("cannot be read: ") + e.what());
  }
  if (!object) throw AssetLoadException(file, "", "its reader produced nothing");
  entries_.emplace(path, Entry{object, type, nullptr, nextOrder_++});
  return object;
}

std::shared_ptr<void> AssetStore::LoadErased(const std::string& path, std::type_index type) {
  // A file reader takes precedence over a JSON reader registered for the same type.
  if (auto fileReader = fileReaders_.find(type); fileReader != fileReaders_.end())
    return LoadFile(path, type, fileReader->second);
  const std::string file = path + ".json";
  if (auto found = entries_.find(path); found != entries_.end()) {
    if (found->second.type != type)
      throw AssetLoadException(file, "", "loaded as another kind of asset than the one asked for here");
    return found->second.object;
  }
  auto reader = readers_.find(type);
  if (reader == readers_.end())
    throw AssetLoadException(file, "", "no reader is registered for this kind of asset");
  if (path.empty() || path.find("..") != std::string::npos || path.front() == '/')
    throw AssetLoadException(file, "", "an asset path is relative to the data folder and stays inside it");

  const auto fullPath = root_ / file;
  std::ifstream in(fullPath, std::ios::binary);
  if (!in) return nullptr;
  std::stringstream buffer;
  buffer << in.rdbuf();
  const std::string text = buffer.str();

  // A path stays in loading_ while its JSON reader runs. If a loads b and b loads a, the inner
  // load of a finds nothing cached yet and stops here instead of recursing without end.
  if (loading_.count(path))
    throw AssetLoadException(file, "", "references itself through its own references");
  if (auto fast = textReaders_.find(type); fast != textReaders_.end()) {
    if (auto object = fast->second(text)) {
      entries_.emplace(path, Entry{object, type, nullptr, nextOrder_++});
      return object;
    }
  }
  nlohmann::json json;
  // JSON keeps the last of two equal members silently; a repeated name in design data is a mistake.
  std::vector<std::set<std::string>> keys;
  std::string repeated;
  // The vector is a stack with one set of names per open object. {"a":{"x":1},"b":{"x":2}} passes
  // because each x goes into a set of its own, while {"x":1,"x":2} records x. The first repeat
  // found is the one reported, and returning true keeps every parsed value.
  auto callback = [&](int, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
    if (event == nlohmann::json::parse_event_t::object_start) keys.emplace_back();
    if (event == nlohmann::json::parse_event_t::object_end && !keys.empty()) keys.pop_back();
    if (event == nlohmann::json::parse_event_t::key && !keys.empty() &&
        !keys.back().insert(parsed.get<std::string>()).second && repeated.empty())
      repeated = parsed.get<std::string>();
    return true;
  };
  try {
    json = nlohmann::json::parse(text, callback);
  } catch (const nlohmann::json::parse_error& error) {
    // The parser counts bytes from 1 and Position from 0. A byte of 0 is kept as it is, since
    // subtracting would wrap around.
    throw AssetLoadException(file, "",
                             "is not valid JSON at " + Position(text, error.byte == 0 ? 0 : error.byte - 1));
  }
  if (!repeated.empty())
    throw AssetLoadException(file, "", "repeats the member \"" + repeated + "\" in one object");
  if (!json.is_object()) throw AssetLoadException(file, "", "expected a JSON object at the top level");

  loading_.insert(path);
  std::shared_ptr<void> object;
  try {
    // The tree is a local variable, so a registered reader must not keep the AssetReader past its
    // return.
    object = reader->second(AssetReader(*this, file, json));
  } catch (...) {
    // Cleared on failure too, or the next attempt at this path would be taken for a cycle.
    loading_.erase(path);
    throw;
  }
  loading_.erase(path);
  if (!object) throw AssetLoadException(file, "", "its reader produced nothing");
  entries_.emplace(path, Entry{object, type, nullptr, nextOrder_++});
  return object;
}

void AssetStore::AddErased(const std::string& path, std::type_index type, std::shared_ptr<void> object) {
  if (path.empty() || !object)
    throw InvalidOperationException("An asset added in memory needs a path and an object");
  if (auto found = entries_.find(path); found != entries_.end()) {
    if (found->second.object == object) return;
    throw InvalidOperationException("Asset '" + path + "' is loaded already");
  }
  entries_.emplace(path, Entry{std::move(object), type, nullptr, nextOrder_++});
}

void AssetStore::Enable(const std::string& path, DataAsset* asset) {
  auto found = entries_.find(path);
  // Load calls this for cached assets as well; the hooks pointer keeps the enable hook to one run
  // per entry.
  if (found == entries_.end() || found->second.hooks) return;
  // Set before the hook runs, so loading the same path from inside OnEnable does not start it
  // again. The iterator stays valid if the hook loads other assets, because inserting into a
  // std::map moves no entries.
  found->second.hooks = asset;
  asset->SetName(LastPart(path));
  try {
    asset->OnEnable();
  } catch (...) {
    // An asset whose enable hook failed is not kept: the next load reads it afresh and fails again.
    entries_.erase(found);
    throw;
  }
}

void AssetStore::Disable(Entry& entry) {
  if (entry.hooks) entry.hooks->OnDisable();
  entry.hooks = nullptr;
}

void AssetStore::Unload(std::string_view path) {
  auto found = entries_.find(Key(path));
  if (found == entries_.end()) return;
  Disable(found->second);
  entries_.erase(found);
}

void AssetStore::Unload(const DataAsset& asset) {
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    // Matched by the address that Enable stored, so an asset that was never enabled is not found
    // and nothing happens.
    if (it->second.hooks == &asset) {
      Disable(it->second);
      entries_.erase(it);
      return;
    }
  }
}

int AssetStore::UnloadUnusedAssets() {
  int unloaded = 0;
  // Newest first, as in UnloadAll; an asset freed here may leave an older one unused in turn.
  for (bool again = true; again;) {
    again = false;
    auto newest = entries_.end();
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
      if (it->second.object.use_count() == 1 &&
          (newest == entries_.end() || it->second.order > newest->second.order))
        newest = it;
    if (newest != entries_.end()) {
      Disable(newest->second);
      entries_.erase(newest);
      ++unloaded;
      again = true;
    }
  }
  return unloaded;
}

void AssetStore::UnloadAll() {
  // Later assets may refer to earlier ones: disable in reverse load order.
  std::vector<std::map<std::string, Entry, std::less<>>::iterator> order;
  for (auto it = entries_.begin(); it != entries_.end(); ++it) order.push_back(it);
  std::sort(order.begin(), order.end(), [](auto a, auto b) { return a->second.order > b->second.order; });
  // Every disable hook runs before the store drops its first reference, so a hook can still use
  // the assets its own asset refers to.
  for (auto it : order) Disable(it->second);
  entries_.clear();
}

}  // namespace Velmora::Platform
