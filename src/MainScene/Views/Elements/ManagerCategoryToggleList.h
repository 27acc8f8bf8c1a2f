#pragma once
// The managers panel's category toggles: "all", one per kind of ordinary manager, and one for
// every super manager. Each shows the icon of its category, white while on and grey while off.
#include <memory>
#include <string>

#include "Platform/Gui/ComponentRef.h"
#include "Platform/Gui/Image.h"
#include "UI/Common/CommonServices.h"
#include "UI/Injection/ContainerInjectable.h"
#include "UI/Lists/ToggleDataList.h"

namespace Velmora::Mintwell {
class DataManager;
}

namespace Velmora::Grillhaus::Scenes::MainScene::Views::Elements {

class ManagerCategoryToggleListItem : public UI::ToggleDataListItem<std::string>,
                                      public UI::IContainerInjectable {
 public:
  static constexpr const char* SkillFolder = "Managers/Skills";
  static constexpr const char* AllIcon = "all_a";
  static constexpr const char* SuperManagerIcon = "m_super_m";

  void Inject(std::shared_ptr<const Mintwell::DataManager> dataManager,
              std::shared_ptr<const Common::Elements::IIconProvider> iconManager);
  void InjectFrom(Platform::DiContainer& container) override;
  void SetIconImage(Platform::Gui::Image* image) { iconImage_.Set(image); }
  // Drawn in the selected colour while on (the kit's tabs look the same).
  void SetBackdrop(Platform::Gui::Image* image) { backdrop_.Set(image); }

  // The icon's name in the skill folder for the datum.
  std::string IconName() const;
  void Refresh() override;
  // Toggles are never sorted.
  int CompareTo(const UI::DataListItem<std::string>& other) const override;

 protected:
  void HandleToggleOnValueChanged(Platform::Gui::Toggle& sender, bool on) override;
  void ForEachRef(const Platform::RefVisitor& visit) override;

 private:
  void Tint(bool on);

  std::shared_ptr<const Mintwell::DataManager> dataManager_;
  std::shared_ptr<const Common::Elements::IIconProvider> iconManager_;
  Platform::Gui::ComponentRef<Platform::Gui::Image> iconImage_;
  Platform::Gui::ComponentRef<Platform::Gui::Image> backdrop_;
};

class ManagerCategoryToggleList : public UI::ToggleDataList<ManagerCategoryToggleListItem, std::string> {};

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Views::Elements
