#include "App/Installers/SceneTemplates.h"

#include <vector>

#include "Platform/Gui/Canvas.h"
#include "Platform/Gui/CanvasGroup.h"
#include "Platform/Gui/Image.h"
#include "Platform/Gui/RectTransform.h"
#include "Platform/Gui/Text.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"
#include "UI/Injection/ContainerInjectable.h"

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
  Stretch(*object);
  object->AddComponent<Platform::Gui::Canvas>();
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

Platform::Gui::Image& AddImage(SceneObject& parent, const std::string& name, Platform::Gui::Color color) {
  auto object = parent.CreateChild(name);
  Stretch(*object);
  auto& image = object->AddComponent<Platform::Gui::Image>();
  image.SetColor(color);
  return image;
}

Platform::Gui::Text& AddText(SceneObject& parent, const std::string& name, int fontSize) {
  auto object = parent.CreateChild(name);
  Stretch(*object);
  auto& text = object->AddComponent<Platform::Gui::Text>();
  text.SetFontSize(fontSize);
  text.SetAlignment(Platform::Gui::TextAnchor::MiddleCenter);
  return text;
}

}  // namespace Velmora::Grillhaus::Installers
