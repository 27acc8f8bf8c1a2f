#pragma once
// The research page's reset panel: what a reset of all research, or of one tree, gives back and
// what it costs. A tap on a row asks the page to reset (the row list's ItemClicked).
#include <memory>

#include "MetaScreens/Panels/ResearchResetLists.h"
#include "Platform/Gui/ComponentRef.h"
#include "UI/Panels/ViewPanel.h"

namespace Velmora::Mintwell {
class DataManager;
}

namespace Velmora::Grillhaus::Operations {
class ResearchOperations;
}

namespace Velmora::Grillhaus::Scenes::Common::Elements {
class IIconProvider;
}

namespace Velmora::Grillhaus::MetaScreens::Panels {

class ResearchResetPanel : public UI::ViewPanel {
 public:
  using UI::ViewPanel::Inject;
  void Inject(std::shared_ptr<const Mintwell::DataManager> dataManager,
              std::shared_ptr<const Operations::ResearchOperations> research,
              std::shared_ptr<const Scenes::Common::Elements::IIconProvider> icons);
  void InjectFrom(Platform::DiContainer& container) override;
  void SetList(ResearchResetGroupList* list) { researchResetGroupList_.Set(list); }
  ResearchResetGroupList* List() const { return researchResetGroupList_.Get(); }

  // The header bar of the all-research row.
  std::shared_ptr<const Platform::Sprite> allResearch;

  // Rebuilds the rows from the trees and their levels now.
  void SetData();

 protected:
  void ForEachRef(const Platform::RefVisitor& visit) override;

 private:
  std::shared_ptr<const Mintwell::DataManager> dataManager_;
  std::shared_ptr<const Operations::ResearchOperations> research_;
  std::shared_ptr<const Scenes::Common::Elements::IIconProvider> icons_;
  Platform::Gui::ComponentRef<ResearchResetGroupList> researchResetGroupList_;
};

}  // namespace Velmora::Grillhaus::MetaScreens::Panels
