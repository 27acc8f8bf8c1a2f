/*
 * Links a tab button to the toggle of its list entry, with the toggle holding the state. Start
 * sends the tab's click to the toggle, and the toggle's change comes back through
 * HandleToggleOnValueChanged, which redraws the tab. The tab therefore follows changes that did
 * not begin with a press as well.
 */
#include "MainScene/Views/Elements/MultipleLevelUpToggleList.h"

#include "Platform/Core/Exceptions.h"
#include "UI/Kit/Kit.h"

namespace Velmora::Grillhaus::Scenes::MainScene::Views::Elements {

void MultipleLevelUpToggleListItem::SetParts(UI::Kit::KitButton* displaySwitcher,
                                             Platform::Gui::Text* displayText) {
  displaySwitcher_.Set(displaySwitcher);
  displayText_.Set(displayText);
}

void MultipleLevelUpToggleListItem::SetData(const LevelUpOption& data) {
  StoreData(data);
  if (auto* text = displayText_.Get()) text->SetText(data.label);
}

int MultipleLevelUpToggleListItem::CompareTo(const UI::DataListItem<LevelUpOption>& /*other*/) const {
  throw Platform::NotImplementedException("The level-up options are never sorted");
}

void MultipleLevelUpToggleListItem::Start() {
  UI::ToggleDataListItem<LevelUpOption>::Start();
  // A press only turns the option on, so pressing the selected tab again does not clear it. The
  // tab is looked up once here, so SetParts has to run before Start.
  if (auto* tab = displaySwitcher_.Get()) KeepUntilDestroyed(tab->OnClick.Subscribe([this] { SetOn(true); }));
}

void MultipleLevelUpToggleListItem::HandleToggleOnValueChanged(Platform::Gui::Toggle& sender, bool on) {
  // The tab is redrawn before the base class handles the change.
  if (auto* tab = displaySwitcher_.Get()) UI::Kit::SetSelected(*tab, on);
  UI::ToggleDataListItem<LevelUpOption>::HandleToggleOnValueChanged(sender, on);
}

void MultipleLevelUpToggleListItem::ForEachRef(const Platform::RefVisitor& visit) {
  UI::ToggleDataListItem<LevelUpOption>::ForEachRef(visit);
  visit(displaySwitcher_, displayText_);
}

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Views::Elements
