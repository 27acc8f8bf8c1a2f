#include "MainScene/Main/MainView.h"

#include "Platform/Gui/Canvas.h"

namespace Velmora::Grillhaus::Scenes::MainScene::Views {

MainView::MainView(const MainView& other)
    : UI::View(other),
      BackButton(other.BackButton),
      eventButton(other.eventButton),
      nonUseButton(other.nonUseButton),
      reincarnateButton(other.reincarnateButton),
      friendButton(other.friendButton),
      settingButton(other.settingButton),
      objectivesButton(other.objectivesButton),
      headerCurrencyList(other.headerCurrencyList),
      TaskNoticeTransform(other.TaskNoticeTransform),
      TaskNoticeText(other.TaskNoticeText),
      TaskNoticeSymbolImage(other.TaskNoticeSymbolImage),
      TaskNoticeUnfinishedSprite(other.TaskNoticeUnfinishedSprite),
      TaskNoticeCompletedSprite(other.TaskNoticeCompletedSprite) {}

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
    for (int page = 0; page < PageCount; ++page)
      pageTweens_.emplace_back([this](bool) -> Platform::Tween& { return EmptyTween(); });
  }
  return pageTweens_;
}

void MainView::OnCloned(const Platform::CloneMap& map) {
  UI::View::OnCloned(map);
  BackButton.Remap(map);
  eventButton.Remap(map);
  nonUseButton.Remap(map);
  reincarnateButton.Remap(map);
  friendButton.Remap(map);
  settingButton.Remap(map);
  objectivesButton.Remap(map);
  headerCurrencyList.Remap(map);
  TaskNoticeTransform.Remap(map);
  TaskNoticeText.Remap(map);
  TaskNoticeSymbolImage.Remap(map);
}

PrestigeButton::PrestigeButton(const PrestigeButton& other)
    : Platform::Component(other), button_(other.button_), stageNameText_(other.stageNameText_) {}

void PrestigeButton::Refresh(const Common::Elements::ILocalizedTexts* texts) {
  if (auto* text = stageNameText_.Get(); text != nullptr && texts != nullptr && !stageId_.empty())
    text->SetText(texts->Get(stageId_, "StageName"));
}

void PrestigeButton::OnCloned(const Platform::CloneMap& map) {
  button_.Remap(map);
  stageNameText_.Remap(map);
}

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Views
