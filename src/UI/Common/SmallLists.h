/*
 * Pairs each row or button type with the record it shows, and the one-line list classes bind that
 * pair to the shared list templates. A row gets its components through setters, its services
 * through injection and its content through Refresh. Each reference a class holds is also reported
 * by its ForEachRef, so a new component field has to be added there as well. Sprites, fonts and
 * flags that are public fields are read during drawing, so changing one shows only after the next
 * redraw.
 */
#pragma once
// Thin bindings of the data lists to small records: setting rows, boost information rows, text
// pairs, icons with names, category buttons and the top bar's extra button; and the empty view and
// page of the information screen.
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "Platform/Graphics/Sprite.h"
#include "Platform/Gui/Button.h"
#include "Platform/Gui/ComponentRef.h"
#include "Platform/Gui/Image.h"
#include "Platform/Gui/Text.h"
#include "UI/Common/CommonServices.h"
#include "UI/Injection/ContainerInjectable.h"
#include "UI/Lists/ButtonDataList.h"
#include "UI/Lists/DataList.h"
#include "UI/Panels/ViewPanel.h"
#include "UI/Views/View.h"

namespace Velmora::Grillhaus::Scenes::Common::Elements {

// SettingDataListItem::Refresh handles exactly these two values; with another one it updates the
// name and icon but leaves the buttons untouched.
enum class SettingButtonType : int32_t { Normal = 0, Toggle = 1 };

struct SettingItemData {
  // Lower values sort first.
  int32_t SortingOrder = 0;
  std::string SettingName;  // key in table "Menu"
  std::shared_ptr<const Platform::Sprite> SettingIconSprite;
  SettingButtonType ButtonType = SettingButtonType::Normal;
  // Read for Normal buttons only; a Toggle shows the texts of the keys "ON" and "OFF" instead.
  std::string ButtonText;  // key in table "Common"
};

// Localized texts of the rows: a text component that shows a key of a table.
class LocalizedRowItem : public UI::IContainerInjectable {
 public:
  void InjectTexts(std::shared_ptr<ILocalizedTexts> texts) { texts_ = std::move(texts); }
  void InjectFrom(Platform::DiContainer& container) override;

 protected:
  std::string Text(const std::string& key, const std::string& table) const {
    // Without a text service the raw key is shown, so a row stays readable, for example as "ON".
    return texts_ != nullptr ? texts_->Get(key, table) : key;
  }

 private:
  std::shared_ptr<ILocalizedTexts> texts_;
};

// The row behind the settings list, and the one row type here whose CompareTo gives an order. Its
// text injection comes unchanged from LocalizedRowItem.
class SettingDataListItem : public UI::DataListItem<SettingItemData>, public LocalizedRowItem {
 public:
  struct Parts {
    Platform::Gui::Image* settingItemIcon = nullptr;
    Platform::Gui::Text* settingItemName = nullptr;
    Platform::Gui::Image* settingItemButton = nullptr;
    Platform::Gui::Text* settingItemButtonLabel = nullptr;
    Platform::Gui::Image* settingButton01 = nullptr;
    Platform::Gui::Image* settingButton02 = nullptr;
  };
  void SetParts(const Parts& parts);
  // OnButton and OffButton go to the main button of a toggle. NormalButton goes to the two extra
  // buttons in both modes, and to the main button of a normal row.
  std::shared_ptr<const Platform::Sprite> NormalButton, OnButton, OffButton;

  int CompareTo(const UI::DataListItem<SettingItemData>& other) const override;
  void Refresh() override;
  void SetButtonNormal();
  // Changes only the look: neither the record nor any setting is written, so the next Refresh
  // draws the toggle as on again.
  void SetButtonToggle(bool on);

 protected:
  void ForEachRef(const Platform::RefVisitor& visit) override;

 private:
  Platform::Gui::ComponentRef<Platform::Gui::Image> icon_, button_, button01_, button02_;
  Platform::Gui::ComponentRef<Platform::Gui::Text> name_, buttonLabel_;
};
class SettingDataList : public UI::DataList<SettingDataListItem, SettingItemData> {};

// Operator of a boost information row.
enum class BoostOperator : int32_t { None = 0, Addition = 1, Multiplication = 2, Equality = 3 };
using BoostInfoRow = std::tuple<BoostOperator, std::string, std::string, std::string>;

// Shows one BoostInfoRow, whose strings are, in order, the icon id, the description and the
// duration. All three have the same type, so swapping two of them still compiles and puts the text
// in the wrong place.
class BoostInfoDataListItem : public UI::DataListItem<BoostInfoRow>, public UI::IContainerInjectable {
 public:
  void InjectIcons(std::shared_ptr<IIconProvider> icons) { iconManager_ = std::move(icons); }
  void InjectFrom(Platform::DiContainer& container) override;
  struct Parts {
    Platform::Gui::Image* backgroundImage = nullptr;
    Platform::Gui::Image* operatorImage = nullptr;
    Platform::Gui::Image* iconImage = nullptr;
    Platform::Gui::Text* boostDescriptionText = nullptr;
    Platform::Gui::Text* durationText = nullptr;
  };
  void SetParts(const Parts& parts);
  // Indexed by the value of BoostOperator. Element 0 stands for None and is not drawn, so a full
  // list has four elements, with Equality at index 3.
  std::vector<std::shared_ptr<const Platform::Sprite>> operatorSprites;
  // The description uses outlineFont for Equality rows and normalFont for all others.
  std::string normalFont, outlineFont;

