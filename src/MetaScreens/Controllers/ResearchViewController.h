#pragma once
// The research page: the five trees with each node's level, the footer of the selected node with
// its next level and price, level-ups and resets through the research operations, missing points
// bought through the not-enough panel or, short of super cash, the get-super-cash prompt, and the
// lock overlay until the configured machine is built. Every level and reset is saved at once.
#include <memory>
#include <string>

#include "MetaScreens/Views/ResearchView.h"
#include "Platform/Reactive/Subject.h"
#include "UI/Controllers/ViewController.h"

namespace Velmora::Mintwell {
class DataManager;
class InventoryManager;
class NodeFactoryCollection;
class ResearchController;
}  // namespace Velmora::Mintwell

namespace Velmora::GameSave {
class PlayerSaveDataManager;
}

namespace Velmora::DeepLink {
class DeepLinkManager;
}

namespace Velmora::Platform {
class IAudioManager;
class TweenRunner;
}  // namespace Velmora::Platform

namespace Velmora::Grillhaus::Operations {
class ResearchOperations;
}

namespace Velmora::Grillhaus::Scenes::Common::Elements {
class IIconProvider;
class ILocalizedTexts;
}  // namespace Velmora::Grillhaus::Scenes::Common::Elements

namespace Velmora::Grillhaus::Scenes::MainScene::Controllers {
class IGetSuperCashPrompt;
}

namespace Velmora::Grillhaus::MetaScreens::Controllers {

class ResearchViewController : public UI::ViewController<Views::ResearchView> {
 public:
  struct Services {
    std::shared_ptr<Mintwell::DataManager> dataManager;
    std::shared_ptr<Mintwell::ResearchController> researchController;
    std::shared_ptr<Operations::ResearchOperations> research;
    std::shared_ptr<Mintwell::InventoryManager> inventoryManager;
    std::shared_ptr<Mintwell::NodeFactoryCollection> nodeFactories;
    std::shared_ptr<GameSave::PlayerSaveDataManager> playerSaveDataManager;
    std::shared_ptr<const Scenes::Common::Elements::IIconProvider> icons;
    std::shared_ptr<const Scenes::Common::Elements::ILocalizedTexts> texts;
    // None of these is needed to show the page.
    std::shared_ptr<Velmora::DeepLink::DeepLinkManager> deepLinkManager;
    std::shared_ptr<Scenes::MainScene::Controllers::IGetSuperCashPrompt> superCashPrompt;
    std::shared_ptr<Velmora::Platform::IAudioManager> audioManager;
    Velmora::Platform::TweenRunner* runner = nullptr;
  };

  ResearchViewController(Platform::DiContainer* container, Platform::Observable<Platform::Unit> frames,
                         Views::ResearchView* view, Services services);
  ~ResearchViewController() override;

  void Start() override;
  void Show(bool show, bool immediate) override;
  void Refresh() override;

  const std::string& SelectedResearchNodeId() const { return selectedResearchNodeId_; }
  void SetSelectedResearchNodeId(const std::string& id);
  bool FooterShown() const { return footerShown_; }
  void OnOffFooter(bool isOn);
  void UpdateFooterInfo();

  // The footer's level-up button.
  void LevelUp();
  // A reset row tapped: its datum is a branch type, or empty for all research.
  void Reset(const std::string& branch);

 private:
  void BindTrees();
  void RefreshLock();
  void RefreshHeader();
  void RefreshLists();
  void OnPointsBought();
  void FinishReset(const std::string& branch);
  void Save();
  void Play(const std::string& clipName);

  Services services_;
  std::string selectedResearchNodeId_;
  bool footerShown_ = false;
  // Shared with the prompt's callbacks, which may run after the page is gone.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Velmora::Grillhaus::MetaScreens::Controllers
