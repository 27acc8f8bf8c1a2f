#pragma once
// The templates of the worker and storage views, made from the models in data/Models: inactive
// objects under a parent, for the views' factories to copy.
#include <memory>
#include <string>
#include <vector>

#include "FactoryScene/Products/ProductModelContent.h"
#include "FactoryScene/Workers/StorageNodeAnimator.h"
#include "FactoryScene/Workers/TransportWorker.h"

namespace Velmora::Platform {
class AnimatorController;
class AssetStore;
class SceneObject;
class Transform;
}  // namespace Velmora::Platform

namespace Velmora::Grillhaus::LineViewTemplates {

// A controller with a state per trigger, entered from any state when its trigger fires, and
// the "offset" float the views set before each trigger.
std::shared_ptr<Platform::AnimatorController> WorkerController(const std::vector<std::string>& triggers);

// A floor worker: the group of products it carries through the floor, a figure walking with it.
Platform::SceneObject& ProductionWorker(Platform::AssetStore& store, Platform::SceneObject& parent,
                                        std::shared_ptr<ProductModelContent::Factory> products);
// The lift's cabin with its operator and the stack of packed products it carries.
Platform::SceneObject& TransportWorker(Platform::AssetStore& store, Platform::SceneObject& parent,
                                       std::shared_ptr<ProductModelContent::Factory> products,
                                       Transport::TransportWorker::SettingsSource look);
// A cart with its driver and one packed product shown while it is loaded.
Platform::SceneObject& WarehouseWorker(Platform::AssetStore& store, Platform::SceneObject& parent,
                                       ProductModelContent::Factory& products);
// A storage pile on a shelf at the anchor of a line model's template.
StorageNodeAnimator& StoragePile(Platform::AssetStore& store, Platform::Transform& anchor,
                                 bool useWorkerCapacity,
                                 std::shared_ptr<ProductModelContent::Factory> products,
                                 StorageNodeAnimator::SettingsSource look);

}  // namespace Velmora::Grillhaus::LineViewTemplates
