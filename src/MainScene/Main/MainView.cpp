/*
 * Supplies the main view's own behaviour on top of the base view: fallback sprites for the task
 * notice, a motionless tween for each page, and the name shown on the prestige button. Injection
 * runs the base first and then asks the container for icons, so a scene without an icon provider
 * still injects. The controller drives the rest through the public parts.
 */
#include "MainScene/Main/MainView.h"

#include "Platform/DI/DiContainer.h"
#include "Platform/Gui/Canvas.h"
#include "UI/Common/CommonServices.h"

namespace Velmora::Grillhaus::Scenes::MainScene::Views {

void MainView::InjectFrom(Platform::DiContainer& container) {
  UI::View::InjectFrom(container);
  auto icons = container.TryResolve<Common::Elements::IIconProvider>();
  if (!icons) return;
  // A sprite set by the scene wins; the provider is asked only for an empty one.
  if (!TaskNoticeUnfinishedSprite) TaskNoticeUnfinishedSprite = icons->GetResources("timer", "GameButton");
  if (!TaskNoticeCompletedSprite) TaskNoticeCompletedSprite = icons->GetResources("check", "GameButton");
}

void MainView::SwitchOrder(int sortingOrder) {
  if (auto* canvas = GetCanvas()) canvas->SetSortingOrder(sortingOrder);
}

Platform::Tween& MainView::PlayTween(int index, bool show) {
  if (index < 0 || index >= PageCount) return EmptyTween();
  return UI::View::PlayTween(index, show);
}

const std::vector<UI::View::TweenFunction>& MainView::TweenFunctions() const {
  // The pages' motion is scene content; the stack only needs every page to have a tween.
  if (pageTweens_.empty()) {
    // Built on the first call. Each entry captures this view, so the table must not be carried
    // over to a copy.
    for (int page = 0; page < PageCount; ++page)
      pageTweens_.emplace_back([this](bool) -> Platform::Tween& { return EmptyTween(); });
  }
  return pageTweens_;
}

void MainView::ForEachRef(const Platform::RefVisitor& visit) {
  UI::View::ForEachRef(visit);
  visit(BackButton, eventButton, nonUseButton, reincarnateButton, friendButton, settingButton,
        objectivesButton, outfitButton, headerCurrencyList, TaskNoticeTransform, TaskNoticeText,
        TaskNoticeSymbolImage, fixedParts);
}

void PrestigeButton::Refresh(const Common::Elements::ILocalizedTexts* texts) {
  // Needs SetPrestigeButtonData first: while the stage id is empty, the old text stays.
  if (auto* text = stageNameText_.Get(); text != nullptr && texts != nullptr && !stageId_.empty())
    text->SetText(texts->Get(stageId_, "StageName"));
}

void PrestigeButton::ForEachRef(const Platform::RefVisitor& visit) { visit(button_, stageNameText_); }

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Views
