#pragma once
// A pool of dialogs that is also their factory: Create takes a resting dialog (making one when
// none rests), activates it and calls its OnSpawned with the arguments and the pool; Despawn
// (through the dialog's Dismiss) deactivates it and puts it back. Sorting orders come from the
// dim layer when the container has one, so dialogs of every pool stack on one ledger; without it
// a dialog's order is 20000 + 2 x the pool's active count.
#include <functional>
#include <memory>
#include <utility>

#include "Platform/DI/DiContainer.h"
#include "Platform/DI/Factory.h"
#include "Platform/DI/MemoryPool.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"
#include "UI/Dialogs/Dialog.h"
#include "UI/Dialogs/DimViewController.h"
#include "UI/Injection/ContainerInjectable.h"

namespace Velmora::UI {

template <class TDialog, class... Args>
class DialogPool : public Platform::Factory<TDialog, Args...>, public IDialogPool {
 public:
  using ItemFunction = typename Platform::MemoryPool<TDialog>::ItemFunction;
  using Base = Platform::Factory<TDialog, Args...>;

  DialogPool(Platform::DiContainer& container, int initialSize, ItemFunction make)
      : container_(&container), pool_(container, initialSize, std::move(make)) {}

  std::shared_ptr<TDialog> Create(Args... args) override {
    auto dialog = pool_.Spawn();
    dialog->GameObject().SetActive(true);
    dialog->OnSpawned(std::forward<Args>(args)..., *this);
    return dialog;
  }

  void Despawn(PoolableDialog& dialog) override {
    auto typed = std::static_pointer_cast<TDialog>(dialog.shared_from_this());
    pool_.Despawn(typed);
    dialog.OnDespawned();
    dialog.GameObject().SetActive(false);
  }
  int NumActive() const override { return pool_.NumActive(); }
  int NumInactive() const { return pool_.NumInactive(); }

  int OpenDialog() override {
    if (auto* dim = Dim()) return dim->OpenDialog();
    return PoolableDialog::SORTING_ORDER + 2 * pool_.NumActive();
  }
  void CloseDialog(int order) override {
    if (auto* dim = Dim()) dim->CloseDialog(order);
  }

  // Makes each dialog as an inactive copy of `original` (which must outlive the pool) under
  // `parent`; the container fills its injectable components, then `inject`, when given, the rest.
  static ItemFunction FromTemplate(const Platform::SceneObject& original, Platform::SceneObject* parent,
                                   std::function<void(TDialog&, Platform::DiContainer&)> inject = nullptr) {
    return [&original, parent,
            inject = std::move(inject)](Platform::DiContainer& c) -> std::shared_ptr<TDialog> {
      auto copy = InstantiateInjected(&c, original, parent);
      copy->SetActive(false);
      auto* dialog = copy->GetComponent<TDialog>();
      if (dialog == nullptr) return nullptr;
      if (inject) inject(*dialog, c);
      return std::static_pointer_cast<TDialog>(dialog->shared_from_this());
    };
  }

 private:
  DimViewController* Dim() {
    if (!dimLooked_) {
      dim_ = container_->TryResolve<DimViewController>();
      dimLooked_ = true;
    }
    return dim_.get();
  }

  Platform::DiContainer* container_;
  Platform::MemoryPool<TDialog> pool_;
  std::shared_ptr<DimViewController> dim_;
  bool dimLooked_ = false;
};

}  // namespace Velmora::UI
