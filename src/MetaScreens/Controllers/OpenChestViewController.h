#pragma once
// The chest page: lists the chests the player holds, opens one per tap through the outfit
// operations and deals its cards into the result row one by one. While the cards of one chest are
// dealt, taps on other chests are refused, so two openings never share the row.
#include <memory>
#include <string>

#include "App/Operations/OperationEvents.h"
#include "MetaScreens/Views/OpenChestView.h"
#include "Platform/Core/NotCopied.h"
#include "UI/Controllers/ViewController.h"

namespace Velmora::Platform {
class TweenRunner;
}

namespace Velmora::Mintwell {
class InventoryManager;
}

namespace Velmora::DeepLink {
class DeepLinkManager;
}

namespace Velmora::Grillhaus::Operations {
class OutfitOperations;
}

namespace Velmora::Grillhaus::MetaScreens::Controllers {

class OpenChestViewController : public UI::ViewController<Views::OpenChestView> {
 public:
  // The first card is dealt this long after the tap, each further one this long after the one
  // before, and the results can be closed this long after the last (game time, milliseconds).
  static constexpr int FirstCardDelayMs = 800;
  static constexpr int NextCardDelayMs = 400;

  struct Services {
    std::shared_ptr<Velmora::DeepLink::DeepLinkManager> deepLinkManager;
    std::shared_ptr<Mintwell::InventoryManager> inventoryManager;
    std::shared_ptr<Operations::OutfitOperations> outfits;
    // Steps the reveal on the game's time.
    Velmora::Platform::TweenRunner* runner = nullptr;
  };

  OpenChestViewController(Platform::DiContainer* container, Platform::Observable<Platform::Unit> frames,
                          Views::OpenChestView* view, Services services);

  void Start() override;
  void Show(bool show, bool immediate) override;
  void Refresh() override;

  // A tap on a chest; refused while another chest's cards are being dealt.
  void OpenChest(const std::string& chestId);
  bool Revealing() const { return revealing_; }

 private:
  void Reveal(const Operations::OutfitCards& cards);

  Services services_;
  static constexpr const char* RevealId = "chest-reveal";

  bool revealing_ = false;
};

}  // namespace Velmora::Grillhaus::MetaScreens::Controllers
