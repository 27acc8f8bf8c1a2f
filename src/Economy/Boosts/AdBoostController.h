#pragma once
// The ad boost: one income ability per stage, built from the boost "Boost_ad", applied to a
// stage after a rewarded video, lengthened by later videos up to a cap, counted down with the
// game clock.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Platform/DI/Lifecycle.h"
#include "Platform/Reactive/Disposable.h"
#include "Platform/Reactive/Observable.h"
#include "Platform/Util/OrderedDictionary.h"
#include "Simulation/Abilities/AttributeEffectAbility.h"
#include "Simulation/IdleCash/IOfflineCountdowns.h"
#include "Simulation/Runtime/SimFrameStats.h"
#include "Simulation/Runtime/Simulation.h"

namespace Velmora::Mintwell {

class Atlas;
class Boost;
class DataManager;
class GlobalAttributesContainer;
class Map;
class SimulationController;

class AdBoostController : public Velmora::Platform::IInitializable,
                          public Velmora::Platform::IDisposable,
                          public IOfflineAdBoost {
 public:
  using Dictionary =
      Velmora::Platform::OrderedDictionary<std::string, std::shared_ptr<AttributeEffectAbility>>;
  static constexpr const char* BOOST_ID = "Boost_ad";

  // frameData is the game clock's frame stream.
  AdBoostController(std::shared_ptr<const DataManager> dataManager,
                    Velmora::Platform::Observable<FrameStats> frameData,
                    std::shared_ptr<const GlobalAttributesContainer> globalAttrContainer,
                    std::shared_ptr<const SimulationController> simulationController);

  // Builds every stage's ability and subscribes to the frames. Without "Boost_ad" in the
  // design data it throws KeyNotFoundException, as Duration and BoostValue do.
  void Initialize() override;
  void Dispose() override;
  void Tick(int64_t ms) override;

  int64_t Duration() const;
  float BoostValue() const;

  void Apply(const Simulation& simulation);
  void Apply(const std::vector<SimulationPtr>& simulations);
  void Apply(const Map& map);
  void Apply(const Atlas& atlas);
  void Apply(const std::string& mapId);
  // (remaining, cap) in ms; remaining is 0 unless the stage's boost runs.
  std::pair<int64_t, int64_t> GetRemainingTime(const std::string& stageId) const;

  const std::shared_ptr<AttributeEffectAbility>& Item(const std::string& stageId) const {
    return abilities.At(stageId);
  }
  bool ContainsKey(const std::string& stageId) const { return abilities.ContainsKey(stageId); }
  bool TryGetValue(const std::string& stageId, std::shared_ptr<AttributeEffectAbility>& ability) const;
  std::vector<std::string> Keys() const { return abilities.Keys(); }
  std::vector<std::shared_ptr<AttributeEffectAbility>> Values() const { return abilities.Values(); }
  size_t Count() const { return abilities.Count(); }
  Dictionary::const_iterator begin() const { return abilities.begin(); }
  Dictionary::const_iterator end() const { return abilities.end(); }

  // The saved state; a loaded save replaces it whole.
  Dictionary abilities;

 private:
  const Boost& AdBoost() const;
  std::shared_ptr<AttributeEffectAbility> FreshAbility() const;
  int64_t Cap() const;

  std::shared_ptr<const DataManager> dataManager_;
  Velmora::Platform::Observable<FrameStats> frameData_;
  std::shared_ptr<const GlobalAttributesContainer> globalAttrContainer_;
  std::shared_ptr<const SimulationController> simulationController_;
  Velmora::Platform::Disposable disposable_;
};

}  // namespace Velmora::Mintwell
