/*
 * Fills the containers of the Init and loading scenes and builds the template of the Init view.
 * The settings installers publish the template and the music, and the scene installers read them
 * back. For Init this happens late: resolving the controller resolves the view, which copies the
 * template into the scene. Loading reads its settings while it installs, so there the order of the
 * installers matters.
 */
#include "App/Installers/SceneInstallers.h"

#include "App/Audio/AudioManager.h"
#include "App/Boot/InitViewController.h"
#include "App/Installers/SceneTemplates.h"
#include "App/Localization/ILocalizationManager.h"
#include "App/Scenes/LoadingViewController.h"
#include "Platform/Application/UrlOpener.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Backend/RemoteConfig.h"
#include "Platform/DI/InstallHooks.h"
#include "Platform/Gui/Text.h"
#include "Platform/Outlets/ISocialAppEvents.h"
#include "Platform/Scene/SceneWorld.h"
#include "UI/Dialogs/AlertDialog.h"
#include "UI/Kit/Kit.h"

namespace Velmora::Grillhaus::Installers {

namespace Kit = UI::Kit;

using Platform::DiContainer;

namespace {

constexpr const char* LogoClip = "audio/sfx/logo.wav";

template <class T>
void BindIfMissing(DiContainer& container, T settings) {
  if (!container.HasBinding<T>()) container.Bind<T>().FromInstance(std::make_shared<T>(std::move(settings)));
}

}  // namespace

void InitSceneInstaller::InstallBindings(DiContainer& container) {
  // The social SDK starts with the first scene, without callbacks; its events wait until then.
  if (auto social = container.TryResolve<Platform::ISocialAppEvents>()) social->Init();
  Platform::RunInstallHooks(container, FirstHookPoint);
  BindSceneRoot<InitScene>(container, "InitScene");
  container.Bind<InitView>()
      .To([](DiContainer& c) {
        auto settings = c.Resolve<Settings>();
        // The template itself stays untouched and inactive; the view handed out belongs to an
        // active copy in this container's own scene.
        auto copy = InstantiateInScene(c, *settings->InitView, *c.Resolve<Platform::Scene>());
        auto* view = copy->GetComponent<InitView>();
        // Without an audio manager the view is still made and its clip is left as it was. The clip
        // is loaded before GetClip asks for it by the same path.
        if (auto audio = c.TryResolve<AudioManager>()) {
          audio->Load({LogoClip});
          view->LogoAudioClip = audio->GetClip(LogoClip);
        }
        // shared_from_this gives a pointer to a base type, hence the cast; the container shares
        // ownership of the component rather than adopting the raw pointer.
        return std::static_pointer_cast<InitView>(view->shared_from_this());
      })
      .AsSingle();
  container.Bind<InitViewController>()
      .To([](DiContainer& c) {
        // The list is positional, so its order must follow the fields of Services. Audio and input
        // use TryResolve and may arrive as null; the other services are required.
        InitViewController::Services services{c.TryResolve<AudioManager>(),
                                              c.Resolve<SceneManagement::LoadingViewController>(),
                                              c.Resolve<IBootModel>(),
                                              c.Resolve<Platform::IRemoteConfig>(),
                                              c.Resolve<UI::AlertDialog::Factory>(),
                                              c.Resolve<Localization::ILocalizationManager>(),
                                              c.Resolve<Platform::IUrlOpener>(),
                                              *c.Resolve<AppVersionSettings>(),
                                              c.TryResolve<Platform::InputSystem>().get()};
        // The controller gets the view as a raw pointer, which stays valid because the view's
        // single binding holds on to the instance.
        return std::make_shared<InitViewController>(&c, c.Resolve<Platform::GameLoop>()->EveryUpdate(),
                                                    c.Resolve<InitView>().get(), std::move(services));
      })
      .AsSingle();
}

void InitSceneSettingsInstaller::InstallBindings(DiContainer& container) {
  BindIfMissing(container, settings_);
}

// The result is a template under the inactive template root, never shown itself;
// InitSceneInstaller activates the copies it makes.
InitSceneInstaller::Settings MakeInitSceneSettings(Platform::SceneWorld& world) {
  auto object = MakeViewObject(TemplateRoot(world), "InitView");
  Kit::Fill(
      Kit::AddShape(*object, "Background", Kit::Shape::Rounded, Kit::Theme::HeaderBand, {}).GameObject());
  auto& title = Kit::AddLabel(*object, "Title", {"GAME_TITLE"}, Kit::TextStyle::Title, Kit::Ink::Light);
  Kit::Pin(title.GameObject(), Kit::Anchor::Center,
           {Kit::Theme::PageWidth, Kit::LineSlot(Kit::TextStyle::Title)}, {});
  // The installer looks this component up on the copy and uses it without a check, so the template
  // has to carry it.
  object->AddComponent<InitView>();
  return {object};
}

void LoadingSceneInstaller::InstallBindings(DiContainer& container) {
  // Read during installation, not on resolve: settings bound after this point are not seen, and
  // the scene then simply gets no music binding.
  const auto settings = container.TryResolve<Settings>();
  BindSceneRoot<SceneManagement::LoadingScene>(container, "LoadingScene");
  // The condition limits the clip to LoadingScene, so another class asking this container for an
  // AudioClip is not handed the music.
  if (settings && settings->MusicAudioClip)
    container.Bind<Platform::AudioClip>()
        .FromInstance(settings->MusicAudioClip)
        .WhenInjectedInto<SceneManagement::LoadingScene>();
}

void LoadingSceneSettingsInstaller::InstallBindings(DiContainer& container) {
  BindIfMissing(container, settings_);
}

}  // namespace Velmora::Grillhaus::Installers
