/*
 * Each call goes to the counting layer first, then the view follows its result: shown or hidden
 * when the count leaves or reaches zero, otherwise only reordered.
 */
#include "UI/Dialogs/DimViewController.h"

#include "Platform/Gui/Canvas.h"

namespace Velmora::UI {

void DimViewController::Initialize() {
  SetActive(false);
  layer_.counter = 0;
  Start();
}

void DimViewController::Start() {
  ViewController<DimView>::Start();
  Show(false, false);
}

void DimViewController::Dim() {
  layer_.Dim();
  ApplySortingOrder();
  // Only the first of nested dims starts a show; with the count at 2 the view is already up and
  // just changes order.
  if (layer_.counter == 1) Show(true, false);
}

void DimViewController::Dismiss() {
  layer_.Dismiss();
  if (layer_.counter == 0) {
    Show(false, false);
  } else {
    ApplySortingOrder();
  }
}

int DimViewController::OpenDialog() {
  const int order = layer_.OpenDialog();
  ApplySortingOrder();
  return order;
}

void DimViewController::CloseDialog(int order) {
  layer_.CloseDialog(order);
  ApplySortingOrder();
}

void DimViewController::ApplySortingOrder() {
  // A hidden layer keeps the order it had.
  if (!layer_.shown) return;
  if (auto* view = LiveView(); view != nullptr && view->GetCanvas() != nullptr)
    view->GetCanvas()->SetSortingOrder(layer_.sortingOrder);
}

}  // namespace Velmora::UI
