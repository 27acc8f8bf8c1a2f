#pragma once
// The boost overview page's view: the overview panel over the main view, in its own canvas.
#include "FactoryScene/Camera/InGameView.h"
#include "MainScene/Panels/InGameBoostOverviewPanel.h"
#include "Platform/Gui/ComponentRef.h"

namespace Velmora::Platform {
class Scene;
class TweenRunner;
}  // namespace Velmora::Platform

namespace Velmora::Grillhaus::MetaScreens::Views {

class BoostOverviewView : public InGameView {
 public:
  using InGameView::Inject;
  using UI::View::Inject;

  Velmora::Platform::Gui::ComponentRef<Scenes::MainScene::Views::InGameBoostOverviewPanel> BoostOverviewPanel;

 protected:
  void ForEachRef(const Velmora::Platform::RefVisitor& visit) override;
};

BoostOverviewView& BuildBoostOverviewView(Velmora::Platform::Scene& scene,
                                          Velmora::Platform::TweenRunner& runner);

}  // namespace Velmora::Grillhaus::MetaScreens::Views
