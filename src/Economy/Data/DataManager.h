#pragma once
// Loads every kind of design data once at start from the asset store under "GameData" and keeps
// it, read-only, until the container ends.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "Economy/Data/DataKinds.h"
#include "Economy/Data/EconomyDataAssets.h"
#include "Economy/Data/Settings.h"
#include "Platform/Assets/AssetStore.h"
#include "Platform/DI/Lifecycle.h"
#include "Platform/Tasks/Task.h"
#include "Simulation/Data/Config.h"
#include "Simulation/Data/IData.h"
#include "Simulation/Design/IDesignData.h"

namespace Velmora::Mintwell {

class DataManager : public IDesignData,
                    public Velmora::Platform::IInitializable,
                    public Velmora::Platform::IDisposable {
 public:
  static constexpr const char* BASE_PATH = "GameData";

  // Registers the design kinds with the store when it does not know them yet.
  explicit DataManager(std::shared_ptr<Velmora::Platform::AssetStore> store);

  // Loads the lists in a fixed order; a missing or bad asset stops the load with an error
  // naming it, and the lists after it stay unloaded.
  void Initialize() override;
  // Empties every list and clears every property.
  void Dispose() override;

  // One property per kind (DataKinds.h); the lists IDesignData exposes are its overrides.
#define VELMORA_LIST_PROPERTY(Name, member, List, Item, folder)       \
  const std::shared_ptr<IData<Item>>& Name() const { return member; } \
  void Set##Name(std::shared_ptr<IData<Item>> value) { member = std::move(value); }
#define VELMORA_DESIGN_LIST_PROPERTY(Name, member, List, Item, folder)  \
  std::shared_ptr<IData<Item>> Name() const override { return member; } \
  void Set##Name(std::shared_ptr<IData<Item>> value) { member = std::move(value); }
#define VELMORA_SETTINGS_PROPERTY(Name, member, Type, folder, file) \
  const std::shared_ptr<Type>& Name() const { return member; }      \
  void Set##Name(std::shared_ptr<Type> value) { member = std::move(value); }
  VELMORA_DATA_KINDS(VELMORA_LIST_PROPERTY, VELMORA_DESIGN_LIST_PROPERTY, VELMORA_SETTINGS_PROPERTY)
#undef VELMORA_LIST_PROPERTY
#undef VELMORA_DESIGN_LIST_PROPERTY
#undef VELMORA_SETTINGS_PROPERTY

  // How many assets Initialize loads: the steps PreloadAsync reports.
#define VELMORA_COUNT_KIND(...) 1 +
  static constexpr size_t KindCount =
      VELMORA_DATA_KINDS(VELMORA_COUNT_KIND, VELMORA_COUNT_KIND, VELMORA_COUNT_KIND) 0;
#undef VELMORA_COUNT_KIND

  // Loads every asset Initialize loads into a store of its own, which is dropped at the end,
  // reporting the share done after each; logs the time taken. A failed load fails the task.
  static Velmora::Platform::Task<void> PreloadAsync(std::filesystem::path dataRoot,
                                                    std::function<void(float)> progress = {});

  // The "defaults" string table's value of a key; a missing table or key throws
  // KeyNotFoundException naming it.
  const std::string& Default(const std::string& key) const;

 private:
  template <class TList, class TItem>
  std::shared_ptr<IData<TItem>> LoadList(const std::string& folder, const std::string& listClass);
  template <class T>
  std::shared_ptr<T> LoadSettings(const std::string& folder, const std::string& name);
  // Loads every kind in order, reporting the share done after each.
  void LoadKinds(const std::function<void(float)>& progress);

  std::shared_ptr<Velmora::Platform::AssetStore> store_;
#define VELMORA_LIST_MEMBER(Name, member, List, Item, folder) std::shared_ptr<IData<Item>> member;
#define VELMORA_SETTINGS_MEMBER(Name, member, Type, folder, file) std::shared_ptr<Type> member;
  VELMORA_DATA_KINDS(VELMORA_LIST_MEMBER, VELMORA_LIST_MEMBER, VELMORA_SETTINGS_MEMBER)
#undef VELMORA_LIST_MEMBER
#undef VELMORA_SETTINGS_MEMBER
};

}  // namespace Velmora::Mintwell
