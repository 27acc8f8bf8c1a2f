#pragma once
// The boost overview page: what multiplies the current stage's income, or its idle cash, drawn
// from every overview the model publishes while the page shows. The main view sets the mode before
// each showing; an overview published while the page is hidden is dropped, and each showing ticks
// the model so the rows are current at once.
#include <memory>

#include "MainScene/Main/ScreenContracts.h"
#include "MetaScreens/Views/BoostOverviewView.h"
#include "UI/Controllers/ViewController.h"

namespace Velmora::Mintwell {
class BoostOverview;
}

namespace Velmora::Grillhaus::MetaScreens::Controllers {

class BoostOverviewViewController : public UI::ViewController<Views::BoostOverviewView>,
                                    public Scenes::MainScene::Controllers::IBoostOverviewPage {
 public:
  BoostOverviewViewController(Platform::DiContainer* container, Platform::Observable<Platform::Unit> frames,
                              Views::BoostOverviewView* view,
                              std::shared_ptr<Mintwell::BoostOverview> boostOverview);

  void Start() override;
  void Show(bool show, bool immediate) override;
  // True: the idle cash's boosts; false: the income's.
  void SetIdleCash(bool idleCash) override;
  bool IdleCash() const;

 private:
  Scenes::MainScene::Views::InGameBoostOverviewPanel* Panel() const;

  std::shared_ptr<Mintwell::BoostOverview> boostOverview_;
  bool idleCash_ = false;
};

}  // namespace Velmora::Grillhaus::MetaScreens::Controllers
