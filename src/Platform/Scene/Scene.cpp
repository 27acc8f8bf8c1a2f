/*
 * Makes a scene's root objects and holds the container that is disposed when the scene closes.
 */
#include "Platform/Scene/Scene.h"

#include "Platform/Core/Exceptions.h"
#include "Platform/DI/DiContainer.h"
#include "Platform/Scene/SceneObject.h"

namespace Velmora::Platform {

Scene::Scene(Key, SceneWorld& world, std::string name, std::string path, int buildIndex)
    : world_(&world), name_(std::move(name)), path_(std::move(path)), buildIndex_(buildIndex) {}

Scene::~Scene() = default;

std::shared_ptr<SceneObject> Scene::CreateObject(std::string name) {
  if (!loaded_)
    throw InvalidOperationException("Scene '" + name_ + "' is not loaded; cannot create '" + name + "'");
  auto object = std::make_shared<SceneObject>(SceneObject::Key{}, *world_, std::move(name));
  // The scene must be set before UpdateActiveInHierarchy, which treats an object with neither
  // parent nor scene as unplaced and would leave it inactive, with no Awake.
  object->scene_ = this;
  roots_.push_back(object);
  object->UpdateActiveInHierarchy();
  return object;
}

void Scene::SetContainer(std::unique_ptr<DiContainer> container) { container_ = std::move(container); }

}  // namespace Velmora::Platform
