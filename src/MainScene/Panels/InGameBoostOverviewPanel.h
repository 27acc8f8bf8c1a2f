#pragma once
// What multiplies the current stage's income, or its idle cash: one row per boost with its
// multiplier and the time it has left, and the total. The boost overview page feeds it every
// overview the model publishes while the page shows; its close buttons go back one page.
#include <memory>
#include <string>
#include <vector>

#include "Economy/Overview/BoostOverview.h"
#include "Platform/Gui/ComponentRef.h"
#include "Platform/Gui/Image.h"
#include "Platform/Gui/Text.h"
#include "UI/Common/SmallLists.h"
#include "UI/Panels/ViewPanel.h"

namespace Velmora::Platform {
class SceneObject;
class TweenRunner;
}  // namespace Velmora::Platform

namespace Velmora::Mintwell {
class DataManager;
}

namespace Velmora::DeepLink {
class DeepLinkManager;
}

namespace Velmora::GameSave {
class PlayerSaveDataManager;
}

namespace Velmora::Grillhaus::Scenes::MainScene::Views {

class InGameBoostOverviewPanel : public UI::ViewPanel {
 public:
  using Row = Common::Elements::BoostInfoRow;

  using UI::ViewPanel::Inject;
  void Inject(std::shared_ptr<const Mintwell::DataManager> dataManager,
              std::shared_ptr<DeepLink::DeepLinkManager> deepLinkManager,
              std::shared_ptr<const Common::Elements::ILocalizedTexts> texts,
              std::shared_ptr<const GameSave::PlayerSaveDataManager> playerSaveDataManager);
  void InjectFrom(Platform::DiContainer& container) override;
  void SetParts(Common::Elements::BoostInfoDataList* list, Platform::Gui::Image* summaryBackground,
                Platform::Gui::Text* summary) {
    boostInfoDataList_.Set(list);
    summaryBackgroundImage_.Set(summaryBackground);
    summaryText_.Set(summary);
  }

  // True shows the idle cash's boosts, false the income's; takes effect at the next overview.
  bool IdleCash() const { return idleCash_; }
  void SetIdleCash(bool idleCash) { idleCash_ = idleCash; }

  void UpdateOverview(const Mintwell::BoostOverview::OverviewTuple& overview);
  // Hiding goes back one page; the page around the panel shows and hides it.
  void Show(bool isShow, bool callEvent) override;

  // The rows shown, in order.
  std::vector<Row> Rows() const;

 protected:
  void ForEachRef(const Platform::RefVisitor& visit) override;

 private:
  Row RowOf(const Mintwell::BoostOverview::BoostTuple& boost) const;
  std::string Text(const std::string& key, const std::string& table) const;

  std::shared_ptr<const Mintwell::DataManager> dataManager_;
  std::shared_ptr<DeepLink::DeepLinkManager> deepLinkManager_;
  std::shared_ptr<const Common::Elements::ILocalizedTexts> texts_;
  std::shared_ptr<const GameSave::PlayerSaveDataManager> playerSaveDataManager_;
  Platform::Gui::ComponentRef<Common::Elements::BoostInfoDataList> boostInfoDataList_;
  Platform::Gui::ComponentRef<Platform::Gui::Image> summaryBackgroundImage_;
  Platform::Gui::ComponentRef<Platform::Gui::Text> summaryText_;
  bool idleCash_ = false;
  // The rows made so far, reused in order.
  Platform::NotCopied<std::vector<Platform::Gui::ComponentRef<Common::Elements::BoostInfoDataListItem>>>
      listItems_;
};

// The panel as a page of its own (a card with its title, rows and total), hidden at first.
InGameBoostOverviewPanel& AddBoostOverviewPanel(Platform::SceneObject& parent, Platform::TweenRunner& runner);

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Views
