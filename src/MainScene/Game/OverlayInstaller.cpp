/*
 * Binds the overlay views, their controllers and the cash-effect pool as single instances, each
 * built by a factory that runs when it is resolved. A view's factory builds its layer in the scene
 * and injects it; a controller's factory resolves that view, initializes the controller and
 * registers it for disposal with the container. A payout goes from ShowCashReceived to the pool,
 * which reuses or copies an effect, and the effect comes back through Despawn. BindOverlays has to
 * run before AttachOverlays, which finds the popup templates through the bound host, and before a
 * payout can show.
 */
#include "MainScene/Game/OverlayInstaller.h"

#include <memory>
#include <string>
#include <vector>

#include "App/Audio/AudioManager.h"
#include "FactoryScene/Camera/InGameCameraController.h"
#include "FactoryScene/Floors/SceneBuilder.h"
#include "MainScene/Controllers/SuccessfulPopupViewController.h"
#include "MainScene/Effects/BackwardParticleEffectViewController.h"
#include "MainScene/Effects/FrontParticleEffectViewController.h"
#include "MainScene/Game/GameView.h"
#include "MainScene/Game/OverlayBuilder.h"
#include "MainScene/Panels/InGameManagerPanel.h"
#include "MainScene/Popups/SellManagerPopupPanel.h"
#include "MainScene/Scene/FactorySceneLayout.h"
#include "Platform/Audio/IAudioManager.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/DI/DiContainer.h"
#include "Platform/DI/Lifecycle.h"
#include "Platform/Loop/GameLoop.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Tweens/TweenRunner.h"
#include "UI/Common/CashReceiveEffect.h"
#include "UI/Common/CommonServices.h"
#include "UI/Common/SuccessPopups.h"
#include "UI/Injection/ContainerInjectable.h"
#include "UI/Views/ViewParts.h"

namespace Velmora::Grillhaus::Scenes::MainScene {

using Controllers::BackwardParticleEffectViewController;
using Controllers::FrontParticleEffectViewController;
using Controllers::SuccessfulPopupViewController;
using Platform::DiContainer;
using Views::OverlayBuilder;

namespace {

constexpr const char* SuperCashCollectClip = "audio/sfx/effects/super_cash_collect.wav";
constexpr const char* CurrencyCollectClip = "audio/sfx/effects/currency_collect.wav";

// The exception names the caller: "A cash effect" gives "A cash effect needs a tween runner". The
// returned reference owns nothing, so the container has to keep the runner for as long as a view
// uses it.
Platform::TweenRunner& Runner(DiContainer& c, const char* who) {
  auto runner = c.TryResolve<Platform::TweenRunner>();
  if (!runner) throw Platform::InvalidOperationException(std::string(who) + " needs a tween runner");
  return *runner;
}

// Shares ownership with the pointer that already holds the view instead of starting a second
// owner, so the view must be held by a shared_ptr before this call.
template <class TView>
std::shared_ptr<TView> Shared(TView& view) {
  return std::static_pointer_cast<TView>(view.shared_from_this());
}

// The cash-receive effects, copied from the backward layer's template under its effect parent and
// handed back when their timeline ends. One is made with the scene, so the first payout copies
// nothing.
class CashReceiveEffectPool final : public Common::Elements::ICashReceiveEffectPool {
 public:
  using Effect = Common::Elements::CashReceiveEffect;
  static constexpr int InitialSize = 1;

  // Without a template or an effect parent the pool stays empty and Show does nothing. The
  // container and the template are not owned here, so both have to outlive the pool.
  CashReceiveEffectPool(DiContainer& c, const Views::BackwardParticleEffectView& layer)
      : container_(c), template_(OverlayBuilder::CashReceiveEffectTemplate(layer)) {
    if (auto* parent = layer.cashReceiveEffectParentTransform.Get()) parent_ = &parent->GameObject();
    if (template_ == nullptr || parent_ == nullptr) return;
    for (int i = 0; i < InitialSize; ++i) {
      auto effect = Make();
      effect->GameObject().SetActive(false);
      free_.push_back(effect);
    }
  }

