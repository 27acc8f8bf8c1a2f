/*
 * Lists the player's chests, opens the tapped one and deals its cards one after another. A tap
 * goes through OpenChest, which has the outfit operations open the chest, and then Reveal, which
 * queues the cards on the tween runner. While the cards are dealt, revealing_ keeps a second chest
 * from being opened and the result close button stays locked. Pressing that button runs Refresh,
 * which clears the cards, lists the remaining chests and leaves the page when none are left.
 */
#include "MetaScreens/Controllers/OpenChestViewController.h"

#include <utility>

#include "App/DeepLink/DeepLinkManager.h"
#include "App/Operations/OutfitOperations.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Tweens/Sequence.h"
#include "Platform/Tweens/TweenRunner.h"
#include "Simulation/Inventory/InventoryManager.h"

namespace Velmora::Grillhaus::MetaScreens::Controllers {

namespace {

// The cast comes before the division: 1500 gives 1.5, where integer division would give 1.
float Seconds(int milliseconds) { return static_cast<float>(milliseconds) / 1000; }

}  // namespace

OpenChestViewController::OpenChestViewController(Platform::DiContainer* container,
                                                 Platform::Observable<Platform::Unit> frames,
                                                 Views::OpenChestView* view, Services services)
    : ViewController(container, std::move(frames), view), services_(std::move(services)) {
  if (!services_.inventoryManager || !services_.outfits || services_.runner == nullptr)
    throw Platform::ArgumentException("OpenChestViewController is missing a collaborator");
}

void OpenChestViewController::Start() {
  ViewController::Start();
  // A reveal still dealing when the page ends deals nothing more.
  Disposables().Add(Platform::Disposable([runner = services_.runner] { runner->Kill(RevealId); }));
  auto* view = LiveView();
  if (view == nullptr) return;
  if (auto* close = view->CloseButton.Get())
    Disposables().Add(close->OnClick.Subscribe([this] {
      if (services_.deepLinkManager) services_.deepLinkManager->Open("back");
    }));
  if (auto* resultClose = view->ResultCloseButton.Get()) {
    // Hidden until a chest is opened, since there is no result to close before that.
    resultClose->GameObject().SetActive(false);
    Disposables().Add(resultClose->OnClick.Subscribe([this] {
      Refresh();
      if (auto* v = LiveView(); v != nullptr && v->ResultCloseButton.Get() != nullptr) {
        v->ResultCloseButton.Get()->SetInteractable(false);
        v->ResultCloseButton.Get()->GameObject().SetActive(false);
      }
    }));
  }
  if (auto* list = view->ChestItemList.Get())
    Disposables().Add(list->ItemClicked.Subscribe(
        [this](auto&, const Views::ChestItemList::ItemClickedEventArgs& e) { OpenChest(e.Data); }));
}

void OpenChestViewController::Show(bool show, bool immediate) {
  ViewController::Show(show, immediate);
  if (show) Refresh();
}

void OpenChestViewController::Refresh() {
  ViewController::Refresh();
  auto* view = LiveView();
  if (view == nullptr) return;
  if (auto* results = view->ChestResultItemList.Get()) results->Clear();
  int added = 0;
  if (auto* chests = view->ChestItemList.Get()) {
    chests->Clear();
    // Adds one entry per chest id, not per chest, and skips ids with nothing left. Counts of 2 for
    // A and 0 for B list only A; with just B at 0 nothing is added and the page goes back.
    for (const auto& [id, count] : *services_.inventoryManager->ChestInventory()) {
      if (count <= 0) continue;
      chests->Add(id);
      ++added;
    }
  }
  if (view->InstructionTransform != nullptr) view->InstructionTransform->SetActive(added > 0);
  if (added == 0 && services_.deepLinkManager) services_.deepLinkManager->Open("back");
}

void OpenChestViewController::OpenChest(const std::string& chestId) {
  auto* view = LiveView();
  if (view == nullptr) return;
  if (revealing_) {
    // The tapped chest takes taps again; the cards of the one being dealt keep the row.
    if (auto* chests = view->ChestItemList.Get())
      for (auto* item : chests->GetItems())
        if (item->Data() == chestId) item->Refresh();
    return;
  }
  // Shown at once but not pressable until the last step of Reveal, so that the cards cannot be
  // cleared halfway through dealing.
  if (auto* close = view->ResultCloseButton.Get()) {
    close->GameObject().SetActive(true);
    close->SetInteractable(false);
  }
  if (view->InstructionTransform != nullptr) view->InstructionTransform->SetActive(false);
  // The chest is opened here, before any card is visible; the reveal only displays the cards this
  // call returned.
  const auto opened = services_.outfits->OpenChest(chestId);
  if (auto* results = view->ChestResultItemList.Get()) results->Clear();
  if (!opened.IsAllowed()) {
    Refresh();
    return;
  }
  Reveal(opened.cards);
}

void OpenChestViewController::Reveal(const Operations::OutfitCards& cards) {
  revealing_ = true;
  auto& sequence = services_.runner->CreateSequence();
  sequence.AppendInterval(Seconds(FirstCardDelayMs));
  for (const auto& [outfitId, count] : cards) {
    // Copied into the callback because the list of cards belongs to OpenChest and is gone when the
    // callback runs.
    const Views::ChestResult card{outfitId, count};
    sequence.AppendCallback([this, card] {
      if (auto* v = LiveView(); v != nullptr && v->ChestResultItemList.Get() != nullptr)
        v->ChestResultItemList.Get()->Add(card);
    });
    // A wait follows the last card as well. Three cards take the first delay plus three of the
    // next delays before the close button unlocks; with no cards it unlocks after the first delay.
    sequence.AppendInterval(Seconds(NextCardDelayMs));
  }
  sequence.AppendCallback([this] {
    // Cleared before the view is looked up, so chests can be opened again even if the view has
    // gone.
    revealing_ = false;
    if (auto* v = LiveView(); v != nullptr && v->ResultCloseButton.Get() != nullptr)
      v->ResultCloseButton.Get()->SetInteractable(true);
  });
  // The id is what the cleanup registered in Start uses to stop this sequence.
  sequence.SetId(RevealId);
}

}  // namespace Velmora::Grillhaus::MetaScreens::Controllers
