#pragma once
// The toast: a pooled dialog that shows one line for two seconds of game time and goes back to
// its pool by itself. A new prompt dismisses the ones its factory made before, so at most one is
// on the screen. The process-wide container holds the pool, so toasts work in every scene.
#include <memory>
#include <string>
#include <vector>

#include "Platform/Core/NotCopied.h"
#include "Platform/Gui/ComponentRef.h"
#include "Platform/Gui/Text.h"
#include "Platform/Tasks/CancellationToken.h"
#include "Platform/Tasks/Task.h"
#include "UI/Dialogs/Dialog.h"
#include "UI/Dialogs/DialogPool.h"

namespace Velmora::Grillhaus::Scenes::Common::Controllers {

class MessagePrompt : public UI::PoolableDialog {
 public:
  static constexpr double MESSAGE_SHOW_DURATION = 2.0;

  // The pool of prompts; Create dismisses every prompt it made before.
  class Factory : public UI::DialogPool<MessagePrompt, std::string> {
   public:
    using DialogPool::DialogPool;
    std::shared_ptr<MessagePrompt> Create(std::string message) override;

   private:
    std::vector<std::weak_ptr<MessagePrompt>> mps_;
  };

  void SetMessageText(Platform::Gui::Text* text) { messageText_.Set(text); }
  std::string Text() const;

  using PoolableDialog::OnSpawned;
  void OnSpawned(const std::string& message, UI::IDialogPool& pool);

  using View::ShowAsync;
  // Shows, waits two seconds, dismisses; ends then, or when it is dismissed earlier.
  Platform::Task<void> ShowAsync();
  // Hides and goes back to the pool; nothing while it is not shown.
  void Dismiss() override;
  bool IsShow() const { return isShow_; }

 protected:
  void ForEachRef(const Platform::RefVisitor& visit) override {
    PoolableDialog::ForEachRef(visit);
    visit(messageText_);
  }

 private:
  Platform::Task<void> HideAsync();

  Platform::Gui::ComponentRef<Platform::Gui::Text> messageText_;
  Platform::NotCopied<bool> isShow_;
  Platform::NotCopied<std::unique_ptr<Platform::CancellationTokenSource>> cancellationTokenSource_;
};

}  // namespace Velmora::Grillhaus::Scenes::Common::Controllers