  void Show(const std::string& currencyId, const std::string& valueText) {
    if (template_ == nullptr || parent_ == nullptr) return;
    std::shared_ptr<Effect> effect;
    // Entries whose effect has died are dropped on the way. With a live effect A below a dead B,
    // the first pass pops B and locks nothing, the second pops A and ends the loop; an empty list
    // falls through to a new copy.
    while (!free_.empty() && !effect) {
      effect = free_.back().lock();
      free_.pop_back();
    }
    if (!effect) effect = Make();
    // The pool passes itself along so the effect can hand itself back through Despawn; currency
    // and text have to be in place before Show.
    effect->OnSpawned(currencyId, valueText, this);
    effect->Show();
  }
  // OnDespawned runs before the object is switched off. Hand an effect back once per showing: a
  // second entry in the free list would let two payouts take the same copy.
  void Despawn(Effect& effect) override {
    effect.OnDespawned();
    effect.GameObject().SetActive(false);
    free_.push_back(std::static_pointer_cast<Effect>(effect.shared_from_this()));
  }

 private:
  std::shared_ptr<Effect> Make() {
    auto copy = UI::InstantiateInjected(&container_, template_->GameObject(), parent_);
    auto effect = std::static_pointer_cast<Effect>(copy->GetComponent<Effect>()->shared_from_this());
    // Making a copy throws when no tween runner is bound; a missing icon provider is passed on as
    // null.
    effect->Inject(container_.TryResolve<Common::Elements::IIconProvider>(),
                   Runner(container_, "A cash effect"));
    return effect;
  }

  DiContainer& container_;
  Effect* template_ = nullptr;
  Platform::SceneObject* parent_ = nullptr;
  // Weak, so the list keeps no effect alive once its scene object is gone. It works as a stack:
  // the last one returned goes out first.
  std::vector<std::weak_ptr<Effect>> free_;
};

// As the scene's controller factory does it: switched off until started, ended with the scene.
template <class TController>
std::shared_ptr<TController> Registered(DiContainer& c, std::shared_ptr<TController> controller) {
  // Initialize runs first, so a controller that throws there is not registered for disposal.
  controller->Initialize();
  c.AddDisposable(controller);
  return controller;
}

// The collect sounds stay loaded while the scene lives.
class LoadedClips final : public Platform::IDisposable {
 public:
  // Needs a non-null audio manager, which LoadCollectClips checks before it makes one.
  LoadedClips(std::shared_ptr<AudioManager> audio, std::vector<std::string> names)
      : audio_(std::move(audio)), names_(std::move(names)) {
    audio_->Load(names_);
  }
  // Dropping the manager makes a second Dispose do nothing.
  void Dispose() override {
    if (audio_) audio_->Unload(names_);
    audio_.reset();
  }

