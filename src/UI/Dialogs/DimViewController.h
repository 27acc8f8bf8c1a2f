#pragma once
// The one dim layer under the dialogs, counted so that nested users each add one dim and take one
// away: shown from the first Dim to the last Dismiss. It also hands out the dialogs' sorting
// orders: every open dialog has its own (two above the top open one, 20002 first), and while
// dialogs are open the dim sits just under the top one, whoever asked for it. Without open
// dialogs its order is 19999 + 2 x the count.
#include "Platform/Backend/IDimViewController.h"
#include "Platform/Backend/ScriptedBackend.h"
#include "UI/Controllers/ViewController.h"
#include "UI/Views/View.h"

namespace Velmora::UI {

// The dim layer's full-screen view.
class DimView : public View {};

class DimViewController : public ViewController<DimView>, public Platform::IDimViewController {
 public:
  static constexpr int SORTING_ORDER = 20000;

  using ViewController<DimView>::ViewController;

  // Switches off, resets the count, then starts resting hidden.
  void Initialize() override;
  void Start() override;
  void Dim() override;
  void Dismiss() override;
  // Sorting orders for dialogs (see above).
  int OpenDialog();
  void CloseDialog(int order);

  int DimCount() const { return layer_.counter; }
  int SortingOrder() const { return layer_.sortingOrder; }

 private:
  void ApplySortingOrder();

  Platform::CountingDimLayer layer_;
};

}  // namespace Velmora::UI
