#pragma once
// Templates are inactive objects built in code (the game has no scene files); bindings copy them.
// These helpers build the usual parts of a template and place copies where a binding wants them.
#include <memory>
#include <string>

#include "Platform/Gui/Geometry.h"

namespace Velmora::Platform {
class DiContainer;
class Scene;
class SceneObject;
class SceneWorld;
namespace Gui {
class Image;
class RectTransform;
class Text;
}  // namespace Gui
}  // namespace Velmora::Platform

namespace Velmora::Grillhaus::Installers {

// A copy of `original` as an active root object of `scene`, its injectable components filled from
// the container first.
std::shared_ptr<Platform::SceneObject> InstantiateInScene(Platform::DiContainer& container,
                                                          const Platform::SceneObject& original,
                                                          Platform::Scene& scene);

// Fills every injectable component of `object` and below it, inactive ones included.
void InjectInto(Platform::DiContainer& container, Platform::SceneObject& object);

// The scene object called `name` in `scene`, made on first use: where a binding's copies are grouped.
Platform::SceneObject& GroupObject(Platform::Scene& scene, const std::string& name);

// The inactive object of the world's persistent scene that holds the templates, made on first use.
Platform::SceneObject& TemplateRoot(Platform::SceneWorld& world);

// A child of `parent` with a rectangle, a screen canvas of the kit and a canvas group: what a
// view sits on.
// Inactive, as a template is.
std::shared_ptr<Platform::SceneObject> MakeViewObject(Platform::SceneObject& parent, const std::string& name);

// A rectangle filling its parent.
Platform::Gui::RectTransform& Stretch(Platform::SceneObject& object);

}  // namespace Velmora::Grillhaus::Installers