 private:
  std::shared_ptr<AudioManager> audio_;
  std::vector<std::string> names_;
};

void LoadCollectClips(DiContainer& c, Views::FrontParticleEffectView& view) {
  auto audio = c.TryResolve<AudioManager>();
  if (!audio) return;
  // Constructing LoadedClips loads both clips, so this has to come before GetClip. Without an
  // audio manager the view's clip fields keep what they had.
  c.AddDisposable(std::make_shared<LoadedClips>(
      audio, std::vector<std::string>{SuperCashCollectClip, CurrencyCollectClip}));
  view.superCashEffectClip = audio->GetClip(SuperCashCollectClip);
  view.currencyEffectClip = audio->GetClip(CurrencyCollectClip);
}

// Gives null both when the host has no template of that name and when it is a popup of another
// type.
template <class TPopup>
TPopup* Template(const Views::SuccessfulPopupView& host, const char* name) {
  return dynamic_cast<TPopup*>(OverlayBuilder::PopupTemplate(host, name));
}

}  // namespace

void BindOverlays(DiContainer& container) {
  container.Bind<Views::FrontParticleEffectView>()
      .To([](DiContainer& c) {
        auto& view = OverlayBuilder::BuildFrontEffectLayer(*c.Resolve<Platform::Scene>(),
                                                           Runner(c, "The front effect layer"));
        view.InjectFrom(c);
        LoadCollectClips(c, view);
        return Shared(view);
      })
      .AsSingle();
  container.Bind<FrontParticleEffectViewController>()
      .To([](DiContainer& c) {
        auto loop = c.Resolve<Platform::GameLoop>();
        return Registered(c, std::make_shared<FrontParticleEffectViewController>(
                                 &c, loop->EveryUpdate(), c.Resolve<Views::FrontParticleEffectView>().get(),
                                 c.TryResolve<Common::Elements::IIconProvider>(),
                                 c.TryResolve<Platform::IAudioManager>(), loop->Scheduler()));
      })
      .AsSingle();

  container.Bind<Views::BackwardParticleEffectView>()
      .To([](DiContainer& c) {
        auto& view = OverlayBuilder::BuildBackwardEffectLayer(*c.Resolve<Platform::Scene>(),
                                                              Runner(c, "The backward effect layer"));
        view.InjectFrom(c);
        return Shared(view);
      })
      .AsSingle();
  container.Bind<BackwardParticleEffectViewController>()
      .To([](DiContainer& c) {
        auto layout = FactorySceneLayout::Find(*c.Resolve<Platform::Scene>());
        std::shared_ptr<const UI::IInGameCameraController> camera;
        // The pointer shares the camera component's ownership while pointing at its controller
        // interface; it stays null when the layout has no camera.
        if (layout.camera != nullptr)
          camera = std::shared_ptr<const UI::IInGameCameraController>(layout.camera->shared_from_this(),
                                                                      layout.camera);
        auto* view = c.Resolve<Views::BackwardParticleEffectView>().get();
        auto controller =
            Registered(c, std::make_shared<BackwardParticleEffectViewController>(
                              &c, c.Resolve<Platform::GameLoop>()->EveryUpdate(), view, camera));
        // The delivery truck stands at the warehouse's loading bay, on the stack's top end.
        if (layout.truckPoint != nullptr) controller->SetTruckPoint(layout.truckPoint);
        // The follower on the effect parent needs the controller, which exists only now; a layer
        // without the parent or the follower skips this.
        if (auto* parent = view->cashReceiveEffectParentTransform.Get())
          if (auto* follower = parent->GameObject().GetComponent<Common::Elements::CashReceiveEffectParent>())
            follower->Inject(controller);
        return controller;
      })
      .AsSingle();

  // NonLazy makes the pool with the container's start, which also resolves the backward view and
  // so has its layer built before the first payout.
  container.Bind<CashReceiveEffectPool>()
      .To([](DiContainer& c) {
        return std::make_shared<CashReceiveEffectPool>(c, *c.Resolve<Views::BackwardParticleEffectView>());
      })
      .AsSingle()
      .NonLazy();

  container.Bind<Views::SuccessfulPopupView>()
      .To([](DiContainer& c) {
        auto& view = OverlayBuilder::BuildSuccessfulPopupLayer(*c.Resolve<Platform::Scene>(),
                                                               Runner(c, "The success popup host"));
        view.InjectFrom(c);
        // Its copies keep the texts the template holds.
        if (auto* prestige =
                Template<Common::Elements::PrestigeSuccessfulPopup>(view, OverlayBuilder::PrestigePopup))
          prestige->InjectTexts(c.TryResolve<Common::Elements::ILocalizedTexts>());
        return Shared(view);
      })
      .AsSingle();
  container.Bind<SuccessfulPopupViewController>()
      .To([](DiContainer& c) {
        return Registered(c, std::make_shared<SuccessfulPopupViewController>(
                                 &c, c.Resolve<Platform::GameLoop>()->EveryUpdate(),
                                 c.Resolve<Views::SuccessfulPopupView>().get()));
      })
      .AsSingle();
}

// Needs the view's manager panel set already: without one no sell popup is built, though the
// success popup templates are still handed over.
void AttachOverlays(DiContainer& container, Views::GameView& view) {
  if (container.HasBinding<Views::SuccessfulPopupView>()) {
    const auto host = container.Resolve<Views::SuccessfulPopupView>();
    view.itemUsedSuccessfulPopupPrefab.Set(
        Template<Common::Elements::ItemUsedSuccessfulPopup>(*host, OverlayBuilder::ItemUsedPopup));
    view.prestigeSuccessfulPopupPrefab.Set(
        Template<Common::Elements::PrestigeSuccessfulPopup>(*host, OverlayBuilder::PrestigePopup));
    view.boostSuccessfulPopupPrefab.Set(
        Template<Common::Elements::BoostSuccessfulPopup>(*host, OverlayBuilder::BoostPopup));
  }
  auto* managers = view.inGameManagerPanel.Get();
  if (managers == nullptr) return;
  auto& popup =
      OverlayBuilder::BuildSellManagerPopup(managers->GameObject(), Runner(container, "The sell popup"));
  UI::InjectHierarchy(container, popup.GameObject());
  managers->sellManagerPopupPanel.Set(&popup);
}

void ShowCashReceived(DiContainer& container, const std::string& currencyId, const std::string& valueText) {
  if (auto pool = container.TryResolve<CashReceiveEffectPool>()) pool->Show(currencyId, valueText);
}

}  // namespace Velmora::Grillhaus::Scenes::MainScene
