/*
 * Fills the scene's container with what the tutorials need. The overlay views are bound to
 * factories that copy a template, while the manager and the chain controller are each built once,
 * from what the container resolves at that time. Nothing is created during InstallBindings itself;
 * the factories run when something asks for the type.
 */
#include "Tutorial/Installers/TutorialInstaller.h"

#include "Economy/Analytics/AnalyticsEventController.h"
#include "GameSave/Player/PlayerSaveDataManager.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/DI/DiContainer.h"
#include "Platform/Scene/SceneObject.h"
#include "Tutorial/Chain/TutorialController.h"
#include "Tutorial/Engine/DelayView.h"
#include "Tutorial/Engine/DialogView.h"
#include "Tutorial/Engine/HighlightView.h"
#include "Tutorial/Engine/TutorialManager.h"
#include "Tutorial/Engine/UnmaskRaycastView.h"
#include "UI/Injection/ContainerInjectable.h"

namespace Velmora::Tutorial {

namespace {

// Binds a view type to copies of its template. A null template leaves the type unbound.
template <class TView>
void BindView(Platform::DiContainer& container, TView* viewTemplate) {
  if (viewTemplate == nullptr) return;
  // The binding must not keep the template alive after its scene, so it holds a weak pointer and
  // checks it at every resolve.
  std::weak_ptr<Platform::Component> weak = viewTemplate->weak_from_this();
  container.Bind<TView>()
      .To([weak](Platform::DiContainer& c) -> std::shared_ptr<TView> {
        auto source = std::static_pointer_cast<TView>(weak.lock());
        if (!source || source->IsDestroyed())
          throw Platform::InvalidOperationException("The overlay template is gone");
        auto& original = source->GameObject();
        // The copy gets the template's own parent, so it lands in the same canvas, and the
        // container injects it.
        auto copy = UI::InstantiateInjected(&c, original, original.Parent());
        auto* view = copy->template GetComponent<TView>();
        // Shares ownership with the component itself instead of starting a second count for the
        // same object.
        return std::static_pointer_cast<TView>(view->shared_from_this());
      })
      .AsTransient();
}

}  // namespace

void TutorialInstaller::InstallBindings(Platform::DiContainer& container) {
  BindView(container, settings_.delayView);
  BindView(container, settings_.dialogView);
  BindView(container, settings_.highlightView);
  BindView(container, settings_.unmaskRaycastView);
  container.Bind<TutorialManager>()
      .To([tutorials = settings_.Tutorials](Platform::DiContainer& c) {
        return std::make_shared<TutorialManager>(c, tutorials);
      })
      .AsSingle();
  container
      .Bind<Grillhaus::TutorialController, Grillhaus::Scenes::MainScene::ITutorialController,
            Grillhaus::Scenes::Common::Elements::ITutorialCompletion>()
      .To([](Platform::DiContainer& c) {
        // The save data and the manager are required; analytics come through TryResolve, so the
        // controller may get null for them.
        return std::make_shared<Grillhaus::TutorialController>(
            c.Resolve<GameSave::PlayerSaveDataManager>(), c.Resolve<TutorialManager>(),
            c.TryResolve<Mintwell::AnalyticsEventController>());
      })
      .AsSingle();
}

}  // namespace Velmora::Tutorial
