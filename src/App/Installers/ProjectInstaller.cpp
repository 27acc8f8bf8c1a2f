/*
 * Wires the application's process-wide services into the container. MakeProjectTemplates builds
 * the view templates, and the constructor checks the environment that the caller supplies.
 * InstallBindings then binds the engine objects, the model, the application services, the back
 * end, the dialogs and the loading curtain, running hooks at two points between them. Most
 * bindings are factories that run on a later resolve, so a factory may ask for a type that is
 * bound further down. The view factories read ProjectInstaller::Settings from the container, so
 * the templates have to be bound there before a view is made.
 */
#include "App/Installers/ProjectInstaller.h"

#include <utility>

#include "App/Audio/AudioManager.h"
#include "App/Boot/BootModel.h"
#include "App/Data/DataAssetManager.h"
#include "App/DeepLink/DeepLinkManager.h"
#include "App/Effects/VisualEffectManager.h"
#include "App/Icons/IconManager.h"
#include "App/Installers/SceneTemplates.h"
#include "App/Localization/LocalizationManager.h"
#include "App/Pools/SceneObjectPool.h"
#include "App/Quality/QualityManager.h"
#include "App/Scenes/LoadingViewController.h"
#include "App/Scenes/SceneManager.h"
#include "Economy/Notifications/NotificationManager.h"
#include "Economy/Notifications/NotificationReminders.h"
#include "Economy/Videos/IAudioMute.h"
#include "Economy/Videos/ZephraMediationController.h"
#include "GameSave/Player/PlayerSaveDataManager.h"
#include "GameSave/Wiring/BackendBindings.h"
#include "Platform/Application/GraphicsSettings.h"
#include "Platform/Application/InstallId.h"
#include "Platform/Application/UrlOpener.h"
#include "Platform/Assets/AssetStore.h"
#include "Platform/Backend/RemoteConfig.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/DI/DiContainer.h"
#include "Platform/DI/InstallHooks.h"
#include "Platform/DI/MemoryPool.h"
#include "Platform/Gui/Button.h"
#include "Platform/Gui/Image.h"
#include "Platform/Gui/RectTransform.h"
#include "Platform/Gui/Text.h"
#include "Platform/Input/InputSystem.h"
#include "Platform/Loop/GameLoop.h"
#include "Platform/Notifications/LocalNotifications.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneLoader.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"
#include "Platform/Settings/StoredSettings.h"
#include "Platform/Time/UtcClock.h"
#include "Platform/Tweens/TweenRunner.h"
#include "Platform/Web/WebRequest.h"
#include "Simulation/Clock/GameTimeManager.h"
#include "UI/Common/CommonServices.h"
#include "UI/Dialogs/AlertDialog.h"
#include "UI/Dialogs/DimViewController.h"
#include "UI/Dialogs/MessagePrompt.h"
#include "UI/Kit/Kit.h"
#include "UI/Tweening/TweenSettings.h"
#include "UI/Widgets/RenderImages.h"

namespace Velmora::Grillhaus::Installers {

using Platform::DiContainer;
using Platform::SceneObject;
using Platform::Gui::Color;
using Scenes::Common::Controllers::MessagePrompt;
namespace Kit = UI::Kit;

namespace {

// The screens' icon lookups by name and folder, answered from the icon files.
class IconProvider final : public Scenes::Common::Elements::IIconProvider {
 public:
  explicit IconProvider(std::shared_ptr<IconManager> icons) : icons_(std::move(icons)) {}
  std::shared_ptr<const Platform::Sprite> GetResources(const std::string& name,
                                                       const std::string& folder) const override {
    // Passes the folder as a list of one, which GetResources joins in front of the name; an empty
    // folder makes it search directly below the icon root. The view refers to the caller's string,
    // which lives until the call returns.
    return icons_->GetResources(name, {std::string_view(folder)});
  }