  int CompareTo(const UI::DataListItem<BoostInfoRow>& other) const override;
  void Refresh() override;

 protected:
  void ForEachRef(const Platform::RefVisitor& visit) override;

 private:
  std::shared_ptr<IIconProvider> iconManager_;
  Platform::Gui::ComponentRef<Platform::Gui::Image> background_, operator_, icon_;
  Platform::Gui::ComponentRef<Platform::Gui::Text> description_, duration_;
};
class BoostInfoDataList : public UI::DataList<BoostInfoDataListItem, BoostInfoRow> {};

using TextPair = std::pair<std::string, std::string>;
// Only the first string of the pair is a key to look up; the second reaches the screen unchanged.
class TextPairDataListItem : public UI::DataListItem<TextPair>, public LocalizedRowItem {
 public:
  void SetParts(Platform::Gui::Text* nameText, Platform::Gui::Text* valueText);
  int CompareTo(const UI::DataListItem<TextPair>& other) const override;
  // The upper-cased name key of table "Common", and the value as it is.
  void Refresh() override;

 protected:
  void ForEachRef(const Platform::RefVisitor& visit) override;

 private:
  Platform::Gui::ComponentRef<Platform::Gui::Text> name_, value_;
};
class TextPairDataList : public UI::DataList<TextPairDataListItem, TextPair> {};

using IconWithName = std::pair<std::shared_ptr<const Platform::Sprite>, std::string>;
// Takes a finished sprite and a finished name, so it needs neither an icon service nor a text
// service. A null sprite is passed on to the image as it is.
class ItemIconWithName : public UI::DataListItem<IconWithName> {
 public:
  void SetParts(Platform::Gui::Image* icon, Platform::Gui::Text* itemName);
  int CompareTo(const UI::DataListItem<IconWithName>& other) const override;
  void Refresh() override;

 protected:
  void ForEachRef(const Platform::RefVisitor& visit) override;

 private:
  Platform::Gui::ComponentRef<Platform::Gui::Image> icon_;
  Platform::Gui::ComponentRef<Platform::Gui::Text> name_;
};
class ItemIconWithNameDataList : public UI::DataList<ItemIconWithName, IconWithName> {};

// A button whose data is a plain string. CompareTo throws, so these buttons stay in the order they
// are given.
class CategoryButton : public UI::ButtonDataListItem<std::string> {
 public:
  // A plain pointer, not a ComponentRef, but it is visited like the other references. It may be
  // null.
  Platform::SceneObject* buttonHighLight = nullptr;
  std::string categoryId;
  int CompareTo(const UI::DataListItem<std::string>& other) const override;

 protected:
  void ForEachRef(const Platform::RefVisitor& visit) override {
    // The base visit must stay, or the references held by the button base would not reach the
    // visitor.
    ButtonDataListItem::ForEachRef(visit);
    visit(buttonHighLight);
  }
};
class CategoryButtonList : public UI::ButtonDataList<CategoryButton, std::string> {};

class ExtraButton : public UI::ButtonDataListItem<std::string> {
 public:
  // Setting the flag does not touch the badge; call Refresh afterwards.
  bool isNotice = false;
  void SetNotification(Platform::Gui::Image* notification) { notification_.Set(notification); }
  int CompareTo(const UI::DataListItem<std::string>& other) const override;
  // The badge shows exactly while isNotice is set.
  void Refresh() override;

 protected:
  void ForEachRef(const Platform::RefVisitor& visit) override;

 private:
  Platform::Gui::ComponentRef<Platform::Gui::Image> notification_;
};

// Adds no members; it only gives this view a type of its own.
class InformationView : public UI::View {};

// The information page: three sections of a background, a content text and a content image.
class InformationPanel : public UI::ViewPanel {
 public:
  // The three references of one section are visited together, so a field added here must also be
  // added to ForEachRef below.
  struct Section {
    Platform::Gui::ComponentRef<Platform::Gui::Image> background;
    Platform::Gui::ComponentRef<Platform::Gui::Text> contentText;
    Platform::Gui::ComponentRef<Platform::Gui::Image> contentImage;
  };
  Section top, middle, bottom;

 protected:
  void ForEachRef(const Platform::RefVisitor& visit) override {
    UI::ViewPanel::ForEachRef(visit);
    // The loop goes over pointers because a braced list of Section values would hold copies, and
    // the visitor would then work on those instead of the panel's own references.
    for (Section* section : {&top, &middle, &bottom})
      visit(section->background, section->contentText, section->contentImage);
  }
};

}  // namespace Velmora::Grillhaus::Scenes::Common::Elements
