// The settings page over the game's own audio, text and quality services: each row's button acts
// on the running game at once, and the next run starts with what the player chose.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "../../App/Installers/ProjectFixture.h"
#include "App/Audio/AudioManager.h"
#include "App/Localization/LocalizationManager.h"
#include "App/Quality/QualityManager.h"
#include "MetaScreens/Panels/InGameSettingPanel.h"
#include "MetaScreens/Views/SettingsPanelBuilder.h"
#include "Platform/Application/GraphicsSettings.h"
#include "Platform/Audio/AudioMixer.h"
#include "Platform/Scene/Scene.h"
#include "UI/Injection/ContainerInjectable.h"
#include "UI/Kit/Kit.h"
#include "UI/Localization/LocalizedText.h"

namespace Velmora::Grillhaus::Testing {
namespace {

using Localization::Locale;
using MetaScreens::Panels::InGameSettingPanel;
using QualityManagement::QualityLevel;

// Runs the game's services over settings stored in a folder, builds the settings page on top and
// checks that each click reaches the service, the mixer or renderer, and the button's text.
// StartRun and EndRun bracket one run of the game and serve as SetUp and TearDown. Restart does
// both in the middle of a test on the same folder, so whatever is still there afterwards has come
// through the stored settings.
class SettingsPanelTest : public ProjectFixture {
 protected:
  void SetUp() override { StartRun(); }
  void TearDown() override { EndRun(); }

  // One run of the game: the process's services over the settings stored in the folder, and the
  // factory screen's page with a label of the screen beside it.
  void StartRun() {
    // The settings and the graphics object are made before Install, which sets up the services
    // over them. Both are new in each run, so no value can slip past a restart in memory.
    storedSettings_ =
        std::make_shared<Platform::StoredSettings>(std::filesystem::path(folder_.Path()) / "settings");
    graphics_ = std::make_shared<Platform::GraphicsSettings>();
    Install();
    container_->Start();
    scene_ = world_.CreateScene("Screen");
    auto root = scene_->CreateObject("Root");
    UI::Kit::MakeScreenCanvas(*root, 0);
    outside_ = &UI::Kit::AddLabel(*root, "Outside", {"SHOP"}, UI::Kit::TextStyle::Body);
    panel_ = &MetaScreens::Views::BuildSettingsPanel(*root, *tweens_);
    // Injects the outside label together with the page, so this has to wait until both hang under
    // root.
    UI::InjectHierarchy(*container_, *root);
    Frame();
  }
  void EndRun() {
    // The scene closes first, while the services its components were given still exist.
    world_.CloseScene(*scene_);
    // The loader was built on the container, so it goes before the container does.
    loader_.reset();
    // Has to come before the settings are released below: a service that still held them would
    // keep them alive, and they are written only when the last holder lets go.
    container_.reset();
    tweens_->KillAll();
    // The settings are written when the game lets go of them.
    storedSettings_.reset();
    // This instance is global and does not go with the container, so it is reset by hand to keep
    // one run's state out of the next.
    Mintwell::GlobalAttributesContainer::ResetInstance();
    // An empty container for the next Install to fill. The loader is made after it because it
    // takes a reference to it.
    container_ = std::make_unique<Platform::DiContainer>();
    loader_ = std::make_unique<Platform::SceneLoader>(world_, *container_);
  }
  void Restart() {
    EndRun();
    StartRun();
  }
  void Frame() {
    tweens_->Update(0.1f, 0.1f);
    world_.Frame(0.1f);
  }

  // Reads the label by its path below the row. A missing row is recorded as a failure and gives an
  // empty text, because a fatal assertion cannot be used in a function that returns a value.
  std::string ButtonText(const std::string& row) {
    auto* item = panel_->Row(row);
    EXPECT_NE(item, nullptr) << row;
    return item != nullptr ? item->GameObject()
                                 .Find("Actions/Button/Face/Label")
                                 ->GetComponent<Platform::Gui::Text>()
                                 ->GetText()
                           : std::string();
  }
  std::string Title() { return panel_->Title() != nullptr ? panel_->Title()->GetText() : std::string(); }
  float MixerDecibels(const char* parameter) {
    // Starts at a value that is neither full volume, 0 dB, nor below the -70 dB taken as muted, so
    // a parameter that could not be read passes neither check.
    float decibels = 1.0f;
    EXPECT_TRUE(Get<Platform::AudioMixer>()->GetFloat(parameter, decibels));
    return decibels;
  }