 private:
  std::shared_ptr<IconManager> icons_;
};

// Not owned: the process keeps these alive longer than the container.
template <class T>
std::shared_ptr<T> Borrowed(T& object) {
  // The deleter does nothing, so the last shared pointer to go leaves the object alone. Use it
  // just for objects whose owner outlives every holder of the pointer.
  return std::shared_ptr<T>(&object, [](T*) {});
}

// The rewarded videos dim the screen and mute the sound through the dialogs' dim layer and the
// audio manager, which the model's installer cannot make: these ask the container when used. A
// video that ends with the container finds both gone with it, and has nothing to give back.
class ContainerDimLayer final : public Platform::IDimViewController {
 public:
  explicit ContainerDimLayer(DiContainer& container) : container_(&container) {}
  void Dim() override {
    // The controller is looked up on each call and not kept, because this object is made while the
    // model installs, before InstallDialogs has bound any controller. Ended() is asked through a
    // plain pointer, so the container object itself has to be still in memory at that time.
    if (!container_->Ended()) container_->Resolve<UI::DimViewController>()->Dim();
  }
  void Dismiss() override {
    if (!container_->Ended()) container_->Resolve<UI::DimViewController>()->Dismiss();
  }

 private:
  DiContainer* container_;
};

class ContainerAudioMute final : public Mintwell::IAudioMute {
 public:
  explicit ContainerAudioMute(DiContainer& container) : container_(&container) {}
  void SetMute(bool mute) override {
    if (container_->Ended()) return;
    // TryResolve lets a container without an audio manager pass: muting then does nothing. The dim
    // layer above uses Resolve instead and so counts on its controller being bound.
    if (auto audio = container_->TryResolve<AudioManager>()) audio->SetMute(mute);
  }

