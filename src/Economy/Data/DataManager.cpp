/*
 * Expands the kind table into a run of loads that fills one member per kind, and into the matching
 * run of resets. Lists go through LoadList, which also initialises them, and settings through
 * LoadSettings; both turn a null from the store into an exception naming the file. Initialize does
 * the run on the shared store without progress, while PreloadAsync does the same run on a
 * temporary manager and store. The constructor registers the readers first, since the loads look
 * assets up by type.
 */
#include "Economy/Data/DataManager.h"

#include <chrono>

#include "Economy/Data/EconomyDataReaders.h"
#include "Platform/Assets/AssetReader.h"
#include "Platform/Core/Log.h"
#include "Simulation/Data/StringConfigDataAsset.h"
#include "Simulation/Design/DesignDataAssets.h"
#include "Simulation/Design/DesignDataReaders.h"

namespace Velmora::Mintwell {

using Velmora::Platform::AssetLoadException;

DataManager::DataManager(std::shared_ptr<Velmora::Platform::AssetStore> store) : store_(std::move(store)) {
  // One list kind stands for its whole group in each test. The design kinds go first because
  // RegisterEconomyDataKinds registers each list of the kind table that the store does not know
  // yet.
  if (!store_->HasKind<StageDataAsset>()) RegisterDesignDataKinds(*store_);
  if (!store_->HasKind<ManagerDataAsset>()) RegisterEconomyDataKinds(*store_);
}

template <class TList, class TItem>
std::shared_ptr<IData<TItem>> DataManager::LoadList(const std::string& folder, const std::string& listClass) {
  const std::string path = std::string(BASE_PATH) + "/" + folder + "/" + listClass;
  auto list = store_->Load<TList>(path);
  if (!list) throw AssetLoadException(path + ".json", "", "the design data list is missing");
  try {
    // An error from Initialize is rethrown with the path, so that it names the file whatever its
    // own message says.
    list->Initialize();
  } catch (const std::exception& error) {
    throw AssetLoadException(path + ".json", "data", error.what());
  }
  return list;
}

template <class T>
std::shared_ptr<T> DataManager::LoadSettings(const std::string& folder, const std::string& name) {
  const std::string path = std::string(BASE_PATH) + "/" + folder + "/" + name;
  auto settings = store_->Load<T>(path);
  // Every reader of the settings expects them: refuse to start without them.
  if (!settings) throw AssetLoadException(path + ".json", "", "the settings asset is missing");
  return settings;
}

void DataManager::LoadKinds(const std::function<void(float)>& progress) {
  size_t done = 0;
  // Called after a member is set, so with 21 kinds the first report is 1/21 and the last is
  // exactly 1.
  const auto report = [&] {
    ++done;
    if (progress) progress(static_cast<float>(done) / static_cast<float>(KindCount));
  };
// #List turns the class name into the file name: the outfit line loads
// "GameData/Outfits/OutfitDataAsset". Renaming a list class therefore means renaming its file.
#define VELMORA_LOAD_LIST(Name, member, List, Item, folder) \
  member = LoadList<List, Item>(folder, #List);             \
  report();
#define VELMORA_LOAD_SETTINGS(Name, member, Type, folder, file) \
  member = LoadSettings<Type>(folder, file);                    \
  report();
  VELMORA_DATA_KINDS(VELMORA_LOAD_LIST, VELMORA_LOAD_LIST, VELMORA_LOAD_SETTINGS)
#undef VELMORA_LOAD_LIST
#undef VELMORA_LOAD_SETTINGS
}

void DataManager::Initialize() { LoadKinds({}); }

// A load that stopped midway leaves the later members null, hence the test before Dispose.
// Settings are only released.
void DataManager::Dispose() {
#define VELMORA_DISPOSE_LIST(Name, member, List, Item, folder) \
  if (member) member->Dispose();                               \
  member.reset();
#define VELMORA_DISPOSE_SETTINGS(Name, member, Type, folder, file) member.reset();
  VELMORA_DATA_KINDS(VELMORA_DISPOSE_LIST, VELMORA_DISPOSE_LIST, VELMORA_DISPOSE_SETTINGS)
#undef VELMORA_DISPOSE_LIST
#undef VELMORA_DISPOSE_SETTINGS
}

// The parameters are taken by value so that the coroutine frame owns them. The body has no
// co_await: once started, it loads everything without yielding and calls progress on the same
// thread.
Velmora::Platform::Task<void> DataManager::PreloadAsync(std::filesystem::path dataRoot,
                                                        std::function<void(float)> progress) {
  const auto started = std::chrono::steady_clock::now();
  // The store has no loads of its own in flight: each asset is read in turn, in Initialize's order.
  DataManager loader(std::make_shared<Velmora::Platform::AssetStore>(dataRoot));
  loader.LoadKinds(progress);
  const auto elapsed =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
  Velmora::Platform::Log::Information("Finished loading game data in " + std::to_string(elapsed.count()) +
                                      " ms");
  co_return;
}

const std::string& DataManager::Default(const std::string& key) const {
  // The member is null before Initialize and after Dispose.
  if (!configData_)
    throw Velmora::Platform::KeyNotFoundException("The design data are not loaded: no \"defaults\" table");
  return configData_->Item("defaults")->Item(key);
}

}  // namespace Velmora::Mintwell
