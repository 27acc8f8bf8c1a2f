/*
 * Puts the settings panel's builder into the FactoryScreenPages object that the container shares,
 * so the panel is built later, on the root and runner passed in.
 */
#include "MetaScreens/Installers/SettingsPageInstaller.h"

#include <memory>

#include "MainScene/Game/GameViewInstaller.h"
#include "MetaScreens/Panels/InGameSettingPanel.h"
#include "MetaScreens/Views/SettingsPanelBuilder.h"
#include "Platform/DI/DiContainer.h"

namespace Velmora::Grillhaus::MetaScreens {

void BindSettingsPage(Platform::DiContainer& container) {
  // An object already bound is reused, which keeps entries set on it by others. Just a newly made
  // one needs binding below.
  auto pages = container.HasBinding<Scenes::MainScene::FactoryScreenPages>()
                   ? container.Resolve<Scenes::MainScene::FactoryScreenPages>()
                   : std::make_shared<Scenes::MainScene::FactoryScreenPages>();
  pages->settings = [](Platform::SceneObject& root, Platform::TweenRunner& runner) -> UI::ViewPanel& {
    return Views::BuildSettingsPanel(root, runner);
  };
  if (!container.HasBinding<Scenes::MainScene::FactoryScreenPages>())
    container.Bind<Scenes::MainScene::FactoryScreenPages>().FromInstance(pages);
}

}  // namespace Velmora::Grillhaus::MetaScreens
