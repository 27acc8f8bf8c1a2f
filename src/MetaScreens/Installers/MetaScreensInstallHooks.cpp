/*
 * Registers the binding functions of the meta screens to run at the main scene installer's first
 * hook point.
 */
#include "MetaScreens/Installers/MetaScreensInstallHooks.h"

#include "MainScene/Installers/MainSceneInstaller.h"
#include "MetaScreens/Installers/BoostOverviewPageInstaller.h"
#include "MetaScreens/Installers/MapPageInstaller.h"
#include "MetaScreens/Installers/OutfitPageInstaller.h"
#include "MetaScreens/Installers/ResearchPageInstaller.h"
#include "MetaScreens/Installers/SettingsPageInstaller.h"
#include "MetaScreens/Installers/ShopPageInstaller.h"
#include "MetaScreens/Installers/ShopPopupsInstaller.h"
#include "MetaScreens/Installers/SuperManagerPageInstaller.h"
#include "Platform/DI/InstallHooks.h"

namespace Velmora::Grillhaus::MetaScreens {

// Nothing is bound while this runs: the functions are stored as hooks, and each gets its container
// when the hook point is reached. A new page needs its own line here, or its id stays unbound in
// the main scene.
void AddInstallHooks(Platform::InstallHooks& hooks) {
  hooks.Add(MainSceneInstaller::FirstHookPoint, BindMapPage);
  hooks.Add(MainSceneInstaller::FirstHookPoint, BindShopPopups);
  hooks.Add(MainSceneInstaller::FirstHookPoint, BindSettingsPage);
  hooks.Add(MainSceneInstaller::FirstHookPoint, BindResearchPage);
  hooks.Add(MainSceneInstaller::FirstHookPoint, BindSuperManagerPage);
  hooks.Add(MainSceneInstaller::FirstHookPoint, BindShopPage);
  hooks.Add(MainSceneInstaller::FirstHookPoint, BindOutfitPages);
  hooks.Add(MainSceneInstaller::FirstHookPoint, BindBoostOverviewPage);
}

}  // namespace Velmora::Grillhaus::MetaScreens
