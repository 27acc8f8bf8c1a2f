#pragma once
// Binds the main scene's root screen in a scene container: the main view, built in the scene, and
// its controller, with the factory screen as its page 0, empty meta pages over it, and whatever
// overlay layers and services the containers hold.
#include <functional>
#include <memory>

namespace Velmora::Platform {
class DiContainer;
}

namespace Velmora::Grillhaus::Scenes::MainScene {

namespace Controllers {
class GameViewController;
}

// `screenMade` gets the factory screen when the root starts it, before it starts.
void BindMainView(
    Platform::DiContainer& container,
    std::function<void(Platform::DiContainer&, const std::shared_ptr<Controllers::GameViewController>&)>
        screenMade = {});

}  // namespace Velmora::Grillhaus::Scenes::MainScene