 private:
  DiContainer* container_;
};

// The DimView component has to sit on the root object, because the factory in InstallDialogs asks
// the copy's root for it and uses the result without a null check.
std::shared_ptr<SceneObject> MakeDimTemplate(SceneObject& templates) {
  auto object = MakeViewObject(templates, "DimView");
  Kit::Fill(Kit::AddSurface(*object, "Shade", Kit::Surface::Dim, {}).GameObject());
  object->AddComponent<UI::DimView>();
  return object;
}

// A card with its title, its message and the buttons that answer it.
std::shared_ptr<SceneObject> MakeAlertTemplate(SceneObject& templates) {
  auto object = MakeViewObject(templates, "AlertDialog");
  auto& alert = object->AddComponent<UI::AlertDialog>();
  const Kit::PopupParts popup = Kit::AddPopupFrame(*object, "Box", std::nullopt, Kit::Theme::ShortPage);
  alert.SetPanel(&popup.card);
  alert.SetTitleText(&popup.title);
  auto& message = Kit::AddValueText(popup.content, "Message", Kit::TextStyle::Body);
  Kit::SetLines(message, 4);
  alert.SetMessageText(&message);
  auto& row = Kit::AddRow(popup.content, "Buttons", Kit::Theme::GapMedium);
  Kit::SetSize(row, {Kit::Theme::PopupContentWidth, Kit::Theme::MediumButton.y});
  alert.SetButtonGroup(&row);
  alert.SetNegativeButton(
      &Kit::AddBlankButton(row, "Negative", Kit::Tone::Neutral, Kit::Theme::MediumButton));
  alert.SetPositiveButton(
      &Kit::AddBlankButton(row, "Positive", Kit::Tone::Primary, Kit::Theme::MediumButton));
  // Finds the two buttons again by the names they were given above and dereferences the results
  // directly, so a button renamed there has to be renamed in this list too. Each label is
  // stretched over its button's face with a gap at the left and right.
  for (const char* name : {"Negative", "Positive"}) {
    auto& face = Kit::FaceOf(*row.Find(name)->GetComponent<Kit::KitButton>());
    auto& label = Kit::AddValueText(face, "Label", Kit::TextStyle::Price, Kit::Ink::Light);
    Kit::Fill(label.GameObject(), {.left = Kit::Theme::GapMedium, .right = Kit::Theme::GapMedium});
  }
  return object;
}

// The toast: a dark pill with one line over the top bar, where it covers no page's title and is never
// in the way of a tap.
std::shared_ptr<SceneObject> MakeMessagePromptTemplate(SceneObject& templates) {
  auto object = MakeViewObject(templates, "MessagePrompt");
  auto& prompt = object->AddComponent<MessagePrompt>();
  auto& box = Kit::AddSurface(*object, "Box", Kit::Surface::PillDark, Kit::Theme::Toast);
  Kit::Pin(box.GameObject(), Kit::Anchor::Top, {.y = Kit::Theme::HeaderHeight + Kit::Theme::Gap});
  // The box and the message are separate raycast targets, so both are switched off; if one stayed
  // on, it would catch the taps meant for the page underneath.
  box.SetRaycastTarget(false);
  prompt.SetPanel(Platform::Gui::RectTransform::Of(box.GameObject()));
  auto& message = Kit::AddValueText(box.GameObject(), "Message", Kit::TextStyle::Body, Kit::Ink::Light);
  Kit::SetLines(message, 2);
  Kit::Fill(message.GameObject(), {.left = Kit::Theme::GapLarge, .right = Kit::Theme::GapLarge});
  message.SetRaycastTarget(false);
  prompt.SetMessageText(&message);
  return object;
}

// The curtain: the backdrop, the game's name and the progress bar with its percentage.
std::shared_ptr<SceneObject> MakeLoadingTemplate(SceneObject& templates) {
  auto object = MakeViewObject(templates, "LoadingView");
  Kit::Fill(
      Kit::AddShape(*object, "Background", Kit::Shape::Rounded, Kit::Theme::HeaderBand, {}).GameObject());
  auto& title = Kit::AddLabel(*object, "Title", {"GAME_TITLE"}, Kit::TextStyle::Title, Kit::Ink::Light);
  Kit::Pin(title.GameObject(), Kit::Anchor::Center,
           {Kit::Theme::PageWidth, Kit::LineSlot(Kit::TextStyle::Title)}, {});
  auto& bar = Kit::AddProgressBar(*object, "Progress", Kit::Theme::PageContentWidth);
  Kit::Pin(bar.GameObject(), Kit::Anchor::Bottom, {.y = Kit::Theme::BottomChrome});
  auto& view = object->AddComponent<SceneManagement::LoadingView>();
  view.SetParts(bar.Fill(), bar.LabelText());
  return object;
}

}  // namespace

// Builds each template below the world's template root. The factories of this installer later copy
// them, so the templates are patterns and not the views that the player sees.
ProjectInstaller::Settings MakeProjectTemplates(Platform::SceneWorld& world) {
  auto& templates = TemplateRoot(world);
  ProjectInstaller::Settings settings;
  settings.DimView = MakeDimTemplate(templates);
  settings.AlertDialog = MakeAlertTemplate(templates);
  settings.LoadingView = MakeLoadingTemplate(templates);
  settings.MessagePrompt = MakeMessagePromptTemplate(templates);
  // Has no component of its own here: its copy just serves as the parent object that
  // VisualEffectManager is given.
  settings.VisualEffectParent = MakeViewObject(templates, "VisualEffectParent");
  return settings;
}

ProjectInstaller::ProjectInstaller(Environment environment) : environment_(std::move(environment)) {
  // Reads the member and not the parameter, which has already been moved from. Listed are the
  // pointers the installer cannot do without; remoteConfig, hooks and notifications are left out
  // because the install steps below cope when they are null.
  const std::pair<const char*, bool> given[] = {
      {"world", environment_.world != nullptr},   {"loader", environment_.loader != nullptr},
      {"tweens", environment_.tweens != nullptr}, {"storedSettings", environment_.storedSettings != nullptr},
      {"assets", environment_.assets != nullptr}, {"graphics", environment_.graphics != nullptr},
      {"web", environment_.web != nullptr},       {"urlOpener", environment_.urlOpener != nullptr},
  };
  // Stops at the first gap and names it, as in "ProjectInstaller needs its web". Failing here is
  // what lets InstallEngine dereference world and loader without a check of its own.
  for (const auto& [name, present] : given)
    if (!present) throw Platform::ArgumentException(std::string("ProjectInstaller needs its ") + name);
}

// The order matters. InstallEngine binds the environment's hooks before the first hook point runs,
// and InstallBackend comes after InstallModel, which tells the model's installer to leave the
// back-end adapters unbound. Dialogs and loading come last, but the factories bound earlier may
// still resolve them, as these run later.
void ProjectInstaller::InstallBindings(DiContainer& container) {
  InstallEngine(container);
  InstallModel(container);
  InstallApplication(container);
  Platform::RunInstallHooks(container, ServicesHookPoint);
  InstallBackend(container);
  InstallDialogs(container);
  InstallLoading(container);
}

void ProjectInstaller::InstallEngine(DiContainer& container) {
  const Environment& e = environment_;
  // World and loader are held by plain pointer in the environment, so they are bound as borrowed
  // objects and the container never deletes them. The bindings from TweenRunner on share ownership
  // with the environment.
  container.Bind<Platform::SceneWorld>().FromInstance(Borrowed(*e.world));
  container.Bind<Platform::SceneLoader>().FromInstance(Borrowed(*e.loader));
  // The input system belongs to the world and is fetched from it, so it is borrowed in the same
  // way and lives as long as the world does.
  container.Bind<Platform::InputSystem>().FromInstance(Borrowed(e.world->Service<Platform::InputSystem>()));
  container.Bind<Platform::TweenRunner>().FromInstance(e.tweens);
  container.Bind<Platform::StoredSettings>().FromInstance(e.storedSettings);
  container.Bind<Platform::AssetStore>().FromInstance(e.assets);
  container.Bind<Platform::GraphicsSettings>().FromInstance(e.graphics);
  container.Bind<Platform::IWebRequestFactory>().FromInstance(e.web);
  container.Bind<Platform::IUrlOpener>().FromInstance(e.urlOpener);
  container.Bind<AppVersionSettings>().FromInstance(e.versions);
  // Both save settings are plain strings, and the type alone could not tell them apart. They have
  // to be resolved with their ids.
  container.Bind<std::string>().FromInstance(e.model.save.basePath).WithId(GameSaveBasePathId);
  container.Bind<std::string>().FromInstance(e.model.save.baseKey).WithId(GameSaveBaseKeyId);
  if (e.hooks) container.Bind<Platform::InstallHooks>().FromInstance(e.hooks);
}

void ProjectInstaller::InstallModel(DiContainer& container) {
  // Works on a copy, since the settings are changed here and then moved into the model's
  // installer. InstallBackend reads backendClient and backend from environment_.model afterwards
  // and needs them intact.
  Mintwell::ModelInstaller::Settings model = environment_.model;
  // A dim layer or audio mute supplied by the caller wins. The container-backed ones fill in just
  // for a null pointer, and they put off their lookups until a video uses them.
  if (!model.dimLayer) model.dimLayer = std::make_shared<ContainerDimLayer>(container);
  if (!model.audio) model.audio = std::make_shared<ContainerAudioMute>(container);
  model.bindBackendAdapters = false;  // InstallBackend binds them
  container.Install<Mintwell::ModelInstaller>(std::move(model));
  // The environment's remote configuration stands in where no hook bound the Firebase wrapper.
  if (!container.HasBinding<Platform::IRemoteConfig>()) {
    // Tried in this order: an existing binding, the environment's object, then a new scripted
    // configuration. IRemoteConfig is therefore bound in each case when this step ends.
    auto remote = environment_.remoteConfig;
    if (!remote) remote = std::make_shared<Platform::ScriptedRemoteConfig>();
    container.Bind<Platform::IRemoteConfig>().FromInstance(remote);
  }
  container.Bind<IBootModel>()
      .To([](DiContainer& c) {
        return std::make_shared<ModelBoot>(c.Resolve<GameSave::PlayerSaveDataManager>(),
                                           c.Resolve<Mintwell::GameTimeManager>(),
                                           c.Resolve<Mintwell::ZephraMediationController>());
      })
      .AsSingle();
}

// The factories here run after this method has returned, so they capture copies of the environment
// values they need, such as the bundle settings and the language, and not the local reference e.
// Everything else they take from the container they are called with.
void ProjectInstaller::InstallApplication(DiContainer& container) {
  const Environment& e = environment_;
  container.Bind<DataAsset::DataAssetManager>()
      .To([](DiContainer& c) {
        return std::make_shared<DataAsset::DataAssetManager>(c.Resolve<Platform::AssetStore>());
      })
      .AsSingle()
      .WithLifecycle();
  container.Bind<AssetBundleManager>()
      .To([bundles = e.bundles](DiContainer& c) {
        return std::make_shared<AssetBundleManager>(c.Resolve<Platform::IWebRequestFactory>(),
                                                    c.Resolve<Platform::StoredSettings>(), bundles);
      })
      .AsSingle()
      .WithLifecycle();
  container.Bind<SceneObjectPool>()
      .To([](DiContainer& c) {
        // Pooled copies get their injectable components' services like every other copy.
        return std::make_shared<SceneObjectPool>(*c.Resolve<Platform::SceneWorld>(),
                                                 [&c](SceneObject& copy) { InjectInto(c, copy); });
      })
      .AsSingle()
      .WithLifecycle()
      // Ready when made: the audio pools fill it while the container still makes its objects.
      .OnInstantiated([](DiContainer&, SceneObjectPool& pool) { pool.Initialize(); });
  // One single binding serves three types, so code that asks for the interface of the screens and
  // code that asks for the manager work on the same texts and language.
  container
      .Bind<Localization::LocalizationManager, Localization::ILocalizationManager,
            Scenes::Common::Elements::ILocalizedTexts>()
      .To([language = e.systemLanguage](DiContainer& c) {
        return std::make_shared<Localization::LocalizationManager>(
            c.Resolve<Platform::AssetStore>(), c.Resolve<Platform::StoredSettings>(), language);
      })
      .AsSingle()
      .WithLifecycle();
  container.Bind<QualityManagement::QualityManager, QualityManagement::IQualityManager>()
      .To([](DiContainer& c) {
        return std::make_shared<QualityManagement::QualityManager>(c.Resolve<Platform::GraphicsSettings>(),
                                                                   c.Resolve<Platform::StoredSettings>());
      })
      .AsSingle()
      .WithLifecycle();
  // Live 3D objects in screens: the manager's grid follows the frames for the life of the process.
  container.Bind<UI::RenderImageManager>()
      .To([](DiContainer& c) {
        // Needs RenderImageManager::Settings in the container by the time of the first resolve.
        // ShowcaseManager is bound further down, which is fine because this factory does not run
        // during the install.
        return std::make_shared<UI::RenderImageManager>(*c.Resolve<UI::RenderImageManager::Settings>(),
                                                        c.Resolve<UI::ShowcaseManager>(), &c,
                                                        c.Resolve<Platform::GameLoop>()->EveryUpdate());
      })
      .AsSingle();
  container.Bind<SceneManagement::SceneManager>()
      .To([](DiContainer& c) {
        return std::make_shared<SceneManagement::SceneManager>(*c.Resolve<Platform::SceneLoader>());
      })
      .AsSingle();
  container.Bind<UI::ShowcaseManager>()
      .To([](DiContainer& c) {
        return std::make_shared<UI::ShowcaseManager>(*c.Resolve<Platform::SceneWorld>(), &c);
      })
      .AsSingle()
      .WithLifecycle();
  container.Bind<VisualEffectManager>()
      .To([](DiContainer& c) {
        auto settings = c.Resolve<ProjectInstaller::Settings>();
        auto& world = *c.Resolve<Platform::SceneWorld>();
        // The parent is copied into the persistent scene and not into the scene that happens to be
        // loaded on first use, so it does not depend on that scene. The copy goes through the
        // container, which injects its components.
        auto parent = InstantiateInScene(c, *settings->VisualEffectParent, world.PersistentScene());
        return std::make_shared<VisualEffectManager>(c.Resolve<AssetBundleManager>(),
                                                     VisualEffectPoolSettings{}, parent,
                                                     c.Resolve<Platform::GameLoop>()->EveryUpdate());
      })
      .AsSingle();
  // Making the manager loads no icon bundle: its Initialize is empty, and the bundle is loaded
  // when LoadIcons or LoadIconsAsync is called. The store passed here is the shared one, and the
  // manager registers the image kinds on it if they are absent.
  container.Bind<IconManager>()
      .To([](DiContainer& c) {
        return std::make_shared<IconManager>(c.Resolve<AssetBundleManager>(),
                                             c.Resolve<Platform::AssetStore>());
      })
      .AsSingle()
      .WithLifecycle();
  // Screens ask for the narrow interface, and the adapter forwards to the single IconManager, so
  // both routes read the same store.
  container.Bind<Scenes::Common::Elements::IIconProvider>()
      .To([](DiContainer& c) { return std::make_shared<IconProvider>(c.Resolve<IconManager>()); })
      .AsSingle();
}

// The rewarded videos' adapter, the back-end client and its integration that the hooks bind, then
// the analytics fan-out over them; without hooks the model's stand-ins stand.
void ProjectInstaller::InstallBackend(DiContainer& container) {
  const Environment& e = environment_;
  // Reads the client from the environment's own model settings, which InstallModel left unchanged.
  // This binding is made before the hooks run, and the analytics binding after them, so that it
  // can take in what they bound.
  Mintwell::BindZephraMediationController(container, e.model.backendClient);
  Platform::RunInstallHooks(container, BackendHookPoint);
  Mintwell::BindAnalyticsEventController(container, e.model.backend);
}

void ProjectInstaller::InstallDialogs(DiContainer& container) {
  container.Bind<UI::DimView>()
      .To([](DiContainer& c) {
        auto settings = c.Resolve<ProjectInstaller::Settings>();
        auto& group = GroupObject(c.Resolve<Platform::SceneWorld>()->PersistentScene(), AlertDialogGroup);
        // The view is put in the same group object as the alert dialogs, and the copy is made with
        // the container so that its injectable components get their services. The copy is then
        // switched on explicitly.
        auto copy = UI::InstantiateInjected(&c, *settings->DimView, &group);
        copy->SetActive(true);
        auto* view = copy->GetComponent<UI::DimView>();
        // The scene object already owns the component through a shared pointer, so the result has
        // to share that ownership. Wrapping the raw pointer in a new shared pointer would delete
        // the view twice.
        return std::static_pointer_cast<UI::DimView>(view->shared_from_this());
      })
      .AsSingle();
  container.Bind<UI::DimViewController, Platform::IDimViewController>()
      .To([](DiContainer& c) {
        // The controller gets a raw pointer to the view. That holds because DimView is a single
        // binding, and the container keeps the view alive after the temporary shared pointer is
        // gone. Resolving the controller is also what makes the view.
        return std::make_shared<UI::DimViewController>(&c, c.Resolve<Platform::GameLoop>()->EveryUpdate(),
                                                       c.Resolve<UI::DimView>().get());
      })
      .AsSingle()
      .WithLifecycle();
  container.Bind<UI::AlertDialog::Factory, UI::AlertDialog::Factory::Base>()
      .To([](DiContainer& c) {
        auto settings = c.Resolve<ProjectInstaller::Settings>();
        auto& group = GroupObject(c.Resolve<Platform::SceneWorld>()->PersistentScene(), AlertDialogGroup);
        // The factory gets the container along with the pool size and the template, and is bound
        // under its base type too. Unlike the prompt factory below, it is not marked NonLazy, so
        // it is made when something first resolves it.
        return std::make_shared<UI::AlertDialog::Factory>(
            c, AlertDialogPoolSize, UI::AlertDialog::Factory::FromTemplate(*settings->AlertDialog, &group));
      })
      .AsSingle();
  // Made with the container, so no scene's first toast makes one.
  container.Bind<MessagePrompt::Factory, MessagePrompt::Factory::Base>()
      .To([](DiContainer& c) {
        auto settings = c.Resolve<ProjectInstaller::Settings>();
        auto& group = GroupObject(c.Resolve<Platform::SceneWorld>()->PersistentScene(), MessagePromptGroup);
        return std::make_shared<MessagePrompt::Factory>(
            c, MessagePromptPoolSize, MessagePrompt::Factory::FromTemplate(*settings->MessagePrompt, &group));
      })
      .AsSingle()
      .NonLazy();
}

// Binds more than the curtain: deep links, local notifications and the install id are set up here
// as well. The loading view is a single copy in the persistent scene, so it can stay up while one
// scene gives way to another.
void ProjectInstaller::InstallLoading(DiContainer& container) {
  container.Bind<SceneManagement::LoadingView>()
      .To([](DiContainer& c) {
        auto settings = c.Resolve<ProjectInstaller::Settings>();
        auto copy = InstantiateInScene(c, *settings->LoadingView,
                                       c.Resolve<Platform::SceneWorld>()->PersistentScene());
        auto* view = copy->GetComponent<SceneManagement::LoadingView>();
        auto* bar = copy->Find("Track/Bar");
        auto* text = copy->Find("Progress");
        view->SetParts(bar ? bar->GetComponent<Platform::Gui::Image>() : nullptr,
                       text ? text->GetComponent<Platform::Gui::Text>() : nullptr);
        // Shares the component's existing ownership, as the DimView factory does, so the container
        // and the scene object count the same references.
        return std::static_pointer_cast<SceneManagement::LoadingView>(view->shared_from_this());
      })
      .AsSingle();
  container.Bind<SceneManagement::LoadingViewController>()
      .To([](DiContainer& c) {
        // Holds the view by raw pointer, kept valid by the single LoadingView binding. It also
        // takes the SceneManager and the frame updates, so the first resolve of this controller
        // makes the view and the scene manager if they do not exist yet.
        return std::make_shared<SceneManagement::LoadingViewController>(
            &c, c.Resolve<Platform::GameLoop>()->EveryUpdate(),
            c.Resolve<SceneManagement::LoadingView>().get(), c.Resolve<SceneManagement::SceneManager>());
      })
      .AsSingle();

  // In-app links, routed by the main scene's root controller; the install's own id for reports
  // that tell devices apart (never the device's identifier).
  container.Bind<DeepLink::DeepLinkManager>().AsSingle();
  // Local notifications: the desktop's notification area when the environment found one, else the
  // schedule alone; pending reminders are restored from the save.
  container.Bind<Platform::ILocalNotificationService>().FromInstance(
      environment_.notifications ? environment_.notifications
                                 : std::make_shared<Platform::InMemoryLocalNotificationService>());
  // Uses whichever notification service was chosen above, so the manager does not need to know
  // whether the desktop can show anything. The reminders are optional: TryResolve passes null when
  // none are bound, and the manager is made all the same.
  container.Bind<Notifications::NotificationManager>()
      .To([](DiContainer& c) {
        return std::make_shared<Notifications::NotificationManager>(
            c.Resolve<Platform::ILocalNotificationService>(), c.Resolve<Platform::IUtcClock>(),
            c.Resolve<Platform::GameLoop>()->OnApplicationPause(),
            c.TryResolve<Mintwell::NotificationReminders>());
      })
      .AsSingle()
      .WithLifecycle();
  // Gets the stored settings and nothing else, and is a single object, so each report in one run
  // reads its id from the same instance.
  container.Bind<Platform::InstallId>()
      .To([](DiContainer& c) {
        return std::make_shared<Platform::InstallId>(c.Resolve<Platform::StoredSettings>());
      })
      .AsSingle();
}

}  // namespace Velmora::Grillhaus::Installers
