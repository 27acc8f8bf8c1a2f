#pragma once
// Binds the factory screen in a main scene container: its view, built in the scene with every
// page panel given the container's services, and its controller with whatever services the
// containers hold (a service nobody binds yet stays empty, and the screen goes without it).
namespace Velmora::Platform {
class DiContainer;
}

namespace Velmora::Grillhaus::Scenes::MainScene {

void BindFactoryScreen(Platform::DiContainer& container);

}  // namespace Velmora::Grillhaus::Scenes::MainScene
