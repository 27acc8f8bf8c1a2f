#pragma once
// The main scene's root view: the top bar's buttons, the currency header, the tutorial's task
// notice, and one page tween per page of the main page stack (the factory screen and the seven
// meta pages over it). Layout and looks are scene content; the controller reads these parts.
#include <memory>
#include <vector>

#include "Platform/Graphics/Sprite.h"
#include "Platform/Gui/Button.h"
#include "Platform/Gui/ComponentRef.h"
#include "Platform/Gui/Image.h"
#include "Platform/Gui/RectTransform.h"
#include "Platform/Gui/Text.h"
#include "UI/Common/HeaderCurrency.h"
#include "UI/Views/View.h"

namespace Velmora::Grillhaus::Scenes::MainScene::Views {

class PrestigeButton;

class MainView : public UI::View {
 public:
  static constexpr int SHOP_PAGE = 1;
  static constexpr int MAP_PAGE = 2;
  static constexpr int RESEARCH_PAGE = 3;
  static constexpr int SUPER_MANAGER_PAGE = 4;
  static constexpr int OUTFIT_PAGE = 5;
  static constexpr int OPEN_CHEST_PAGE = 6;
  static constexpr int BOOST_OVERVIEW_PAGE = 7;
  static constexpr int PageCount = 8;

  Platform::Gui::ComponentRef<Platform::Gui::Button> BackButton;
  Platform::Gui::ComponentRef<Platform::Gui::Button> eventButton;
  Platform::Gui::ComponentRef<Platform::Gui::Button> nonUseButton;
  Platform::Gui::ComponentRef<PrestigeButton> reincarnateButton;
  Platform::Gui::ComponentRef<Platform::Gui::Button> friendButton;
  Platform::Gui::ComponentRef<Platform::Gui::Button> settingButton;
  Platform::Gui::ComponentRef<Platform::Gui::Button> objectivesButton;
  // Opens the outfits page.
  Platform::Gui::ComponentRef<Platform::Gui::Button> outfitButton;
  Platform::Gui::ComponentRef<Common::Elements::HeaderCurrencyList> headerCurrencyList;
  Platform::Gui::ComponentRef<Platform::Gui::RectTransform> TaskNoticeTransform;
  Platform::Gui::ComponentRef<Platform::Gui::Text> TaskNoticeText;
  Platform::Gui::ComponentRef<Platform::Gui::Image> TaskNoticeSymbolImage;
  std::shared_ptr<const Platform::Sprite> TaskNoticeUnfinishedSprite;
  std::shared_ptr<const Platform::Sprite> TaskNoticeCompletedSprite;
  // What the view keeps over the factory (the header, the top bar's buttons, the stage's name):
  // the factory screen's widgets keep off it.
  std::vector<Platform::Gui::ComponentRef<Platform::Gui::RectTransform>> fixedParts;

  // The base's services, and the task notice's marks from the icons when the scene set none.
  void InjectFrom(Platform::DiContainer& container) override;
  // Sets the view canvas's sorting order.
  void SwitchOrder(int sortingOrder);
  // A page outside the table has no motion.
  Platform::Tween& PlayTween(int index, bool show) override;

 protected:
  const std::vector<TweenFunction>& TweenFunctions() const override;
  void ForEachRef(const Platform::RefVisitor& visit) override;

 private:
  mutable Platform::NotCopied<std::vector<TweenFunction>> pageTweens_;
};

// The top bar's prestige button: it shows the stage it would reset.
class PrestigeButton : public Platform::Component {
 public:
  void SetButton(Platform::Gui::Button* button) { button_.Set(button); }
  void SetStageNameText(Platform::Gui::Text* text) { stageNameText_.Set(text); }
  Platform::Gui::Button* GetButton() const { return button_.Get(); }

  void SetPrestigeButtonData(const std::string& currentStageId) { stageId_ = currentStageId; }
  const std::string& StageId() const { return stageId_; }
  // Shows the stage's name, looked up by `stageName` (none keeps the text).
  void Refresh(const Common::Elements::ILocalizedTexts* texts);

 protected:
  void ForEachRef(const Platform::RefVisitor& visit) override;

 private:
  Platform::Gui::ComponentRef<Platform::Gui::Button> button_;
  Platform::Gui::ComponentRef<Platform::Gui::Text> stageNameText_;
  Platform::NotCopied<std::string> stageId_;
};

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Views
