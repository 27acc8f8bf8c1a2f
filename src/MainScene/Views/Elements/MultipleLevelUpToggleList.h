#pragma once
// The step options of the level-up page (x1, x10, x50, max) as a row of tabs of which one is on.
// A tab's press turns its toggle on; the list reports the change with the option's index.
#include <string>

#include "Platform/Gui/ComponentRef.h"
#include "Platform/Gui/Text.h"
#include "Platform/Gui/Toggle.h"
#include "UI/Kit/KitButton.h"
#include "UI/Lists/ToggleDataList.h"

namespace Velmora::Grillhaus::Scenes::MainScene::Views::Elements {

struct LevelUpOption {
  int32_t index = -1;
  std::string label;
  bool operator==(const LevelUpOption&) const = default;
};

class MultipleLevelUpToggleListItem : public UI::ToggleDataListItem<LevelUpOption> {
 public:
  // The tab the player presses, which also shows whether the option is on.
  void SetParts(UI::Kit::KitButton* displaySwitcher, Platform::Gui::Text* displayText);
  void SetData(const LevelUpOption& data) override;
  int CompareTo(const UI::DataListItem<LevelUpOption>& other) const override;
  UI::Kit::KitButton* Tab() const { return displaySwitcher_.Get(); }

 protected:
  void Start() override;
  void HandleToggleOnValueChanged(Platform::Gui::Toggle& sender, bool on) override;
  void ForEachRef(const Platform::RefVisitor& visit) override;

 private:
  Platform::Gui::ComponentRef<UI::Kit::KitButton> displaySwitcher_;
  Platform::Gui::ComponentRef<Platform::Gui::Text> displayText_;
};

class MultipleLevelUpToggleList : public UI::ToggleDataList<MultipleLevelUpToggleListItem, LevelUpOption> {};

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Views::Elements
