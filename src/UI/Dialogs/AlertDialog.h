#pragma once
// A pooled alert: an optional title, a message and up to two buttons (a button shows only when
// it has a text). ShowAsync dims the screen, fades the alert in and waits for the first press;
// without buttons it returns false once shown and the alert stays open until Dismiss. Closed is
// raised once per opening, after the alert is back in its pool, with the choice (false when
// dismissed without one).
#include <memory>
#include <string>

#include "Platform/Gui/ComponentRef.h"
#include "Platform/Gui/Text.h"
#include "Platform/Reactive/Event.h"
#include "Platform/Tasks/Task.h"
#include "Platform/Tasks/TaskCompletionSource.h"
#include "UI/Dialogs/Dialog.h"
#include "UI/Dialogs/DialogPool.h"

namespace Velmora::UI {

class DimViewController;

struct AlertDialogEventArgs {
  bool Result = false;
};

class AlertDialog : public PoolableDialog {
 public:
  // Takes an alert from its pool; missing button texts are empty.
  class Factory : public DialogPool<AlertDialog, std::string, std::string, std::string, std::string> {
   public:
    using DialogPool::Create;
    using DialogPool::DialogPool;
    std::shared_ptr<AlertDialog> Create(const std::string& title, const std::string& message) {
      return Create(title, message, std::string(), std::string());
    }
    std::shared_ptr<AlertDialog> Create(const std::string& title, const std::string& message,
                                        const std::string& positiveButtonText) {
      return Create(title, message, positiveButtonText, std::string());
    }
  };

  void Inject(DimViewController& dimViewController) { dimViewController_ = &dimViewController; }
  using View::Inject;
  // The view's services and the container's dim layer.
  void InjectFrom(Platform::DiContainer& container) override;
  void SetTitleText(Platform::Gui::Text* text) { titleText_.Set(text); }
  void SetMessageText(Platform::Gui::Text* text) { messageText_.Set(text); }
  void SetPositiveButton(Platform::Gui::Button* button) { positiveButton_.Set(button); }
  void SetNegativeButton(Platform::Gui::Button* button) { negativeButton_.Set(button); }
  void SetButtonGroup(Platform::SceneObject* group);

  using PoolableDialog::OnSpawned;
  void OnSpawned(const std::string& title, const std::string& message, const std::string& positiveButtonText,
                 const std::string& negativeButtonText, IDialogPool& pool);
  void OnDespawned() override;

  using View::Show;
  using View::ShowAsync;
  // True for the positive button, false otherwise.
  Platform::Task<bool> ShowAsync();
  void Show() { [[maybe_unused]] auto task = ShowAsync(); }
  // Fades out, then lifts one dim and returns to the pool (also when the fade fails). Once per
  // opening: a second Dismiss while the first runs does nothing.
  void Dismiss() override;

  Platform::NotCopied<Platform::Event<const AlertDialogEventArgs&>> Closed;

 protected:
  void ForEachRef(const Platform::RefVisitor& visit) override;
  void OnDestroy() override;

 private:
  Platform::Task<void> DismissAsync();
  bool ButtonGroupActive() const;

  DimViewController* dimViewController_ = nullptr;
  Platform::Gui::ComponentRef<Platform::Gui::Text> titleText_;
  Platform::Gui::ComponentRef<Platform::Gui::Text> messageText_;
  Platform::Gui::ComponentRef<Platform::Gui::Button> positiveButton_;
  Platform::Gui::ComponentRef<Platform::Gui::Button> negativeButton_;
  std::weak_ptr<Platform::SceneObject> buttonGroup_;
  // The press awaited now; a Dismiss from elsewhere answers it with false.
  Platform::NotCopied<std::shared_ptr<Platform::TaskCompletionSource<bool>>> choice_;
  Platform::NotCopied<bool> dismissing_;
  Platform::NotCopied<bool> result_;
};

}  // namespace Velmora::UI
