/*
 * Checks the layer that flies currency icons from a spawn point to a target and runs an action
 * once they land. The fixture builds camera, view, effect list and controller; a test starts a
 * flight and watches landed_, which the action raises. Time has three separate sources: Step moves
 * the world, scheduler_ moves the timers and runner_ moves the tweens. Run moves the first two
 * together, so a test can hold one of them still to see which one completes a flight.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CommonFixture.h"
#include "MainScene/Effects/FrontParticleEffectViewController.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/IAudioManager.h"
#include "Platform/Gui/Canvas.h"
#include "Platform/Gui/CanvasGroup.h"
#include "Platform/Particles/ParticleSystem.h"
#include "Platform/Reactive/ManualScheduler.h"
#include "Platform/Reactive/Subject.h"
#include "Platform/Spatial/Camera.h"
#include "Platform/Tweens/TweenRunner.h"
#include "UI/Common/HeaderCurrency.h"
#include "UI/Widgets/UICameraController.h"

using namespace Velmora;
using namespace Velmora::Grillhaus::Scenes;
using Common::Elements::CurrencyCollectEffect;
using Common::Elements::CurrencyCollectEffectList;
using MainScene::Controllers::FrontParticleEffectViewController;
using MainScene::Views::FrontParticleEffectView;
using Platform::BigInteger;

namespace {

// Keeps the names of sounds played from a clip object, in order. A sound asked for by name is not
// recorded, and both overloads return null, so the caller gets no source to stop.
class RecordingAudio : public Platform::IAudioManager {
 public:
  void Load(const std::vector<std::string>&) override {}
  void Unload(const std::vector<std::string>&) override {}
  Platform::AudioSource* PlaySFX(const std::shared_ptr<Platform::AudioClip>& clip, Platform::Transform*,
                                 bool) override {
    played.push_back(clip->Name());
    return nullptr;
  }
  Platform::AudioSource* PlaySFX(std::string_view, Platform::Transform*, bool) override { return nullptr; }
  void StopSFX(Platform::AudioSource&) override {}
  std::vector<std::string> played;
};

// Zero and negative amounts fly nothing, and 1 to 20 fly as they are. Above 20 the expected counts
// fit amount % 20 + 10: 39 leaves 19 and flies 29, 40 leaves 0 and flies 10.
TEST(SimpleQuantityValueTest, FewAmountsFlyThemselvesLargeOnesTenToTwentyNine) {
  for (auto [amount, icons] : std::vector<std::pair<long, int>>{
           {0, 0}, {1, 1}, {20, 20}, {21, 11}, {29, 19}, {39, 29}, {40, 10}, {1000000, 10}, {-5, 0}}) {
    EXPECT_EQ(FrontParticleEffectViewController::SimpleQuantityValue(BigInteger(amount)), icons) << amount;
  }
  // Parsed from text because the number is too large for a 64-bit integer. 20 divides 10^24, so
  // the remainder is 7 and 7 + 10 gives 17.
  EXPECT_EQ(
      FrontParticleEffectViewController::SimpleQuantityValue(BigInteger::Parse("1000000000000000000000007")),
      17);
}

// A 1080 x 1920 screen through the UI camera, one pooled effect in the layer's list, a spawn
// point and a header cell to fly to.
class FrontEffectTest : public Common::Elements::Testing::CommonFixture {
 protected:
  FrontEffectTest() {
    auto rig = MakeObject("Rig");
    auto& camera = rig->CreateChild("UICamera")->AddComponent<Platform::Camera>();
    camera.SetOrthographic(true);
    cameras_ = &rig->AddComponent<UI::UICameraController>();
    cameras_->SetCameras(&camera, nullptr);

    auto root = MakeObject("FrontLayer");
    root->AddComponent<Platform::Gui::Canvas>();
    root->AddComponent<Platform::Gui::CanvasGroup>();
    view_ = &root->AddComponent<FrontParticleEffectView>();
    // The view's tweens hang on runner_, which Run does not update; a test that looks at a tween
    // has to update the runner itself.
    view_->Inject(nullptr, std::make_shared<UI::TweenSettings>(), runner_);
    // The two clips have different names so that played shows which one a currency was given.
    view_->superCashEffectClip = std::make_shared<Platform::AudioClip>("super_collect", 1.0f);
    view_->currencyEffectClip = std::make_shared<Platform::AudioClip>("cash_collect", 1.0f);
    auto listObject = MakeObject("Effects", root.get());
    list_ = &listObject->AddComponent<CurrencyCollectEffectList>();
    auto effectObject = MakeObject("Effect", listObject.get());
    auto& system = effectObject->AddComponent<Platform::ParticleSystem>();
    // The system must not emit by itself, or an effect could look busy before a flight starts.
    system.playOnAwake = false;
    auto& effect = effectObject->AddComponent<CurrencyCollectEffect>();
    effect.Inject(cameras_);
    effect.SetParticleSystem(&system);
    effect.SetTargetAnchor(&MakeObject("Anchor", effectObject.get())->GetTransform());
    // The list makes its items from this one, so it has to be fully wired before it becomes the
    // template.
    list_->SetTemplate(&effect);
    view_->currencyCollectEffectList.Set(list_);

    // Both boxes stand at mid-width, the destination 700 units above the spawn point, which leaves
    // the icons room to fly.
    spawn_ = &MakeBox("Spawn", {540, 800});
    destination_ = &MakeBox("Destination", {540, 1500});
    controller_ = std::make_shared<FrontParticleEffectViewController>(nullptr, frames_.AsObservable(), view_,
                                                                      icons_, audio_, scheduler_);
    controller_->Initialize();
    controller_->Start();
    Step();
  }
  // Disposed in the destructor's body, while the scheduler, the view and the landed_ counter that
  // its callbacks use are all still alive.
  ~FrontEffectTest() override { controller_->Dispose(); }

  Platform::Gui::RectTransform& MakeBox(const std::string& name, glm::vec2 centre) {
    auto& rect = *Platform::Gui::RectTransform::Of(*MakeObject(name));
    rect.SetSizeDelta({20, 20});
    rect.SetPosition({centre.x, centre.y, 0.0f});
    return rect;
  }
  // `n` icons of currency `id` to the destination; the action counts into `landed_`.
  void Fly(const std::string& id, int n) {
    controller_->CreateCurrencyCollectEffect(id, n, *spawn_, *destination_, [this] { ++landed_; });
  }
  // Frames of 10 ms for the world and, on the same clock, the scheduler's timers.
  void Run(double seconds) {
    // Run(0.01) makes exactly one frame and Run(0) none. The world moves before the timers, so
    // icons that land in the same 10 ms as the safety time are counted as landed first.
    for (double t = 0; t < seconds; t += 0.01) {
      Step(0.01);
      scheduler_.AdvanceBy(0.01);
    }
  }
  std::vector<CurrencyCollectEffect*> Effects() const { return list_->GetItems(); }

  Platform::Subject<Platform::Unit> frames_;
  Platform::ManualScheduler scheduler_;
  Platform::TweenRunner runner_;
  UI::UICameraController* cameras_ = nullptr;
  FrontParticleEffectView* view_ = nullptr;
  CurrencyCollectEffectList* list_ = nullptr;
  Platform::Gui::RectTransform* spawn_ = nullptr;
  Platform::Gui::RectTransform* destination_ = nullptr;
  std::shared_ptr<RecordingAudio> audio_ = std::make_shared<RecordingAudio>();
  // Declared below the scheduler and the runner, so it is destroyed before them.
  std::shared_ptr<FrontParticleEffectViewController> controller_;
  int landed_ = 0;
};

TEST_F(FrontEffectTest, TheActionRunsOnceWhenTheIconsLandAndNotAgainAtTheSafetyTime) {
  Fly("cash", 5);
  ASSERT_EQ(Effects().size(), 1u);
  // Kept in a local because the record is read again after the flight has ended.
  const auto record = controller_->CompleteActionDict().begin()->second;
  EXPECT_GT(record->effectDurationSafety, 0.0f);
  EXPECT_EQ(landed_, 0);
  EXPECT_FALSE(record->isComplete);
  // At three quarters of the safety time the timer cannot have fired yet, so a count of 1 can only
  // come from the landing.
  Run(record->effectDurationSafety * 0.75);
  EXPECT_EQ(landed_, 1) << "the icons landed before the safety time";
  EXPECT_TRUE(record->isComplete);
  // Brings the total to 2.75 times the safety time, well past the moment when a timer still
  // running would have raised the count again.
  Run(record->effectDurationSafety * 2);
  EXPECT_EQ(landed_, 1);
  EXPECT_EQ(scheduler_.PendingCount(), 0) << "the safety timer ended with the flight";
}

TEST_F(FrontEffectTest, AFlightWhoseEndIsNeverReportedCompletesAtTheSafetyTime) {
  Fly("cash", 5);
  CurrencyCollectEffect* effect = Effects().front();
  // The dictionary is keyed by the effect's Data(), which is how a flight is traced back to its
  // record.
  const auto record = controller_->CompleteActionDict().at(effect->Data());
  // No frames run, so the effect never lands its icons by itself.
  scheduler_.AdvanceBy(record->effectDurationSafety - 0.01);
  EXPECT_EQ(landed_, 0);
  EXPECT_TRUE(effect->GetIsEmitting());
  // The clock stood 0.01 s before the safety time; 0.02 s more puts it 0.01 s past.
  scheduler_.AdvanceBy(0.02);
  EXPECT_EQ(landed_, 1);
  EXPECT_FALSE(effect->GetIsEmitting()) << "the effect was made to finish";
  // Now the frames run as well, to show that a late landing does not run the action a second time.
  Run(1.0);
  EXPECT_EQ(landed_, 1);
}

TEST_F(FrontEffectTest, AFlightThatCannotStartStillRunsItsActionAndPlaysNoSound) {
  spawn_->SetPosition({540, 1920 * 0.95f, 0});  // under the header: no room to spring from
  Fly("cash", 5);
  // Advancing by zero runs only what is already due, so the action may not wait for the safety
  // time.
  scheduler_.AdvanceBy(0);
  EXPECT_EQ(landed_, 1);
  EXPECT_TRUE(audio_->played.empty());
}

// The action has to run even with no icon to land, or whatever waits for it would wait for good.
TEST_F(FrontEffectTest, AZeroAmountFliesNothingButStillCompletes) {
  Fly("cash", FrontParticleEffectViewController::SimpleQuantityValue(BigInteger(0)));
  Run(3.0);
  EXPECT_EQ(landed_, 1);
}

TEST_F(FrontEffectTest, BusyEffectsMakeTheListGrowAndEachFlightCompletesOnItsOwn) {
  Fly("cash", 3);
  // Started with no frame in between, so the first effect is still busy and cannot be taken again.
  Fly("super", 3);
  EXPECT_EQ(Effects().size(), 2u);
  EXPECT_NE(Effects()[0]->Data(), Effects()[1]->Data());
  EXPECT_EQ(controller_->CompleteActionDict().size(), 2u);
  EXPECT_EQ(audio_->played, (std::vector<std::string>{"cash_collect", "super_collect"}));
  Run(4.0);
  EXPECT_EQ(landed_, 2);
  // A free effect is reused: no third item.
  Fly("cash", 1);
  EXPECT_EQ(Effects().size(), 2u);
  Run(4.0);
  EXPECT_EQ(landed_, 3);
}

TEST_F(FrontEffectTest, AHeaderFlightPulsesTheCellAndWithoutACellGrantsAtOnce) {
  auto cellObject = MakeObject("Cell");
  auto& cell = cellObject->AddComponent<Common::Elements::HeaderCurrencyItem>();
  Common::Elements::HeaderCurrencyItem::Parts parts;
  auto iconObject = MakeObject("Icon", cellObject.get());
  parts.resourceIcon = &iconObject->AddComponent<Platform::Gui::Image>();
  // The icon is placed by hand at the height of destination_, so the flight has the same room as
  // in the other tests.
  Platform::Gui::RectTransform::Of(*iconObject)->SetPosition({540, 1500, 0});
  cell.SetParts(parts);
  cell.Inject(texts_, tutorial_, inventory_, &runner_);
  controller_->CreateCurrencyCollectToHeaderItemEffect("cash", 4, *spawn_, &cell, [this] { ++landed_; });
  // 60 rounds of 10 ms are 0.6 s, with tweens, world and timers moved side by side; Run(0.01) is a
  // single frame.
  for (int i = 0; i < 60; ++i) {
    runner_.Update(0.01f, 0.01f);
    Run(0.01);
  }
  EXPECT_GT(iconObject->GetTransform().LocalScale().x, 1.0f) << "pulsing while the icons fly";
  Run(4.0);
  // The runner stood still during Run(4.0), so the tweens need this second of their own to bring
  // the icon back to size.
  for (int i = 0; i < 100; ++i) runner_.Update(0.01f, 0.01f);
  EXPECT_EQ(landed_, 1);
  EXPECT_FLOAT_EQ(iconObject->GetTransform().LocalScale().x, 1.0f) << "back to size once landed";

  controller_->CreateCurrencyCollectToHeaderItemEffect("cash", 4, *spawn_, nullptr, [this] { ++landed_; });
  // Nothing was advanced since the call, so without a cell the action runs inside the call itself.
  EXPECT_EQ(landed_, 2);
}

}  // namespace