  std::shared_ptr<Platform::Scene> scene_;
  Platform::Gui::Text* outside_ = nullptr;
  InGameSettingPanel* panel_ = nullptr;
};

TEST_F(SettingsPanelTest, SoundAndMusicMuteFromAnyVolumeAndComeBackAtFullVolume) {
  auto audio = Get<AudioManager>();
  // Sound and music have separate methods for the same behaviour; wrapping them as functions lets
  // one loop check both.
  struct Case {
    const char* row;
    const char* parameter;
    std::function<float()> volume;
    std::function<void(float)> setVolume;
    std::function<void()> click;
  };
  const Case cases[] = {
      {"SOUND", AudioManager::SFX_VOLUME_PARAMETER, [&] { return audio->SFXVolume(); },
       [&](float v) { audio->SetSFXVolume(v); }, [this] { panel_->ClickSound(); }},
      {"MUSIC", AudioManager::MUSIC_VOLUME_PARAMETER, [&] { return audio->MusicVolume(); },
       [&](float v) { audio->SetMusicVolume(v); }, [this] { panel_->ClickMusic(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    EXPECT_EQ(ButtonText(c.row), "On");
    // Half volume tells the two ways of unmuting apart: going back to the earlier volume would
    // give 0.5, while the page gives 1.
    c.setVolume(0.5f);
    c.click();
    EXPECT_EQ(c.volume(), 0.0f);
    EXPECT_EQ(ButtonText(c.row), "Off");
    // Silence has no finite level in decibels, so the check asks for a very low one and not for an
    // exact number.
    EXPECT_LT(MixerDecibels(c.parameter), -70.0f) << "muted at once";
    c.click();
    EXPECT_EQ(c.volume(), 1.0f) << "full volume, not the half it was";
    EXPECT_EQ(ButtonText(c.row), "On");
    // Full volume is a factor of 1, which is 0 dB; the tolerance covers rounding in the
    // conversion.
    EXPECT_NEAR(MixerDecibels(c.parameter), 0.0f, 1e-3f);
  }
}

TEST_F(SettingsPanelTest, TheLanguageGoesRoundTheLocalesAndTheScreenFollowsWhenThePageCloses) {
  auto texts = Get<Localization::ILocalizationManager>();
  // German is the last locale in the page's round, so a single click has to wrap to the first.
  texts->SetLocale(Locale::German);
  panel_->Show(true, true);
  Frame();
  // The label was drawn before the locale changed and does not follow by itself, so it is
  // refreshed by hand to start from the German word.
  outside_->GameObject().GetComponent<Localization::LocalizedText>()->UpdateText();
  ASSERT_EQ(outside_->GetText(), "Laden");

  panel_->ClickLanguage();
  EXPECT_EQ(texts->GetLocale(), Locale::English) << "after the last locale comes the first";
  EXPECT_EQ(ButtonText("LANGUAGES"), "English");
  EXPECT_EQ(Title(), "Settings") << "the page redraws at once";
  EXPECT_EQ(outside_->GetText(), "Laden") << "the screen waits for the page to close";
  // Closing the page is what redraws the rest of the screen, here from "Laden" to "Shop".
  panel_->Show(false, true);
  EXPECT_EQ(outside_->GetText(), "Shop");

  // The page is closed by now, yet its click still moves the locale and redraws its own buttons.
  panel_->ClickLanguage();
  EXPECT_EQ(texts->GetLocale(), Locale::Indonesian);
  EXPECT_EQ(ButtonText("LANGUAGES"), "Indonesian");
  EXPECT_EQ(ButtonText("SOUND"), "Aktif") << "the toggles keep their state in the new language";
}

TEST_F(SettingsPanelTest, HighPerformanceIsTheLowestLevelAndLeavesItForTheHighest) {
  auto quality = Get<QualityManagement::IQualityManager>();
  // Medium is neither end of the scale, so the test can tell that the second click goes to High
  // and does not return to the level before the first.
  quality->SetQualityLevel(QualityLevel::Medium);
  panel_->ClickHighPerformance();
  EXPECT_EQ(quality->GetQualityLevel(), QualityLevel::Low);
  EXPECT_EQ(ButtonText("HIGH_PERFORMANCE"), "On");
  // What the window hands the renderer each frame.
  EXPECT_EQ(graphics_->TargetFrameRate(), 30);
  // Low halves the render scale, drops the shadows and cuts the particle budget to a tenth of what
  // High allows below.
  EXPECT_EQ(graphics_->RenderScale(), 0.5f);
  EXPECT_EQ(graphics_->SceneLightShadows(), Platform::LightShadows::None);
  EXPECT_EQ(graphics_->ParticleBudget(), 100);
  panel_->ClickHighPerformance();
  EXPECT_EQ(quality->GetQualityLevel(), QualityLevel::High);
  EXPECT_EQ(ButtonText("HIGH_PERFORMANCE"), "Off");
  EXPECT_EQ(graphics_->TargetFrameRate(), 60);
  EXPECT_EQ(graphics_->RenderScale(), 1.0f);
  EXPECT_EQ(graphics_->SceneLightShadows(), Platform::LightShadows::Soft);
  EXPECT_EQ(graphics_->ParticleBudget(), 1000);
}

TEST_F(SettingsPanelTest, TheNextRunStartsWithWhatThePlayerChose) {
  // Nothing is stored yet, so this is the level of a first run. It differs from Low, which makes
  // the stored choice visible after the restart.
  EXPECT_EQ(Get<QualityManagement::IQualityManager>()->GetQualityLevel(), QualityLevel::High);
  Get<Localization::ILocalizationManager>()->SetLocale(Locale::Korean);
  panel_->ClickSound();
  // One step on from Korean is Simplified Chinese, so the restart has to bring back the clicked
  // locale and not the one set directly.
  panel_->ClickLanguage();
  panel_->ClickHighPerformance();
  Restart();

  // The services are fetched again, since those of the first run went with its container.
  EXPECT_EQ(Get<AudioManager>()->SFXVolume(), 0.0f);
  EXPECT_LT(MixerDecibels(AudioManager::SFX_VOLUME_PARAMETER), -70.0f);
  // Music was never clicked, so the muted sound must not have carried over to it.
  EXPECT_EQ(Get<AudioManager>()->MusicVolume(), 1.0f);
  EXPECT_EQ(Get<Localization::ILocalizationManager>()->GetLocale(), Locale::SimplifiedChinese);
  EXPECT_EQ(Get<QualityManagement::IQualityManager>()->GetQualityLevel(), QualityLevel::Low);
  EXPECT_EQ(graphics_->TargetFrameRate(), 30);
  EXPECT_EQ(graphics_->RenderScale(), 0.5f) << "the renderer starts the run at the stored level";
  EXPECT_EQ(ButtonText("SOUND"), "关");
  EXPECT_EQ(ButtonText("LANGUAGES"), "简体中文");
  EXPECT_EQ(ButtonText("HIGH_PERFORMANCE"), "开");
}

}  // namespace
}  // namespace Velmora::Grillhaus::Testing
