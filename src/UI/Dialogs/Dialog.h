#pragma once
// Modal dialogs: views whose show and hide also scale their box, on unscaled time so they run
// while the game is paused. PoolableDialog is a dialog handed out by a dialog pool: each open
// dialog has a canvas sorting order of its own above every screen, and Dismiss returns it.
#include "Platform/Gui/Button.h"
#include "Platform/Gui/ComponentRef.h"
#include "Platform/Gui/RectTransform.h"
#include "UI/Views/View.h"

namespace Velmora::UI {

class Dialog : public View {
 public:
  void SetPanel(Platform::Gui::RectTransform* panel) { panel_.Set(panel); }
  Platform::Gui::RectTransform* Panel() const { return panel_.Get(); }

 protected:
  // The fade and the box's scale together. The immediate flag reaches only the fade.
  Platform::Tween& PlayTween(bool show, bool immediate) override;
  virtual Platform::Tween& PlayDialogTween(bool show);
  void ForEachRef(const Platform::RefVisitor& visit) override {
    View::ForEachRef(visit);
    visit(panel_);
  }

 private:
  Platform::Gui::ComponentRef<Platform::Gui::RectTransform> panel_;
};

class PoolableDialog;

// What a dialog knows of the pool that handed it out.
class IDialogPool {
 public:
  virtual ~IDialogPool() = default;
  virtual void Despawn(PoolableDialog& dialog) = 0;
  virtual int NumActive() const = 0;
  // The sorting order of a dialog being opened: its own until CloseDialog.
  virtual int OpenDialog() = 0;
  virtual void CloseDialog(int order) = 0;
};

class PoolableDialog : public Dialog {
 public:
  static constexpr int SORTING_ORDER = 20000;

  // Takes a sorting order from the pool and sets it on the canvas.
  virtual void OnSpawned(IDialogPool& pool);
  virtual void OnDespawned();
  // Returns the dialog to its pool; nothing when it is not out of one.
  virtual void Dismiss();

  IDialogPool* Pool() const { return pool_; }
  bool IsSpawned() const { return pool_ != nullptr; }
  int SortingOrder() const { return sortingOrder_; }

 private:
  // A copy is out of no pool.
  Platform::NotCopied<IDialogPool*> pool_;
  Platform::NotCopied<int> sortingOrder_;
};

// Writes `value` into the first active text on the button's object or under it.
namespace Extensions {
void SetText(Platform::Gui::Button& button, const std::string& value);
}  // namespace Extensions

}  // namespace Velmora::UI
