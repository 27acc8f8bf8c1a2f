/*
 * Checks the installed project container from outside: the order of its initialise steps, which
 * contracts share one object, what is pooled in advance and what a repeated settings install does.
 * Most tests call Install(), then container_->Start(), and compare resolved services or the
 * objects under the persistent scene's roots. The order test slips probes between the installer's
 * own steps and has each write down what is ready at that moment. Two tests install by hand
 * instead, one to swap in its own environment and one to install the settings alone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "App/Audio/AudioManager.h"
#include "App/Audio/AudioSourcePool.h"
#include "App/Icons/IconManager.h"
#include "App/Installers/AudioManagerInstaller.h"
#include "App/Installers/ProjectSettingsInstaller.h"
#include "App/Installers/SceneInstallers.h"
#include "App/Localization/LocalizationManager.h"
#include "App/Scenes/LoadingViewController.h"
#include "Economy/Data/DataManager.h"
#include "GameSave/Formats/ControllerSaveConverters.h"
#include "Platform/DI/InstallHooks.h"
#include "Platform/Graphics/Sprite.h"
#include "Platform/Graphics/Texture.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"
#include "Platform/Spatial/Camera.h"
#include "ProjectFixture.h"
#include "Simulation/Factory/NodeFactoryCollection.h"
#include "UI/Dialogs/AlertDialog.h"
#include "UI/Dialogs/DimViewController.h"
#include "UI/Dialogs/MessagePrompt.h"
#include "UI/Widgets/RenderImages.h"

namespace Velmora::Grillhaus::Testing {
namespace {

using Installers::ProjectInstaller;

// Runs a step when the container initialises it.
struct Probe final : Platform::IInitializable {
  // Must be set before the container starts, since calling an empty std::function throws.
  std::function<void()> step;
  void Initialize() override { step(); }
};

class ProjectInstallerTest : public ProjectFixture {
 protected:
  // Binds a probe that runs `step` at the given execution order. Probes of equal order run in the
  // order they were bound, so calling this before or after Install() decides which side of the
  // installer's own steps of that order the probe lands on. The inner lambda copies `step` into
  // the probe, because its captures are const.
  void BindProbe(int order, std::function<void()> step) {
    container_->Bind<Probe>()
        .To([step = std::move(step)](Platform::DiContainer&) {
          auto probe = std::make_shared<Probe>();
          probe->step = step;
          return probe;
        })
        .AsCached()
        .WithLifecycle()
        .WithExecutionOrder(order);
  }
  // What the initialise steps so far have done.
  std::string State() {
    // Each flag looks for a visible result of one step, not for the service itself: loaded stages,
    // a translated text, a frame rate, a scene object, registered factories.
    const bool data = Get<Mintwell::DataManager>()->StageData()->Count() > 0;
    // Rests on the shipped content, where the key GO of the table Common reads "Go".
    const bool texts = Get<Localization::ILocalizationManager>()->Get("GO", "Common") == "Go";
    const bool quality = graphics_->TargetFrameRate() > 0;
    const bool showcase = Root("Showcase Root") != nullptr;
    const bool factories = Get<Mintwell::NodeFactoryCollection>()->Count() > 0;
    // Every word but the last carries its own trailing space, so a state with only the data ready
    // is "data " and the expected strings must end in that space too.
    return std::string(data ? "data " : "") + (texts ? "texts " : "") + (quality ? "quality " : "") +
           (showcase ? "showcase " : "") + (factories ? "factories" : "");
  }
  // Looks only at the top level of the persistent scene and returns the first match, or null. The
  // scene keeps ownership of the object.
  Platform::SceneObject* Root(const std::string& name) const {
    for (const auto& root : world_.PersistentScene().RootObjects())
      if (root->Name() == name) return root.get();
    return nullptr;
  }
  // Gives -1 for a missing group, so that it can't be mistaken for an empty one. Only direct
  // children count.
  int CountUnder(const std::string& group) const {
    const auto* root = Root(group);
    return root != nullptr ? root->ChildCount() : -1;
  }
};

TEST_F(ProjectInstallerTest, DesignDataInitialisesFirstTheAppServicesAfterTheModelAndTheNodeFactoriesLast) {
  std::vector<std::string> seen;
  // Bound before everything else at order 0, so it runs first among them.
  BindProbe(0, [&] { seen.push_back("first of 0: " + State()); });
  Install();
  // Bound after Install(), so these two follow the installer's own steps of orders 0 and 1.
  BindProbe(0, [&] { seen.push_back("last of 0: " + State()); });
  BindProbe(1, [&] { seen.push_back("after 1: " + State()); });
  container_->Start();
  // The first probe of order 0 already sees the data, so the data was initialised at a lower
  // order. The last probe of order 0 sees no factories and the probe of order 1 does, so they are
  // filled at order 1.
  EXPECT_EQ(seen, (std::vector<std::string>{"first of 0: data ", "last of 0: data texts quality showcase ",
                                            "after 1: data texts quality showcase factories"}));
}

TEST_F(ProjectInstallerTest, RenderImagesShowThroughTheProjectsCameraAndRegridAtTheNextFrame) {
  Install();
  container_->Start();
  auto images = Get<UI::RenderImageManager>();
  EXPECT_EQ(images, Get<UI::RenderImageManager>());
  // The showcase root is the same object that State() finds by name.
  EXPECT_EQ(Get<UI::ShowcaseManager>()->Root(), Root("Showcase Root"));
  const auto& settings = *Get<UI::RenderImageManager::Settings>();
  ASSERT_NE(settings.DefaultCamera, nullptr);

  auto screen = world_.CreateScene("Screens");
  auto& target = screen->CreateObject("Chef")->GetTransform();
  auto& entry = images->Add(target, nullptr, true, 64);
  ASSERT_NE(entry.Object(), nullptr);
  EXPECT_EQ(entry.Object()->GameObject().Name(), "Render Texture Camera");
  EXPECT_EQ(entry.Object()->TargetTexture(), settings.RenderTexture);
  // Adding an image makes its camera object at once, but the grid is sized only when the loop runs
  // its next frame.
  EXPECT_EQ(images->Capacity(), 0);
  loop_->Frame(0.02);
  EXPECT_EQ(images->Capacity(), 1) << "the grid follows the process's frames";
  images->Remove(target);
}

TEST_F(ProjectInstallerTest, SharedServicesAreOneObjectUnderEveryContract) {
  Install();
  container_->Start();
  // The contracts are resolved as different pointer types, and a base may sit at another address
  // than the whole object. Each pair is therefore cast to one type before the addresses are
  // compared.
  EXPECT_EQ(Get<Localization::LocalizationManager>().get(),
            static_cast<Localization::LocalizationManager*>(Get<Localization::ILocalizationManager>().get()));
  EXPECT_EQ(static_cast<Localization::ILocalizationManager*>(Get<Localization::LocalizationManager>().get()),
            Get<Localization::ILocalizationManager>().get());
  EXPECT_NE(Get<Scenes::Common::Elements::ILocalizedTexts>(), nullptr);
  EXPECT_EQ(static_cast<Platform::IAudioManager*>(Get<AudioManager>().get()),
            Get<Platform::IAudioManager>().get());
  EXPECT_EQ(static_cast<Platform::IDimViewController*>(Get<UI::DimViewController>().get()),
            Get<Platform::IDimViewController>().get());
  // Resolving twice must give one cached object, not a new one for each request.
  EXPECT_EQ(Get<SceneManagement::LoadingViewController>(), Get<SceneManagement::LoadingViewController>());
  // The icon manager reads the shipped pictures.
  EXPECT_EQ(Get<IconManager>(), Get<IconManager>());
  // Stops the test on null, as the next line dereferences the icon. Index 3 gives the picture
  // named boost4, so the name is one ahead of the index.
  ASSERT_NE(Get<IconManager>()->GetBoostIcon(3), nullptr);
  EXPECT_EQ(Get<IconManager>()->GetBoostIcon(3)->Name(), "boost4");
  // The save path is bound as a plain string, so it is found by its id.
  EXPECT_EQ(*container_->ResolveId<std::string>(ProjectInstaller::GameSaveBasePathId), folder_.Path());
  // The save's converters, in the order the save reads them, then the daily calendar's.
  EXPECT_EQ(container_->ResolveAll<GameSave::GameSaveConverter>().size(), 12u);
}

TEST_F(ProjectInstallerTest, DialogsAndSoundSourcesArePooledInAdvance) {
  Install();
  container_->Start();
  auto alerts = Get<UI::AlertDialog::Factory>();
  EXPECT_EQ(alerts->NumInactive(), ProjectInstaller::AlertDialogPoolSize);
  // The ten alerts and the dim layer share the group.
  EXPECT_EQ(CountUnder(ProjectInstaller::AlertDialogGroup), ProjectInstaller::AlertDialogPoolSize + 1);
  auto alert = alerts->Create("title", "message");
  EXPECT_EQ(alerts->NumActive(), 1);
  // A newly built alert would raise the count by one; an unchanged count shows that Create() only
  // took an existing object.
  EXPECT_EQ(CountUnder(ProjectInstaller::AlertDialogGroup), ProjectInstaller::AlertDialogPoolSize + 1)
      << "a taken alert comes from the pool";
  EXPECT_EQ(Get<UI::DimViewController>()->DimCount(), 0) << "the alert dims once it is shown";
  using Scenes::Common::Controllers::MessagePrompt;
  EXPECT_EQ(CountUnder(ProjectInstaller::MessagePromptGroup), ProjectInstaller::MessagePromptPoolSize)
      << "the toasts are made with the container";
  auto prompts = Get<Platform::Factory<MessagePrompt, std::string>>();
  // The general factory contract and the prompt's own factory type lead to one object, so both
  // draw on the same pool.
  EXPECT_EQ(prompts.get(), Get<MessagePrompt::Factory>().get());
  prompts->Create("first");
  prompts->Create("second");
  EXPECT_EQ(CountUnder(ProjectInstaller::MessagePromptGroup), ProjectInstaller::MessagePromptPoolSize);
  // Both pools have the same type and only the id tells them apart. Asking for the same id twice
  // must still give the same pool.
  auto sfx = container_->ResolveId<AudioSourcePool>(Installers::AudioManagerInstaller::SFXPoolId);
  EXPECT_NE(sfx, container_->ResolveId<AudioSourcePool>(Installers::AudioManagerInstaller::MusicPoolId));
  EXPECT_EQ(sfx, container_->ResolveId<AudioSourcePool>(Installers::AudioManagerInstaller::SFXPoolId));
}

TEST_F(ProjectInstallerTest, TheInitSceneStartsTheSocialSdkBeforeAnythingElse) {
  // Replaces the recorder made by Environment() with one the test keeps, so its state can be read
  // at each stage.
  auto social = std::make_shared<Platform::RecordingSocialAppEvents>(false);
  auto environment = Environment();
  environment.model.social = social;
  // The hooks have to be in place before the environment is moved into the install call. Their
  // lambda captures a local by reference, so it may run only while this test body lasts.
  environment.hooks = std::make_shared<Platform::InstallHooks>();
  bool startedBeforeTheHooks = false;
  environment.hooks->Add(Installers::InitSceneInstaller::FirstHookPoint,
                         [&](Platform::DiContainer&) { startedBeforeTheHooks = social->IsInitialized(); });
  Installers::InstallProjectContext(*container_, std::move(environment));
  container_->Start();
  // Starting the project container alone must leave the SDK untouched; the init scene's installer
  // is what starts it.
  EXPECT_FALSE(social->IsInitialized());
  auto scene = container_->CreateChild();
  scene->Install<Installers::InitSceneInstaller>();
  // The flag stays false if the hook never runs, so this also proves that the hook point was
  // reached during Install().
  EXPECT_TRUE(startedBeforeTheHooks);
}

TEST_F(ProjectInstallerTest, SettingsInstalledAgainChangeNothing) {
  Installers::ProjectSettingsInstaller first = Installers::MakeProjectSettings(world_);
  Installers::ProjectSettingsInstaller second = Installers::MakeProjectSettings(world_);
  // Goes to the container directly, without the fixture's Install(), so only the settings are
  // bound. The first binding has to win: values already handed out would otherwise change when a
  // second scene brings the same settings.
  container_->Install(first);
  container_->Install(second);
  EXPECT_EQ(Get<ProjectInstaller::Settings>()->AlertDialog, first.projectInstaller.AlertDialog);
  EXPECT_EQ(Get<UI::TweenSettings>(), first.tweenSettings);
}

}  // namespace
}  // namespace Velmora::Grillhaus::Testing
