/*
 * Registers one shared instance each of three services for the shop screen: a controller factory
 * built from the container passed to the lambda, the number formatter behind its interface, and
 * default-made tween settings.
 */
#include "UI/Shop/ShopViewInstaller.h"

#include "Platform/DI/DiContainer.h"
#include "Simulation/Numbers/DefaultBigIntegerFormatter.h"
#include "UI/Controllers/Controller.h"
#include "UI/Tweening/TweenSettings.h"

namespace Velmora::Mintwell {

void ShopViewInstaller::InstallBindings(Velmora::Platform::DiContainer& container) {
  container.Bind<UI::Controller::Factory>()
      .To([](Velmora::Platform::DiContainer& c) { return std::make_shared<UI::Controller::Factory>(c); })
      .AsSingle();
  container.Bind<IBigIntegerFormatter>().To<DefaultBigIntegerFormatter>().AsSingle();
  container.Bind<UI::TweenSettings>().To<UI::TweenSettings>().AsSingle();
}

}  // namespace Velmora::Mintwell
