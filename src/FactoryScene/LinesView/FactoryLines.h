#pragma once
// The factory's lines put together for a scene: the templates of the line models and their
// views, the factories that copy them, the three line controllers, the floor stack with the
// barrier and the truck, and the lines half of the scene's view over them.
#include <functional>
#include <glm/vec4.hpp>
#include <map>
#include <memory>
#include <string>

#include "FactoryScene/Lines/StateController.h"
#include "FactoryScene/LinesView/FactoryLinesView.h"
#include "FactoryScene/Products/ProductModelContent.h"
#include "FactoryScene/Workers/StorageNodeAnimator.h"
#include "FactoryScene/Workers/TransportWorker.h"

namespace Velmora::Platform {
class AssetStore;
class SceneObject;
class SceneWorld;
}  // namespace Velmora::Platform

namespace Velmora::Grillhaus {

class FactoryMachine;
class SceneBuilder;

class FactoryLines {
 public:
  struct Services {
    std::shared_ptr<Mintwell::DataManager> dataManager;
    std::shared_ptr<Mintwell::NodeFactoryCollection> nodeFactories;
    std::shared_ptr<Mintwell::InventoryManager> inventoryManager;
    StateController::Looks looks;
    // Hands every machine made its services (manager figures, the tutorial, design data).
    std::function<void(FactoryMachine&)> injectMachine;
    // The stage look on screen (a stage's visualSettingsId); the active stage's when not set.
    std::function<std::string()> currentLook;
    // The colour of the floors' walls in the stage look on screen; the model's own when not set.
    std::function<glm::vec4()> wallColor;
    StorageNodeAnimator::SettingsSource storageLook;
    Transport::TransportWorker::SettingsSource carLook;
    // A scene that lays its own floor stack out hands it over with the lines' anchor points;
    // without one, the lines build the game's (FactoryStack) under their root.
    SceneBuilder* floorStack = nullptr;
    FactoryLinesView::Anchors anchors;
  };

  FactoryLines(Velmora::Platform::SceneWorld& world, Velmora::Platform::AssetStore& store,
               Velmora::Platform::SceneObject& root, Services services,
               std::function<void()> resetDragBounds = {});
  ~FactoryLines();
  FactoryLines(const FactoryLines&) = delete;
  FactoryLines& operator=(const FactoryLines&) = delete;

  FactoryLinesView& View() const { return *view_; }
  SceneBuilder& Floors() const { return *sceneBuilder_; }
  const std::shared_ptr<ProductModelContent::Factory>& ProductModels() const { return products_; }
  Velmora::Platform::SceneObject& Root() const { return root_; }

 private:
  const Velmora::Platform::SceneObject* ProductTemplate();
  void PaintWalls();

  Velmora::Platform::SceneWorld& world_;
  Velmora::Platform::AssetStore& store_;
  Velmora::Platform::SceneObject& root_;
  Services services_;
  Velmora::Platform::SceneObject* templates_ = nullptr;
  Velmora::Platform::SceneObject* lines_ = nullptr;
  std::map<std::string, Velmora::Platform::SceneObject*> productTemplates_;
  std::shared_ptr<ProductModelContent::Factory> products_;
  SceneBuilder* sceneBuilder_ = nullptr;
  std::unique_ptr<FactoryLinesView> view_;
};

}  // namespace Velmora::Grillhaus
