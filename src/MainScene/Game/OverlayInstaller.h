#pragma once
// Binds the main scene's overlay layers in a scene container: the front and backward particle
// effects, the success popups and the sell-manager popup, each a view made in the scene with its
// controller. The toasts are the process-wide container's.
#include <string>

namespace Velmora::Platform {
class DiContainer;
}

namespace Velmora::Grillhaus::Scenes::MainScene {

namespace Views {
class GameView;
}

void BindOverlays(Platform::DiContainer& container);

// What the factory screen's view holds of the overlays once it is built: the success popup
// templates of the container's popup host (when one is bound), and the sell-manager popup over
// the manager panel, opened by a sell button on each of its manager rows.
void AttachOverlays(Platform::DiContainer& container, Views::GameView& view);

// The amount `valueText` of `currencyId` rises at the delivery point on the backward layer;
// nothing without the layer.
void ShowCashReceived(Platform::DiContainer& container, const std::string& currencyId,
                      const std::string& valueText);

}  // namespace Velmora::Grillhaus::Scenes::MainScene
