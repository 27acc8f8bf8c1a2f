/*
 * Changes to the root controller at start, if one is set.
 */
#include "MainScene/Scene/MainScene.h"

namespace Velmora::Grillhaus {

void MainScene::Start() {
  if (rootController_) ChangeView(*rootController_);
}

}  // namespace Velmora::Grillhaus
