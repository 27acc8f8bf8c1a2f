#pragma once
// Decides which node goes with which anchor in which widget list of the on-screen layer, from the
// active stage and its unlocked lines, and hands both to the layer; the badges, gauges and storage
// tags wait for their tutorial, the skill buttons for theirs, and the new-line widget for its own.
// Each gate is registered once and fills from the latest rebuild. After every rebuild a save is
// requested 0.2 seconds later; pending requests end with the scene.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "Platform/DI/Lifecycle.h"
#include "Platform/Gui/ComponentRef.h"
#include "Platform/Reactive/CompositeDisposable.h"

namespace Velmora::Platform {
class IScheduler;
}
namespace Velmora::Mintwell {
class NodeBarrierController;
class NodeFactoryCollection;
}  // namespace Velmora::Mintwell
namespace Velmora::GameSave {
class PlayerSaveDataManager;
}
namespace Velmora::Grillhaus::Scenes::Common::Elements {
class ITutorialCompletion;
}

namespace Velmora::Grillhaus::Scenes::MainScene {

class IOnScreenLineModels;
namespace Views {
class GamePlayPanel;
}

class OnScreenLayerData : public Platform::IDisposable {
 public:
  static constexpr std::int32_t MaxProductionLines = 30;
  static constexpr double SaveDelaySeconds = 0.2;

  struct Services {
    std::shared_ptr<Mintwell::NodeFactoryCollection> nodeFactoryCollection;
    std::shared_ptr<GameSave::PlayerSaveDataManager> playerSaveDataManager;
    std::shared_ptr<Mintwell::NodeBarrierController> nodeBarrierController;
    std::shared_ptr<Common::Elements::ITutorialCompletion> tutorialController;
    std::shared_ptr<IOnScreenLineModels> lineModels;
    Platform::IScheduler* scheduler = nullptr;
    // A save that keeps the minimum interval; by default the save manager's.
    std::function<void()> requestSave;
  };

  explicit OnScreenLayerData(Services services);
  ~OnScreenLayerData() override;
  OnScreenLayerData(const OnScreenLayerData&) = delete;
  OnScreenLayerData& operator=(const OnScreenLayerData&) = delete;

  // Rebuilds the layer's data; `refreshPanel` is the factory screen's RefreshGamePlayPanel.
  void Refresh(Views::GamePlayPanel& panel, std::function<void()> refreshPanel);
  // The unlocked lines at the last rebuild.
  std::int32_t NumOfProductionLineUnlocked() const;
  // Ends the pending save requests; gates that complete later fill nothing.
  void Dispose() override;

 private:
  struct State;
  Services services_;
  std::shared_ptr<State> state_;
};

}  // namespace Velmora::Grillhaus::Scenes::MainScene
