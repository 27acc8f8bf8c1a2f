/*
 * Builds four rows from the current state of the audio, localization and quality services, and
 * each row's button calls a Click method that changes its service and then reads it back to
 * redraw. Start builds the rows, so the parts, services and icons have to be in place before it
 * runs. Later redraws find a row again by its name key. A service that did not resolve leaves its
 * row in place with a click that does nothing. languageUpdated_ carries a language change from
 * ClickLanguage to the next Show, which relabels the scene.
 */
#include "MetaScreens/Panels/InGameSettingPanel.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "App/Audio/AudioManager.h"
#include "App/Localization/ILocalizationManager.h"
#include "App/Quality/QualityManager.h"
#include "Platform/DI/DiContainer.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Util/EnumExtensions.h"
#include "UI/Kit/KitButton.h"
#include "UI/Localization/LocalizedText.h"

namespace Velmora::Grillhaus::MetaScreens::Panels {

using Localization::Locale;
using QualityManagement::QualityLevel;
using Scenes::Common::Elements::IIconProvider;
using Scenes::Common::Elements::SettingButtonType;
using Scenes::Common::Elements::SettingDataListItem;
using Scenes::Common::Elements::SettingItemData;

namespace {

// Each constant is both the SettingName a row is built with and the key Row searches for; if the
// two differed, ShowToggle would find no row and silently draw nothing.
constexpr const char* SoundRow = "SOUND";
constexpr const char* MusicRow = "MUSIC";
constexpr const char* LanguageRow = "LANGUAGES";
constexpr const char* HighPerformanceRow = "HIGH_PERFORMANCE";

// The locale after `locale` in declaration order, the first after the last.
Locale NextLocale(Locale locale) {
  const std::vector<Locale> all = Platform::EnumExtensions::GetValues<Locale>();
  const auto at = std::find(all.begin(), all.end(), locale);
  // The end test comes first because `at + 1` may not be formed from end(). With locales A, B, C:
  // B gives C, C gives A, and a value not in the list also gives A. front() needs at least one
  // locale.
  return at == all.end() || at + 1 == all.end() ? all.front() : *(at + 1);
}

// Null when the row has no button; both callers test for it.
UI::Kit::KitButton* ButtonOf(const SettingDataListItem& row) {
  return row.GameObject().GetComponentInChildren<UI::Kit::KitButton>(true);
}

}  // namespace

void InGameSettingPanel::InjectServices(Services services) { services_ = std::move(services); }

void InGameSettingPanel::InjectFrom(Platform::DiContainer& container) {
  UI::ViewPanel::InjectFrom(container);
  Services s;
  s.localizationManager = container.TryResolve<Localization::ILocalizationManager>();
  s.audioManager = container.TryResolve<AudioManager>();
  s.qualityManager = container.TryResolve<QualityManagement::IQualityManager>();
  InjectServices(std::move(s));
  if (auto icons = container.TryResolve<IIconProvider>()) {
    const auto icon = [&icons](std::shared_ptr<const Platform::Sprite>& sprite, const char* name) {
      // A sprite that is already set wins; the provider is asked just for the empty ones.
      if (!sprite) sprite = icons->GetResources(name, "GameButton");
    };
    icon(SoundSettingIcon, "sound");
    icon(MusicSettingIcon, "music");
    icon(LanguageSettingIcon, "language");
    icon(PerformanceModeSettingIcon, "performance");
  }
}

void InGameSettingPanel::SetParts(SettingDataList* systemSettingList,
                                  Platform::SceneObject* systemSettingGroup,
                                  Platform::SceneObject* communitySettingGroup,
                                  Platform::SceneObject* moreSettingGroup) {
  systemSettingList_.Set(systemSettingList);
  systemSettingGroup_ = systemSettingGroup;
  communitySettingGroup_ = communitySettingGroup;
  moreSettingGroup_ = moreSettingGroup;
}

void InGameSettingPanel::Start() {
  UI::ViewPanel::Start();
  BuildRows();
  // BuildRows fills the system list alone, so these two groups are switched off; either may be
  // null.
  for (auto* group : {communitySettingGroup_, moreSettingGroup_})
    if (group != nullptr) group->SetActive(false);
}

// Adds rows and subscriptions without clearing the list first, so it must run once: a second call
// would add the four rows again, while Row would go on returning the first match.
void InGameSettingPanel::BuildRows() {
  auto* list = systemSettingList_.Get();
  if (list == nullptr) return;
  const auto* audio = services_.audioManager.get();
  const auto* quality = services_.qualityManager.get();
  struct SettingRow {
    SettingItemData data;
    std::function<void()> click;
    // Read for toggle rows alone; the language row passes false and it is ignored.
    bool on;
  };
  const std::string locale =
      services_.localizationManager
          ? Platform::EnumExtensions::GetDisplayName(services_.localizationManager->GetLocale())
          : std::string();
  // A toggle is on when its volume is above 0, so 0.3 shows as on. High performance is on when the
  // quality level is Low. Without the service a toggle shows as off.
  const SettingRow rows[] = {
      {{0, SoundRow, SoundSettingIcon, SettingButtonType::Toggle, ""},
       [this] { ClickSound(); },
       audio != nullptr && audio->SFXVolume() > 0},
      {{0, MusicRow, MusicSettingIcon, SettingButtonType::Toggle, ""},
       [this] { ClickMusic(); },
       audio != nullptr && audio->MusicVolume() > 0},
      {{0, LanguageRow, LanguageSettingIcon, SettingButtonType::Normal, locale},
       [this] { ClickLanguage(); },
       false},
      {{0, HighPerformanceRow, PerformanceModeSettingIcon, SettingButtonType::Toggle, ""},
       [this] { ClickHighPerformance(); },
       quality != nullptr && quality->GetQualityLevel() == QualityLevel::Low},
  };
  for (const SettingRow& setting : rows) {
    // The row has to be in the list before ShowToggle is called, since that looks it up again by
    // name.
    auto& row = list->Add(setting.data);
    auto* button = ButtonOf(row);
    if (setting.data.ButtonType == SettingButtonType::Toggle)
      ShowToggle(setting.data.SettingName, setting.on);
    else if (button != nullptr)
      button->SetTone(UI::Kit::Tone::Accent);
    // The handler captures this, so its subscription is handed to Disposable() to be tied to the
    // panel.
    if (button != nullptr) Disposable().Add(button->OnClick.Subscribe(setting.click));
  }
}

SettingDataListItem* InGameSettingPanel::Row(const std::string& nameKey) const {
  auto* list = systemSettingList_.Get();
  if (list == nullptr) return nullptr;
  for (auto* row : list->GetItems())
    if (row->Data().SettingName == nameKey) return row;
  return nullptr;
}

// Draws the state it is given and changes no service. The toggle and the button's tone are set
// separately, so they are kept in step here.
void InGameSettingPanel::ShowToggle(const std::string& nameKey, bool on) const {
  auto* row = Row(nameKey);
  if (row == nullptr) return;
  row->SetButtonToggle(on);
  if (auto* button = ButtonOf(*row)) button->SetTone(on ? UI::Kit::Tone::Positive : UI::Kit::Tone::Neutral);
}

void InGameSettingPanel::ClickSound() {
  auto& audio = services_.audioManager;
  if (!audio) return;
  // Two states only: a volume of 0.4 goes to 0, and the next click goes to 1, not back to 0.4.
  audio->SetSFXVolume(audio->SFXVolume() > 0 ? 0 : 1);
  // The volume is read back, so the row shows what the service now holds rather than what was
  // asked for.
  ShowToggle(SoundRow, audio->SFXVolume() > 0);
}

void InGameSettingPanel::ClickMusic() {
  auto& audio = services_.audioManager;
  if (!audio) return;
  audio->SetMusicVolume(audio->MusicVolume() > 0 ? 0 : 1);
  ShowToggle(MusicRow, audio->MusicVolume() > 0);
}

void InGameSettingPanel::ClickLanguage() {
  auto& localization = services_.localizationManager;
  if (!localization) return;
  // The locale has to change before ShowLanguage, which reads the new one from the manager for the
  // button's text.
  localization->SetLocale(NextLocale(localization->GetLocale()));
  ShowLanguage();
  languageUpdated_ = true;
}

// The rows write their own texts (the locale's name is no key), so they are drawn again; the
// page's labels re-apply their keys.
void InGameSettingPanel::ShowLanguage() const {
  // Not tested for null: ClickLanguage, the one caller, has already returned if there is no
  // manager.
  const auto& localization = services_.localizationManager;
  if (auto* list = systemSettingList_.Get()) {
    for (auto* row : list->GetItems()) {
      SettingItemData data = row->Data();
      if (data.SettingName == LanguageRow)
        data.ButtonText = Platform::EnumExtensions::GetDisplayName(localization->GetLocale());
      row->SetData(data);
    }
  }
  const auto* audio = services_.audioManager.get();
  const auto* quality = services_.qualityManager.get();
  // The on/off state is not part of the data given to SetData, so it is worked out from the
  // services again and drawn afterwards.
  ShowToggle(SoundRow, audio != nullptr && audio->SFXVolume() > 0);
  ShowToggle(MusicRow, audio != nullptr && audio->MusicVolume() > 0);
  ShowToggle(HighPerformanceRow, quality != nullptr && quality->GetQualityLevel() == QualityLevel::Low);
  Localization::Relabel(GameObject());
}

void InGameSettingPanel::ClickHighPerformance() {
  auto& quality = services_.qualityManager;
  if (!quality) return;
  // Low goes to High and any other level goes to Low, so the level held before switching on is not
  // brought back.
  quality->SetQualityLevel(quality->GetQualityLevel() == QualityLevel::Low ? QualityLevel::High
                                                                           : QualityLevel::Low);
  ShowToggle(HighPerformanceRow, quality->GetQualityLevel() == QualityLevel::Low);
}

void InGameSettingPanel::Show(bool isShow, bool callEvent) {
  UI::ViewPanel::Show(isShow, callEvent);
  if (!languageUpdated_) return;
  // Leaving the page after a language change redraws the whole screen.
  if (auto* scene = GameObject().GetScene())
    for (const auto& root : scene->RootObjects()) Localization::Relabel(*root);
  // Cleared even when there was no scene to walk. Several language clicks during one visit
  // therefore cost a single pass over the scene.
  languageUpdated_ = false;
}

// Passes on the references SetParts stores, after those of the base class; a new part has to be
// added here too or the visitor will miss it.
void InGameSettingPanel::ForEachRef(const Platform::RefVisitor& visit) {
  UI::ViewPanel::ForEachRef(visit);
  visit(systemSettingList_, systemSettingGroup_, communitySettingGroup_, moreSettingGroup_);
}

}  // namespace Velmora::Grillhaus::MetaScreens::Panels
