#pragma once
// The header's ad boost button: off while the current stage has no ad boost, else on with the
// time left as text and as a bar against the longest boost a stage can hold.
#include <memory>

#include "Platform/Gui/ComponentRef.h"
#include "Platform/Gui/Slider.h"
#include "Platform/Gui/Text.h"
#include "Platform/Scene/Component.h"
#include "UI/Injection/ContainerInjectable.h"

namespace Velmora::Mintwell {
class AdBoostController;
}

namespace Velmora::GameSave {
class PlayerSaveDataManager;
}

namespace Velmora::Grillhaus::Scenes::MainScene::Views {

class AdBoostButton : public Platform::Component, public UI::IContainerInjectable {
 public:
  void Inject(std::shared_ptr<const Mintwell::AdBoostController> adBoostController,
              std::shared_ptr<const GameSave::PlayerSaveDataManager> playerSaveDataManager);
  void InjectFrom(Platform::DiContainer& container) override;
  void SetParts(Platform::Transform* offTransform, Platform::Transform* onTransform,
                Platform::Gui::Text* timeText, Platform::Gui::Slider* progressSlider);

  // What every frame does.
  void Refresh();

 protected:
  void Update() override { Refresh(); }
  void ForEachRef(const Platform::RefVisitor& visit) override;

 private:
  std::shared_ptr<const Mintwell::AdBoostController> adBoostController_;
  std::shared_ptr<const GameSave::PlayerSaveDataManager> playerSaveDataManager_;
  Platform::Gui::ComponentRef<Platform::Transform> offTransform_;
  Platform::Gui::ComponentRef<Platform::Transform> onTransform_;
  Platform::Gui::ComponentRef<Platform::Gui::Text> timeText_;
  Platform::Gui::ComponentRef<Platform::Gui::Slider> progressSlider_;
};

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Views
