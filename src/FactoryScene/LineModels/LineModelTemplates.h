#pragma once
// The line model templates of the factory, made from the models in data/Models and wired to
// their parts: inactive objects under a parent, for the line models' factories to copy. A line
// model's origin is where the lift's car stops for it; its machine faces -z.
#include <string_view>

namespace Velmora::Platform {
class AssetStore;
class SceneObject;
}  // namespace Velmora::Platform

namespace Velmora::Grillhaus::LineModelTemplates {

// A production floor's machine (the model at `model`, one of the production machines) with its
// product path (five key points, far enough apart for a group of three rows), placing, crushing
// and packing animations, its animators (the machine, the bin taking goods in, the belt sending
// them out), its fever and the manager slot and skill button.
Platform::SceneObject& Production(Platform::AssetStore& store, Platform::SceneObject& parent,
                                  std::string_view model);
// The packing station at the top of the lift.
Platform::SceneObject& Transport(Platform::AssetStore& store, Platform::SceneObject& parent);
// The warehouse depot with its cart lanes.
Platform::SceneObject& Warehouse(Platform::AssetStore& store, Platform::SceneObject& parent);

}  // namespace Velmora::Grillhaus::LineModelTemplates
