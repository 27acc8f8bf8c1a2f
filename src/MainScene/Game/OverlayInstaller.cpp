#include "MainScene/Game/OverlayInstaller.h"

#include "Platform/DI/DiContainer.h"

namespace Velmora::Grillhaus::Scenes::MainScene {

void BindOverlays(Platform::DiContainer& /*container*/) {}

}  // namespace Velmora::Grillhaus::Scenes::MainScene
