/*
 * Runs the boot sequence through real scene loading, from the preload scene over the init scene to
 * the intro or main scene, with a fake model, a scripted remote configuration and a URL opener
 * that records instead of opening. The model and the scene-loaded subscription write into one
 * shared journal, so a test can compare the order of steps across components. The fixture's
 * constructor wires everything, a test then sets its conditions, and Boot advances the loop and
 * answers the alerts. A separate table at the end checks the store address rule without a boot.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "App/Boot/AppVersionCheck.h"
#include "App/Boot/InitViewController.h"
#include "App/Boot/Preload.h"
#include "App/Localization/ILocalizationManager.h"
#include "DialogFixture.h"
#include "Platform/Application/UrlOpener.h"
#include "Platform/Backend/RemoteConfig.h"
#include "Platform/Core/Log.h"
#include "Platform/Input/InputSystem.h"
#include "Platform/Loop/GameLoop.h"
#include "Platform/Scene/SceneLoader.h"

namespace Velmora::Grillhaus {
namespace {

using Platform::NetworkReachability;
using SceneManagement::LoadingView;
using SceneManagement::LoadingViewController;
using SceneManagement::SceneManager;

// Stands in for the game's model and writes each boot step to a journal it does not own, so the
// journal must outlive it.
struct FakeModel : IBootModel {
  explicit FakeModel(std::vector<std::string>& journal) : journal_(&journal) {}
  bool LoadPlayerSave() override {
    journal_->push_back("save loaded");
    return tutorialDone;
  }
  void HandleOfflineTimeElapsed() override { journal_->push_back("offline time"); }
  void PreloadAds() override { journal_->push_back("ads"); }
  bool SavingAvailable() const override { return savingAvailable; }
  // Only the id Tutorial1 can count as completed; a boot that asked for another id would treat a
  // saved player as new.
  bool IsTutorialCompleted(const std::string& id) const override { return tutorialDone && id == "Tutorial1"; }
  bool tutorialDone = false;
  bool savingAvailable = true;
  std::vector<std::string>* journal_;
};

// Texts are their keys.
struct KeyTexts : Localization::ILocalizationManager {
  std::string Get(const std::string& key, const std::string&) const override { return key; }
  bool Exists(const std::string&, const std::string&) const override { return true; }
  Localization::Locale GetLocale() const override { return {}; }
  void SetLocale(Localization::Locale) override {}
};

// Keeps every alert it hands out.
class RecordingAlerts : public UI::AlertDialog::Factory {
 public:
  using Factory::Factory;
  // The strings go to the base factory as copies, so message is still intact when it is recorded
  // afterwards.
  std::shared_ptr<UI::AlertDialog> Create(std::string title, std::string message, std::string positive,
                                          std::string negative) override {
    auto alert = Factory::Create(title, message, positive, negative);
    messages.push_back(message);
    made.push_back(alert);
    return alert;
  }
  std::vector<std::string> messages;
  // These shared pointers keep dismissed alerts alive, so an entry here may no longer be on
  // screen.
  std::vector<std::shared_ptr<UI::AlertDialog>> made;
};

class BootTest : public UI::Testing::DialogFixture {
 protected:
  BootTest() {
    world_.Attach(*loop_);
    runner_.Attach(*loop_);
    loader_.Attach(*loop_);
    alerts_ = std::make_shared<RecordingAlerts>(container_, 2,
                                                UI::AlertDialog::Factory::FromTemplate(*template_, nullptr));
    curtainView_ = &SceneManagement::CreateLoadingView(world_);
    curtainView_->Inject(nullptr, settings_, runner_);
    // The curtain is up before the boot begins, so finding it hidden at the end shows that the
    // boot itself took it away.
    curtainView_->Show(true, true);
    curtain_ = std::make_shared<LoadingViewController>(nullptr, frames_.AsObservable(), curtainView_,
                                                       std::make_shared<SceneManager>(loader_));
    sceneLog_ = loader_.SceneLoaded.Subscribe([this](Platform::Scene& scene, Platform::LoadSceneMode) {
      journal_.push_back("scene " + scene.Name());
    });
    // These scenes are left empty because only their loading matters: the journal notes it under
    // the last part of the path, as in "scene Main" for Scenes/Main.
    for (const char* path : {"Scenes/Empty", "Scenes/Main", "Scenes/Intro"})
      loader_.Register(path, [](Platform::Scene&, Platform::DiContainer&) {});
    loader_.Register("Scenes/Preload", [this](Platform::Scene& scene, Platform::DiContainer&) {
      scene.CreateObject("Preload")->AddComponent<Preload>(loader_, &runner_);
    });
    // This builder runs at each load of the init scene, so a boot that starts over replaces init_
    // with a new controller and view.
    loader_.Register("Scenes/Init", [this](Platform::Scene& scene, Platform::DiContainer& c) {
      auto viewObject = scene.CreateObject("InitView");
      viewObject->AddComponent<Platform::Gui::RectTransform>();
      viewObject->AddComponent<Platform::Gui::Canvas>();
      viewObject->AddComponent<Platform::Gui::CanvasGroup>();
      auto& view = viewObject->AddComponent<InitView>();
      view.Inject(nullptr, settings_, runner_);
      init_ = std::make_shared<InitViewController>(
          &c, frames_.AsObservable(), &view,
          InitViewController::Services{nullptr, curtain_, model_, remote_, alerts_,
                                       std::make_shared<KeyTexts>(), opener_, versions_,
                                       &world_.Service<Platform::InputSystem>()});
      // The controller is made by hand here, so its two start-up calls are made by hand too, in
      // this order.
      init_->Initialize();
      init_->Start();
    });
    // By default the remote version equals the local one and the version check passes; a test that
    // wants a mismatch overrides this value.
    remote_->SetRemoteValue("app_version", versions_.AppVersion);
  }
  // A boot may still be under way: its tweens and waits end while everything they touch lives.
  ~BootTest() override {
    runner_.KillAll();
    loop_.reset();
    // Destroying the loop may let further work start, so the runner is cleared a second time,
    // while the fixture's members still exist.
    runner_.KillAll();
  }

  // Boots from the preload scene for `seconds`, pressing the positive button of every alert
  // that has one.
  void Boot(double seconds) {
    loader_.LoadScene("Scenes/Preload");
    // Boot(8) runs about 80 frames of 0.1 seconds. Alerts are looked at after each frame, so one
    // raised in a frame is answered before the next. Those already dismissed stay in the list, and
    // the spawned and visible checks keep their buttons from being pressed again.
    for (double t = 0; t < seconds; t += 0.1) {
      loop_->Frame(0.1);
      for (auto& alert : alerts_->made)
        if (alert->IsSpawned() && alert->Visible()) ButtonOf(*alert, "Positive")->Press();
    }
  }
  int Count(const std::string& line) const {
    return static_cast<int>(std::count(journal_.begin(), journal_.end(), line));
  }

  // Held by pointer so that the destructor can end the loop ahead of the other members.
  std::unique_ptr<Platform::GameLoop> loop_ = std::make_unique<Platform::GameLoop>();
  Platform::DiContainer project_;
  Platform::SceneLoader loader_{world_, project_};
  // Declared before model_, whose initialiser takes a reference to it, and so also destroyed after
  // it.
  std::vector<std::string> journal_;
  std::shared_ptr<FakeModel> model_ = std::make_shared<FakeModel>(journal_);
  std::shared_ptr<Platform::ScriptedRemoteConfig> remote_ =
      std::make_shared<Platform::ScriptedRemoteConfig>();
  std::shared_ptr<Platform::RecordingUrlOpener> opener_ = std::make_shared<Platform::RecordingUrlOpener>();
  AppVersionSettings versions_;
  std::shared_ptr<RecordingAlerts> alerts_;
  // Not owned: the view belongs to an object in world_.
  LoadingView* curtainView_ = nullptr;
  std::shared_ptr<LoadingViewController> curtain_;
  std::shared_ptr<InitViewController> init_;
  // Declared last and so destroyed first, which ends the subscription before the journal it writes
  // into goes away.
  Platform::Disposable sceneLog_;
};

// One boot scenario: the conditions set before the boot, then the exact journal and the alert
// messages expected from it.
struct BootCase {
  const char* name;
  bool savedPlayer;
  NetworkReachability reachability;
  bool ready;
  bool fetchThrows;
  std::vector<std::string> journal;
  std::vector<std::string> alerts;
  // Placed last with a default, so that only the case about saving has to give it.
  bool savingAvailable = true;
};

class BootPathTest : public BootTest, public ::testing::WithParamInterface<BootCase> {};

TEST_P(BootPathTest, BootsThroughPreloadAndInitToTheFirstRealScene) {
  const auto& c = GetParam();
  model_->tutorialDone = c.savedPlayer;
  model_->savingAvailable = c.savingAvailable;
  remote_->SetReachability(c.reachability);
  remote_->SetReady(c.ready);
  if (c.fetchThrows) remote_->FailFetches("remote configuration unavailable");
  Boot(8);
  EXPECT_EQ(journal_, c.journal);
  EXPECT_EQ(alerts_->messages, c.alerts);
  EXPECT_EQ(alerts_->NumActive(), 0) << "the checking dialog is dismissed";
  // Without a network the configuration is not asked for at all; with one, it is fetched exactly
  // once, even when that fetch throws.
  EXPECT_EQ(remote_->FetchCount(), c.reachability == NetworkReachability::NotReachable ? 0 : 1);
  // A failed fetch is reported once, and the journal check above shows that the boot still reaches
  // its scene.
  EXPECT_EQ(remote_->Reported().size(), c.fetchThrows ? 1u : 0u);
  EXPECT_FALSE(curtainView_->Visible());
  EXPECT_TRUE(opener_->Opened().empty());
}

// The Init scene's controller starts while the scene is being built, before its load is announced.
const std::vector<std::string> kToIntro = {"scene Preload", "save loaded", "offline time", "ads",
                                           "scene Init",    "scene Empty", "scene Intro"};
// Differs from the new player's path only in the last scene, which depends on the finished
// tutorial.
const std::vector<std::string> kToMain = {"scene Preload", "save loaded", "offline time", "ads",
                                          "scene Init",    "scene Empty", "scene Main"};
const std::vector<std::string> kChecking = {"CHECKING_APP_VERSION"};

// In SavedPlayerOnline, for example, the network is reachable and the remote version equals the
// local one, so one fetch is made, the checking alert is the only message and the journal ends
// with "scene Main". Offline cases expect no checking alert, since no check is made.
INSTANTIATE_TEST_SUITE_P(
    Cases, BootPathTest,
    ::testing::Values(
        BootCase{"NewPlayerOffline", false, NetworkReachability::NotReachable, true, false, kToIntro, {}},
        BootCase{"SavedPlayerOffline", true, NetworkReachability::NotReachable, true, false, kToMain, {}},
        BootCase{"SavedPlayerOnline", true, NetworkReachability::ReachableViaLocalArea, true, false, kToMain,
                 kChecking},
        // A service that is reachable but not ready yet is no reason to send the player to the store.
        BootCase{"ServiceNotReady", true, NetworkReachability::ReachableViaCarrier, false, false, kToMain,
                 kChecking},
        BootCase{"FetchFails", false, NetworkReachability::ReachableViaLocalArea, true, true, kToIntro,
                 kChecking},
        // The player is told on the screen, and the boot goes on.
        BootCase{"NewPlayerWhoCannotBeSaved",
                 false,
                 NetworkReachability::NotReachable,
                 true,
                 false,
                 kToIntro,
                 {"SAVE_FOLDER_NOT_WRITABLE"},
                 false}),
    [](const auto& info) { return std::string(info.param.name); });

// The first alert is the checking one, so the mismatch is message 1. Pressing its button opens the
// store and starts the boot over, and the new boot meets the same old remote version. How many
// rounds fit into 4 seconds is left open, hence the lower bounds. The address has its host in
// capitals: it must be accepted in spite of that and opened exactly as given.
TEST_F(BootTest, AnOutdatedVersionSendsThePlayerToTheStoreAndBootsAgain) {
  model_->tutorialDone = true;
  remote_->SetReachability(NetworkReachability::ReachableViaLocalArea);
  remote_->SetRemoteValue("app_version", "0.9");
  remote_->SetRemoteValue("store_url", "https://STORE.grillhaus.example/app/velmora.grillhaus?ref=update");
  Boot(4);
  ASSERT_GE(alerts_->messages.size(), 2u);
  EXPECT_EQ(alerts_->messages[1], "APP_VERSION_NOT_MATCH");
  ASSERT_FALSE(opener_->Opened().empty());
  EXPECT_EQ(opener_->Opened()[0], "https://STORE.grillhaus.example/app/velmora.grillhaus?ref=update");
  EXPECT_GE(Count("scene Preload"), 2) << "the boot runs again from the preload scene";
  EXPECT_EQ(Count("scene Main"), 0);
}

// The player is still sent to a store page, but at the built-in address in place of the remote
// one, in every round of the repeated boot.
TEST_F(BootTest, AStoreAddressOnAnotherHostIsNotOpened) {
  remote_->SetReachability(NetworkReachability::ReachableViaLocalArea);
  remote_->SetRemoteValue("app_version", "0.9");
  remote_->SetRemoteValue("store_url", "https://evil.example/$(reboot)");
  Boot(4);
  ASSERT_FALSE(opener_->Opened().empty());
  for (const auto& url : opener_->Opened()) EXPECT_EQ(url, versions_.StoreUrl);
}

TEST_F(BootTest, PointerInputServesTheInitSceneAndGesturesComeBackAfterIt) {
  auto& input = world_.Service<Platform::InputSystem>();
  loader_.LoadScene("Scenes/Preload");
  // Stops at the first frame after the init scene was built, ten frames at most, so that the mode
  // is read while its controller is still in charge.
  for (int i = 0; i < 10 && !init_; ++i) loop_->Frame(0.1);
  ASSERT_NE(init_, nullptr);
  EXPECT_EQ(input.Mode(), Platform::InputMode::Pointer);
  // Disposing the controller is what gives the gesture mode back, so a controller dropped without
  // it would leave the input in pointer mode.
  init_->Dispose();
  EXPECT_EQ(input.Mode(), Platform::InputMode::Gestures);
}

struct AddressCase {
  const char* name;
  const char* url;
  bool accepted;
};

class StoreAddressTest : public ::testing::TestWithParam<AddressCase> {};

TEST_P(StoreAddressTest, OnlyHttpsOnTheStoreHostIsAccepted) {
  EXPECT_EQ(IsStoreAddress(GetParam().url, "store.grillhaus.example"), GetParam().accepted);
}

// Port 443 is the https default, so naming it changes nothing, while 8443 is refused. In
// LookalikeSuffix the store's name is only the beginning of a longer host, and in UserPartTrick it
// stands before the @ and is therefore user information, so a check by prefix would wrongly accept
// both.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoreAddressTest,
    ::testing::Values(AddressCase{"StorePage", "https://store.grillhaus.example/app/x", true},
                      AddressCase{"HostOnly", "https://store.grillhaus.example", true},
                      AddressCase{"DefaultPort", "https://store.grillhaus.example:443/app", true},
                      AddressCase{"PlainHttp", "http://store.grillhaus.example/app", false},
                      AddressCase{"OtherPort", "https://store.grillhaus.example:8443/app", false},
                      AddressCase{"OtherHost", "https://evil.example/app", false},
                      AddressCase{"LookalikeSuffix", "https://store.grillhaus.example.evil.example/", false},
                      AddressCase{"UserPartTrick", "https://store.grillhaus.example@evil.example/", false},
                      AddressCase{"SpaceInside", "https://store.grillhaus.example/a b", false},
                      AddressCase{"OtherScheme", "file:///etc/passwd", false},
                      AddressCase{"Empty", "", false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Velmora::Grillhaus
