#pragma once
// A game clock on a headless loop of fixed steps (20 ms unless told otherwise), a manual UTC clock and an
// in-memory "GameTime" store, for tests of the clock and of what it drives.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Platform/Core/Exceptions.h"
#include "Platform/Loop/GameLoop.h"
#include "Platform/Loop/HeadlessDriver.h"
#include "Platform/Time/UtcClock.h"
#include "Simulation/Clock/GameTimeManager.h"
#include "Simulation/Runtime/DefaultSimulationTimeProvider.h"

namespace Velmora::Mintwell::Testing {

// Entries survive a new store of the same name, as a file would; only committed ones count.
class MemoryGameTimeStores : public IGameTimeStoreFactory {
 public:
  class Store : public IGameTimeStore {
   public:
    Store(MemoryGameTimeStores& owner, std::string name) : owner_(owner), name_(std::move(name)) {}
    void Reload() override { entries_ = owner_.files[name_]; }
    bool ContainsKey(const std::string& key) override { return entries_.contains(key); }
    int64_t ReadInt64(const std::string& key) override {
      const auto it = entries_.find(key);
      if (it == entries_.end()) throw Velmora::Platform::KeyNotFoundException(key);
      if (owner_.unreadable.contains(key))
        throw Velmora::Platform::InvalidCastException("not a number: " + key);
      return it->second;
    }
    void WriteInt64(const std::string& key, int64_t value) override { entries_[key] = value; }
    void Commit() override {
      owner_.files[name_] = entries_;
      ++owner_.commits;
    }

   private:
    MemoryGameTimeStores& owner_;
    std::string name_;
    std::map<std::string, int64_t> entries_;
  };

  std::shared_ptr<IGameTimeStore> Create(const std::string& name) override {
    names.push_back(name);
    return std::make_shared<Store>(*this, name);
  }

  std::map<std::string, std::map<std::string, int64_t>> files;
  std::vector<std::string> names;
  std::set<std::string> unreadable;  // keys whose stored value is not a number
  int commits = 0;
};

struct GameClockRig {
  explicit GameClockRig(Velmora::Platform::DateTime start = Velmora::Platform::DateTime(2026, 3, 14, 12, 0,
                                                                                        0),
                        std::shared_ptr<IGameTimeStoreFactory> storeFactory = nullptr,
                        double fixedStep = 0.02)
      : loop(fixedStep),
        utc(std::make_shared<Velmora::Platform::ManualUtcClock>(start)),
        stores(storeFactory ? nullptr : std::make_shared<MemoryGameTimeStores>()) {
    provider = std::make_shared<DefaultSimulationTimeProvider>(loop);
    clock = std::make_shared<GameTimeManager>(provider, storeFactory ? storeFactory : stores, utc, loop);
  }

  void Steps(int count) { driver.RunFixedSteps(count); }

  Velmora::Platform::GameLoop loop;
  Velmora::Platform::HeadlessDriver driver{loop};
  std::shared_ptr<Velmora::Platform::ManualUtcClock> utc;
  std::shared_ptr<MemoryGameTimeStores> stores;
  std::shared_ptr<DefaultSimulationTimeProvider> provider;
  std::shared_ptr<GameTimeManager> clock;
};

}  // namespace Velmora::Mintwell::Testing
