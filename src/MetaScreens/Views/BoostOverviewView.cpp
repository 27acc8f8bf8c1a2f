/*
 * Assembles the boost overview screen on one new scene object: canvas, canvas group and view
 * component sit on the root, and the panel is added to that same root. The view gets its
 * dependencies first, then its reference to the panel. The caller receives the finished view.
 */
#include "MetaScreens/Views/BoostOverviewView.h"

#include <memory>

#include "Platform/Gui/CanvasGroup.h"
#include "Platform/Scene/Scene.h"
#include "UI/Kit/Kit.h"
#include "UI/Tweening/TweenSettings.h"

namespace Velmora::Grillhaus::MetaScreens::Views {

namespace {

constexpr int BoostSortingOrder = 2100;

}  // namespace

void BoostOverviewView::ForEachRef(const Velmora::Platform::RefVisitor& visit) {
  // The base visits its own references first; leaving this out would hide them from the visitor.
  InGameView::ForEachRef(visit);
  visit(BoostOverviewPanel);
}

BoostOverviewView& BuildBoostOverviewView(Velmora::Platform::Scene& scene,
                                          Velmora::Platform::TweenRunner& runner) {
  auto root = scene.CreateObject("BoostOverviewView");
  UI::Kit::Fill(*root);
  UI::Kit::MakeScreenCanvas(*root, BoostSortingOrder);
  root->AddComponent<Velmora::Platform::Gui::CanvasGroup>();
  auto& view = root->AddComponent<BoostOverviewView>();
  view.Inject(nullptr, std::make_shared<UI::TweenSettings>(), runner);
  view.BoostOverviewPanel.Set(&Scenes::MainScene::Views::AddBoostOverviewPanel(*root, runner));
  return view;
}

}  // namespace Velmora::Grillhaus::MetaScreens::Views
