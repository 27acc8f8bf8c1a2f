#pragma once
// Binds the main scene's overlay layers in a scene container: the front and backward particle
// effects, the success popups, the toast prompts and the sell-manager popup, each a view made
// in the scene with its controller.
namespace Velmora::Platform {
class DiContainer;
}

namespace Velmora::Grillhaus::Scenes::MainScene {

void BindOverlays(Platform::DiContainer& container);

}  // namespace Velmora::Grillhaus::Scenes::MainScene
