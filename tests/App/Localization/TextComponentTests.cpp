/*
 * Tests the scene components that write localized texts and countdowns into the Text on their own
 * object. A stub table replaces the real localization manager, and time comes from a manual
 * scheduler and a manual clock, so that no test waits. Components are made on scene objects, given
 * their services through Inject or through a container, and then judged by the string in their
 * Text. The countdown tests also check the scheduler's pending count, which shows whether ticks
 * were really ended.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "App/Localization/CountdownText.h"
#include "Platform/DI/DiContainer.h"
#include "Platform/Gui/Text.h"
#include "Platform/Reactive/ManualScheduler.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"
#include "Platform/Time/TimeSpan.h"
#include "Platform/Time/UtcClock.h"
#include "UI/Injection/ContainerInjectable.h"
#include "UI/Localization/LocalizedText.h"

namespace Velmora::Localization {
namespace {

using Velmora::Platform::Gui::Text;

// Holds its texts under "category/key" and returns the key itself when there is none. The map is
// public: tests edit it in place of a change of language, since SetLocale does nothing here.
class TableStub : public ILocalizationManager {
 public:
  std::string Get(const std::string& key, const std::string& category) const override {
    const auto found = texts.find(category + "/" + key);
    return found == texts.end() ? key : found->second;
  }
  bool Exists(const std::string& key, const std::string& category) const override {
    return texts.count(category + "/" + key) > 0;
  }
  Locale GetLocale() const override { return Locale::English; }
  void SetLocale(Locale) override {}

  // The entries cover a plain text, one with a parameter, one with padded numbers and one that is
  // no valid format because its last brace is never closed.
  std::map<std::string, std::string> texts{{"Common/GO", "Go!"},
                                           {"Message/not_enough_cash", "Not enough {0}"},
                                           {"Common/TIME_LEFT", "{0:00}:{1:00}:{2:00} left"},
                                           {"Common/BROKEN", "{0} and {"}};
};

class TextComponentTest : public ::testing::Test {
 protected:
  TextComponentTest() { scene_ = world_.CreateScene("Main"); }

  // The Text is added before T, on the same object, because that is where T's output is shown and
  // where Shown reads it.
  template <class T>
  T& Make(const std::string& name) {
    auto object = scene_->CreateObject(name);
    object->AddComponent<Text>();
    return object->AddComponent<T>();
  }
  static std::string Shown(const Platform::Component& component) {
    return component.GameObject().GetComponent<Text>()->GetText();
  }

  Platform::SceneWorld world_;
  std::shared_ptr<Platform::Scene> scene_;
  std::shared_ptr<TableStub> texts_ = std::make_shared<TableStub>();
};

TEST_F(TextComponentTest, LocalizedTextShowsTheTextOfItsKeyOrTheRawKeyWithoutALocalization) {
  auto& text = Make<LocalizedText>("label");
  // The texts are injected before the key is set, so SetKey can already show the translation. The
  // bare component below skips this and shows its key.
  text.Inject(texts_);
  text.SetKey("GO");
  EXPECT_EQ(Shown(text), "Go!");
  text.SetKey("not_enough_cash", "Message");
  EXPECT_EQ(Shown(text), "Not enough {0}");

  auto& bare = Make<LocalizedText>("bare");
  bare.SetKey("GO");
  EXPECT_EQ(Shown(bare), "GO");
}

TEST_F(TextComponentTest, ParametersFormatTheTextAndTheSameListDoesNotRenderAgain) {
  auto& text = Make<LocalizedTextWithParameters>("toast");
  text.Inject(texts_);
  text.SetKey("not_enough_cash", "Message");
  // The same shared list is passed twice below; that is what the second SetParameters call has to
  // recognize.
  const auto cash = std::make_shared<const std::vector<std::string>>(std::vector<std::string>{"Cash"});
  text.SetParameters(cash);
  EXPECT_EQ(Shown(text), "Not enough Cash");

  // A mark set behind the component's back: if the repeated list caused another rendering, "Not
  // enough Cash" would overwrite it.
  text.GameObject().GetComponent<Text>()->SetText("changed elsewhere");
  text.SetParameters(cash);
  EXPECT_EQ(Shown(text), "changed elsewhere");

  // A translation that is no valid format is shown as it stands.
  text.SetKey("BROKEN", "Common");
  // The parameter list is still set, yet even the valid {0} stays unfilled: a broken format is
  // shown whole, not partly formatted.
  EXPECT_EQ(Shown(text), "{0} and {");
}

TEST_F(TextComponentTest, RelabelRedrawsEveryTextUnderTheRootWithItsOwnCategory) {
  auto root = scene_->CreateObject("page");
  // Builds a child with a Text and an injected, keyed LocalizedText. The result is a reference
  // into the scene's object, valid for as long as that object lives.
  auto add = [&](Platform::SceneObject& parent, const std::string& name, const std::string& key,
                 const std::string& category) -> LocalizedText& {
    auto object = parent.CreateChild(name);
    object->AddComponent<Text>();
    auto& text = object->AddComponent<LocalizedText>();
    text.Inject(texts_);
    text.SetKey(key, category);
    return text;
  };
  auto& go = add(*root, "go", "GO", "Common");
  auto& toast = add(*root, "toast", "not_enough_cash", "Message");
  // Sits below toast and is switched off in the next step, so the test covers both deeper levels
  // and inactive objects.
  auto& hidden = add(toast.GameObject(), "hidden", "GO", "Common");
  hidden.GameObject().SetActive(false);
  auto& outside = add(*scene_->CreateObject("elsewhere"), "go", "GO", "Common");

  // The language changed under them.
  texts_->texts["Common/GO"] = "Los!";
  texts_->texts["Message/not_enough_cash"] = "Nicht genug {0}";
  // Three are counted: go, toast and the inactive hidden. The text under the other root isn't, and
  // keeps its old "Go!" although its table entry has changed.
  EXPECT_EQ(Relabel(*root), 3);
  EXPECT_EQ(Shown(go), "Los!");
  EXPECT_EQ(Shown(toast), "Nicht genug {0}");
  // Redrawing keeps the category. Looking the key up under Common instead would have shown the raw
  // key.
  EXPECT_EQ(toast.Category(), "Message");
  EXPECT_EQ(Shown(hidden), "Los!");
  EXPECT_EQ(Shown(outside), "Go!");
}

TEST_F(TextComponentTest, CopiesMadeThroughTheContainerGetItsServices) {
  Platform::DiContainer container;
  // The same stub is bound under both contracts, one for each kind of component below. The casts
  // give each pointer the type of the contract it is bound to.
  container.Bind<ILocalizationManager>().FromInstance(std::static_pointer_cast<ILocalizationManager>(texts_));
  container.Bind<LocalizedText::Texts>().FromInstance(std::static_pointer_cast<LocalizedText::Texts>(texts_));
  auto scheduler = std::make_shared<Platform::ManualScheduler>();
  container.Bind<Platform::IScheduler>().FromInstance(
      std::static_pointer_cast<Platform::IScheduler>(scheduler));

  auto original = scene_->CreateObject("row");
  original->AddComponent<Text>();
  // The original is never injected. A translated text on the copy can therefore come only from
  // services the copy was given itself.
  original->AddComponent<LocalizedText>().SetKey("GO");
  auto timerObject = original->CreateChild("timer");
  timerObject->AddComponent<Text>();
  timerObject->AddComponent<CountdownText>().SetTime(5);

  auto copy = Velmora::UI::InstantiateInjected(&container, *original, nullptr);
  // Draws the copied key with the copy's own texts. If injection had not reached it, the raw "GO"
  // would be shown.
  copy->GetComponent<LocalizedText>()->UpdateText();
  EXPECT_EQ(Shown(*copy->GetComponent<LocalizedText>()), "Go!");
  auto* timer = copy->Find("timer")->GetComponent<CountdownText>();
  timer->StartCountdown();  // counts on the container's scheduler
  scheduler->AdvanceBy(1.0);
  // 5 seconds less one tick is 4. This shows that the set time was copied and that injection
  // reached the child object, not just the root of the copy.
  EXPECT_EQ(timer->Seconds(), 4);
}

// Adds a countdown on a scheduler and clock that the test moves by hand. Make can be used in the
// initializer list because the base constructor has already created the scene.
class CountdownTest : public TextComponentTest {
 protected:
  CountdownTest() : countdown_(Make<CountdownText>("timer")) {
    countdown_.Inject(texts_, &scheduler_, clock_);
    // Keeps the countdown from starting by itself, so tests decide when it runs and the pending
    // count reflects their calls alone.
    countdown_.autoCountdown = false;
  }

  Platform::ManualScheduler scheduler_;
  std::shared_ptr<Platform::ManualUtcClock> clock_ = std::make_shared<Platform::ManualUtcClock>();
  // Refers to a component owned by the scene; the fixture doesn't delete it.
  CountdownText& countdown_;
};

TEST_F(CountdownTest, SplitsSecondsAndUsesTheLocalizedFormat) {
  // 3661 is 3600 + 60 + 1, one of each unit. The built-in format doesn't pad numbers, while the
  // localized one pads them to two digits. Setting a new format key redraws without a new SetTime.
  countdown_.SetTime(3661);
  EXPECT_EQ(Shown(countdown_), "1H : 1M : 1S");
  countdown_.SetFormatKey("TIME_LEFT");
  EXPECT_EQ(Shown(countdown_), "01:01:01 left");
  // A negative time is shown as zero, not as negative parts.
  countdown_.SetTime(-5);
  EXPECT_EQ(Shown(countdown_), "00:00:00 left");
}

TEST_F(CountdownTest, CountsDownOncePerSecondAndStopsAtZero) {
  countdown_.SetTime(3601);
  countdown_.StartCountdown();
  countdown_.StartCountdown();  // one subscription only
  // Takes 3601 to 3600. If the second StartCountdown had added a subscription, this one second
  // would have taken off two.
  scheduler_.AdvanceBy(1.0);
  EXPECT_EQ(Shown(countdown_), "1H : 0M : 0S");
  scheduler_.AdvanceBy(1.0);
  // 3599 seconds, so a single tick carries through both minutes and hours.
  EXPECT_EQ(Shown(countdown_), "0H : 59M : 59S");

  // Setting a new time while counting doesn't need a new start; the running subscription goes on
  // from it.
  countdown_.SetTime(1);
  scheduler_.AdvanceBy(1.0);
  EXPECT_EQ(Shown(countdown_), "0H : 0M : 0S");
  scheduler_.AdvanceBy(1.0);
  EXPECT_EQ(Shown(countdown_), "0H : 0M : 0S");  // never -1:59:59
  EXPECT_FALSE(countdown_.Counting());
  // Reaching zero also gives up the subscription. A tick left behind would go on waking the
  // component for nothing.
  EXPECT_EQ(scheduler_.PendingCount(), 0);
}

TEST_F(CountdownTest, ATimestampCountsWholeDaysAsHours) {
  // 51 hours are 2 days and 3 hours. The display has no days, so showing just the hours part of
  // the span would give 3H.
  countdown_.SetTimestamp(clock_->UtcNow() + Platform::TimeSpan::FromHours(51) +
                          Platform::TimeSpan::FromSeconds(7));
  EXPECT_EQ(Shown(countdown_), "51H : 0M : 7S");
  // A moment already past gives zero, like a negative number of seconds.
  countdown_.SetTimestamp(clock_->UtcNow() - Platform::TimeSpan::FromHours(2));
  EXPECT_EQ(Shown(countdown_), "0H : 0M : 0S");
}

TEST_F(CountdownTest, StartsByItselfAndEndsItsTicksWithItsObject) {
  // A second timer whose autoCountdown is left as it was created. The fixture's own timer has it
  // off and adds nothing to the pending count below.
  auto& timer = Make<CountdownText>("auto");
  timer.Inject(texts_, &scheduler_, clock_);
  timer.SetTime(10);
  // No StartCountdown here: the first frame starts the count.
  world_.Frame(0.016);
  EXPECT_TRUE(timer.Counting());
  world_.Destroy(timer.GameObject());
  // A further frame runs after Destroy so that the removal has taken effect before the count is
  // checked. A tick that outlived its object would call into a destroyed component.
  world_.Frame(0.016);
  EXPECT_EQ(scheduler_.PendingCount(), 0);
}

}  // namespace
}  // namespace Velmora::Localization
