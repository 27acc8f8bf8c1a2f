#pragma once
// The services the on-screen widgets read: the active factory, the wallet, design data, barrier
// countdowns, texts, the driver's level-up event and the operations' quotes. Widgets take them from the scene
// container when their template is copied, or from whoever builds them.
#include <memory>
#include <string>

namespace Velmora::Platform {
class Component;
class DiContainer;
}  // namespace Velmora::Platform
namespace Velmora::Mintwell {
class DataManager;
class InventoryManager;
class NodeBarrierController;
class NodeFactoryCollection;
class StageGraphNode;
}  // namespace Velmora::Mintwell
namespace Velmora::Grillhaus {
class InGameController;
}
namespace Velmora::Grillhaus::Operations {
struct PlayerOperations;
}
namespace Velmora::Grillhaus::Scenes::Common::Elements {
class ILocalizedTexts;
}

namespace Velmora::Grillhaus::Scenes::MainScene::Views::Elements {

struct OnScreenServices {
  std::shared_ptr<Mintwell::NodeFactoryCollection> nodeFactoryCollection;
  std::shared_ptr<Mintwell::InventoryManager> inventoryManager;
  std::shared_ptr<const Mintwell::DataManager> dataManager;
  std::shared_ptr<Mintwell::NodeBarrierController> nodeBarrierController;
  std::shared_ptr<const Common::Elements::ILocalizedTexts> localizationManager;
  std::shared_ptr<InGameController> inGameController;
  // The quotes the widgets show: prices, affordable levels, countdown lengths.
  std::shared_ptr<Operations::PlayerOperations> operations;

  // What the container binds of these; the rest stay none.
  static OnScreenServices From(Platform::DiContainer& container);
  // The design node of that id in the active stage; none when the stage has no such node.
  const Mintwell::StageGraphNode* DesignNode(const std::string& nodeId) const;
};

// Shows or hides the widget's object, touching it only on a change.
void ShowObject(Platform::Component& widget, bool shown);
// The order of on-screen widgets: their lists are never sorted.
[[noreturn]] void ThrowUnordered();

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Views::Elements
