#include "App/Installers/SceneTemplates.h"

#include <vector>

#include "Platform/Gui/CanvasGroup.h"
#include "Platform/Gui/RectTransform.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"
#include "UI/Injection/ContainerInjectable.h"
#include "UI/Kit/Kit.h"

namespace Velmora::Grillhaus::Installers {

using Platform::SceneObject;

std::shared_ptr<SceneObject> InstantiateInScene(Platform::DiContainer& container, const SceneObject& original,
                                                Platform::Scene& scene) {
  // A copy without parent would land in the active scene, which a loading scene is not yet: it is
  // made under a holder of the scene and then lifted to the scene's roots.
  auto holder = scene.CreateObject("Holder");
  auto copy = UI::InstantiateInjected(&container, original, holder.get());
  copy->SetParent(nullptr, false);
  copy->SetName(original.Name());
  holder->Destroy();
  copy->SetActive(true);
  return copy;
}

void InjectInto(Platform::DiContainer& container, SceneObject& object) {
  UI::InjectHierarchy(container, object);
}

SceneObject& GroupObject(Platform::Scene& scene, const std::string& name) {
  for (const auto& root : scene.RootObjects())
    if (root->Name() == name) return *root;
  return *scene.CreateObject(name);
}

SceneObject& TemplateRoot(Platform::SceneWorld& world) {
  static constexpr const char* Name = "Templates";
  for (const auto& root : world.PersistentScene().RootObjects())
    if (root->Name() == Name) return *root;
  auto root = world.PersistentScene().CreateObject(Name);
  root->SetActive(false);
  return *root;
}

std::shared_ptr<SceneObject> MakeViewObject(SceneObject& parent, const std::string& name) {
  auto object = parent.CreateChild(name);
  object->SetActive(false);
  // Laid out at the screen kit's reference size, scaled to the window.
  UI::Kit::MakeScreenCanvas(*object, 0);
  object->AddComponent<Platform::Gui::CanvasGroup>();
  return object;
}

Platform::Gui::RectTransform& Stretch(SceneObject& object) {
  auto* rect = object.GetComponent<Platform::Gui::RectTransform>();
  if (rect == nullptr) rect = &object.AddComponent<Platform::Gui::RectTransform>();
  rect->SetAnchorMin({0, 0});
  rect->SetAnchorMax({1, 1});
  rect->SetOffsetMin({0, 0});
  rect->SetOffsetMax({0, 0});
  return *rect;
}

}  // namespace Velmora::Grillhaus::Installers
