#pragma once
// The settings page of the factory screen: rows for the sound effects, the music, the language
// and the high-performance mode (the lowest quality level). Each row's button changes its
// setting on the running game at once; the services keep it for the next run. A language change
// redraws the page at once and every label of the scene when the page is next shown or hidden.
#include <memory>
#include <string>

#include "Platform/Core/NotCopied.h"
#include "Platform/Graphics/Sprite.h"
#include "Platform/Gui/ComponentRef.h"
#include "UI/Common/SmallLists.h"
#include "UI/Panels/ViewPanel.h"

namespace Velmora::Localization {
class ILocalizationManager;
}
namespace Velmora::QualityManagement {
class IQualityManager;
}
namespace Velmora::Grillhaus {
class AudioManager;
}

namespace Velmora::Grillhaus::MetaScreens::Panels {

class InGameSettingPanel : public UI::ViewPanel {
 public:
  using SettingDataList = Scenes::Common::Elements::SettingDataList;
  using SettingDataListItem = Scenes::Common::Elements::SettingDataListItem;

  struct Services {
    std::shared_ptr<Localization::ILocalizationManager> localizationManager;
    std::shared_ptr<AudioManager> audioManager;
    std::shared_ptr<QualityManagement::IQualityManager> qualityManager;
  };
  void InjectServices(Services services);
  // The services and the row icons ("sound", "music", "language", "performance" of GameButton).
  void InjectFrom(Platform::DiContainer& container) override;

  std::shared_ptr<const Platform::Sprite> SoundSettingIcon, MusicSettingIcon, LanguageSettingIcon,
      PerformanceModeSettingIcon;
  void SetParts(SettingDataList* systemSettingList, Platform::SceneObject* systemSettingGroup,
                Platform::SceneObject* communitySettingGroup, Platform::SceneObject* moreSettingGroup);

  // A row by its name key ("SOUND", "MUSIC", "LANGUAGES", "HIGH_PERFORMANCE"); none before the
  // rows are built.
  SettingDataListItem* Row(const std::string& nameKey) const;
  // What a click on a row's button does.
  void ClickSound();
  void ClickMusic();
  void ClickLanguage();
  void ClickHighPerformance();

  void Show(bool isShow, bool callEvent) override;

 protected:
  void Start() override;
  void ForEachRef(const Platform::RefVisitor& visit) override;

 private:
  void BuildRows();
  void ShowToggle(const std::string& nameKey, bool on) const;
  void ShowLanguage() const;

  Services services_;
  Platform::Gui::ComponentRef<SettingDataList> systemSettingList_;
  Platform::SceneObject* systemSettingGroup_ = nullptr;
  Platform::SceneObject* communitySettingGroup_ = nullptr;
  Platform::SceneObject* moreSettingGroup_ = nullptr;
  Platform::NotCopied<bool> languageUpdated_;
};

}  // namespace Velmora::Grillhaus::MetaScreens::Panels
