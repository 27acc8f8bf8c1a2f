#pragma once
// The rows of a super manager's passive skills: each shows the skill's icon, what it does at the
// manager's level or, while it is locked, the level that unlocks it and what it will do then,
// and a value badge; its info button opens an overlay with the skill's long description.
#include <cstdint>
#include <memory>

#include "Platform/Gui/Button.h"
#include "Platform/Gui/ComponentRef.h"
#include "Platform/Gui/Image.h"
#include "Platform/Gui/RectTransform.h"
#include "Platform/Gui/Text.h"
#include "UI/Injection/ContainerInjectable.h"
#include "UI/Lists/DataList.h"
#include "UI/Lists/DataListItem.h"

namespace Velmora::Mintwell {
class AbilityAsset;
}

namespace Velmora::Grillhaus::Scenes::Common::Elements {
class IIconProvider;
class ILocalizedTexts;
}  // namespace Velmora::Grillhaus::Scenes::Common::Elements

namespace Velmora::Grillhaus::MetaScreens::Panels {

// A passive skill, the manager's level (0 while not owned) and the level it applies from.
struct PassiveSkillData {
  std::shared_ptr<const Mintwell::AbilityAsset> ability;
  int32_t level = 0;
  int32_t unlockLevel = 0;

  bool operator==(const PassiveSkillData&) const = default;
};

class PassiveSkillDataListItem : public UI::DataListItem<PassiveSkillData>, public UI::IContainerInjectable {
 public:
  using Texts = Scenes::Common::Elements::ILocalizedTexts;
  using Icons = Scenes::Common::Elements::IIconProvider;

  void InjectFrom(Platform::DiContainer& container) override;
  void Inject(std::shared_ptr<const Texts> texts, std::shared_ptr<const Icons> icons);

  void SetParts(Platform::Gui::Image* skillIcon, Platform::Gui::Image* skillLock,
                Platform::Gui::Text* description, Platform::Gui::Text* value,
                Platform::Gui::Button* infoButton, Platform::Gui::RectTransform* dimPanel,
                Platform::Gui::Image* skillIconInDim, Platform::Gui::Text* descriptionInDim,
                Platform::Gui::Button* closeButton);

  void Refresh() override;
  // The rows keep the order they were added in.
  int CompareTo(const UI::DataListItem<PassiveSkillData>& other) const override;

  bool IsLocked() const;
  bool IsOverlayShown() const;
  Platform::Gui::Text* DescriptionText() const { return skilDescriptionText_.Get(); }
  Platform::Gui::Text* ValueText() const { return skillValueText_.Get(); }
  Platform::Gui::Text* DescriptionTextInDim() const { return skilDescriptionTextInDim_.Get(); }
  Platform::Gui::Button* InfoButton() const { return infoButton_.Get(); }
  Platform::Gui::Button* CloseButton() const { return closeButton_.Get(); }

 protected:
  void Start() override;
  void ForEachRef(const Platform::RefVisitor& visit) override {
    visit(skillIcon_, skillLock_, skilDescriptionText_, skillValueText_, infoButton_, dimPanel_,
          skillIconInDim_, skilDescriptionTextInDim_, closeButton_);
  }

 private:
  void ShowOverlay(bool show);
  std::string Text(const std::string& key) const;

  std::shared_ptr<const Texts> localizationManager_;
  std::shared_ptr<const Icons> iconManager_;
  Platform::Gui::ComponentRef<Platform::Gui::Image> skillIcon_;
  Platform::Gui::ComponentRef<Platform::Gui::Image> skillLock_;
  Platform::Gui::ComponentRef<Platform::Gui::Text> skilDescriptionText_;
  Platform::Gui::ComponentRef<Platform::Gui::Text> skillValueText_;
  Platform::Gui::ComponentRef<Platform::Gui::Button> infoButton_;
  Platform::Gui::ComponentRef<Platform::Gui::RectTransform> dimPanel_;
  Platform::Gui::ComponentRef<Platform::Gui::Image> skillIconInDim_;
  Platform::Gui::ComponentRef<Platform::Gui::Text> skilDescriptionTextInDim_;
  Platform::Gui::ComponentRef<Platform::Gui::Button> closeButton_;
};

class PassiveSkillDataList : public UI::DataList<PassiveSkillDataListItem, PassiveSkillData> {};

}  // namespace Velmora::Grillhaus::MetaScreens::Panels
