/*
 * Feeds the boost overview panel from the model while the page is showing. Start subscribes once
 * to the published overviews, and Show switches the panel and then asks the model for a new one.
 * The mode is kept here and passed to the panel, so it survives a time without a live view.
 */
#include "MetaScreens/Controllers/BoostOverviewViewController.h"

#include <utility>

#include "Economy/Overview/BoostOverview.h"
#include "Platform/Core/Exceptions.h"

namespace Velmora::Grillhaus::MetaScreens::Controllers {

using Mintwell::BoostOverview;
using Scenes::MainScene::Views::InGameBoostOverviewPanel;

BoostOverviewViewController::BoostOverviewViewController(Platform::DiContainer* container,
                                                         Platform::Observable<Platform::Unit> frames,
                                                         Views::BoostOverviewView* view,
                                                         std::shared_ptr<BoostOverview> boostOverview)
    : ViewController(container, std::move(frames), view), boostOverview_(std::move(boostOverview)) {
  if (!boostOverview_)
    throw Platform::ArgumentException("BoostOverviewViewController needs the boost overview");
}

// Null when the view is gone or has no panel; the callers check for it.
InGameBoostOverviewPanel* BoostOverviewViewController::Panel() const {
  auto* view = LiveView();
  return view != nullptr ? view->BoostOverviewPanel.Get() : nullptr;
}

void BoostOverviewViewController::Start() {
  ViewController::Start();
  Disposables().Add(
      boostOverview_->Overview().Subscribe([this](const BoostOverview::OverviewTuple& overview) {
        // Checked at each publication, so the subscription can stay in place while the page is
        // hidden.
        if (!IsShowing()) return;
        if (auto* panel = Panel()) panel->UpdateOverview(overview);
      }));
}

void BoostOverviewViewController::Show(bool show, bool immediate) {
  ViewController::Show(show, immediate);
  auto* panel = Panel();
  if (panel == nullptr) return;
  // The panel's own hide goes back a page, so the page shows and hides it through the base.
  if (!show) {
    panel->UI::ViewPanel::HandleCanvasGroup(false, false);
    return;
  }
  // The mode goes in before the tick below, so that the new overview is drawn for the right one.
  panel->SetIdleCash(idleCash_);
  panel->UI::ViewPanel::Show(true, false);
  // A fresh overview at once; those published while hidden were dropped.
  boostOverview_->Tick();
}

void BoostOverviewViewController::SetIdleCash(bool idleCash) {
  // Stored even without a panel; the next Show hands it over.
  idleCash_ = idleCash;
  if (auto* panel = Panel()) panel->SetIdleCash(idleCash);
}

bool BoostOverviewViewController::IdleCash() const { return idleCash_; }

}  // namespace Velmora::Grillhaus::MetaScreens::Controllers
