/*
 * Fills the rows and buttons of several small lists from their records. SetParts stores the
 * component references, Refresh copies the current record into those that are set, and ForEachRef
 * hands the same references to a visitor. Localized rows look their keys up through
 * LocalizedRowItem, which falls back to the key itself. Setting rows alone can be sorted;
 * comparing the others throws.
 */
#include "UI/Common/SmallLists.h"

#include <algorithm>
#include <cctype>

#include "Platform/Core/Exceptions.h"
#include "Platform/DI/DiContainer.h"
#include "Platform/Scene/SceneObject.h"

namespace Velmora::Grillhaus::Scenes::Common::Elements {

namespace {
// Being noreturn lets the CompareTo bodies that call it end without a return value.
[[noreturn]] void NoOrder() { throw Platform::NotImplementedException("These rows have no order"); }
}  // namespace

void LocalizedRowItem::InjectFrom(Platform::DiContainer& container) {
  InjectTexts(container.TryResolve<ILocalizedTexts>());
}

void SettingDataListItem::SetParts(const Parts& parts) {
  icon_.Set(parts.settingItemIcon);
  name_.Set(parts.settingItemName);
  button_.Set(parts.settingItemButton);
  buttonLabel_.Set(parts.settingItemButtonLabel);
  button01_.Set(parts.settingButton01);
  button02_.Set(parts.settingButton02);
}

int SettingDataListItem::CompareTo(const UI::DataListItem<SettingItemData>& other) const {
  // Lower orders come first: 10 against 20 gives -10. The difference of two orders has to fit in
  // an int.
  return Data().SortingOrder - other.Data().SortingOrder;
}

void SettingDataListItem::Refresh() {
  if (auto* name = name_.Get()) name->SetText(Text(Data().SettingName, "Menu"));
  if (auto* icon = icon_.Get()) icon->SetSprite(Data().SettingIconSprite);
  // The record holds no on or off state, so each refresh draws a toggle as on. A row that is off
  // needs SetButtonToggle(false) after every Refresh.
  if (Data().ButtonType == SettingButtonType::Toggle)
    SetButtonToggle(true);
  else if (Data().ButtonType == SettingButtonType::Normal)
    SetButtonNormal();
}

void SettingDataListItem::SetButtonNormal() {
  if (auto* label = buttonLabel_.Get()) label->SetText(Text(Data().ButtonText, "Common"));
  for (auto* image : {button_.Get(), button01_.Get(), button02_.Get()})
    if (image != nullptr) image->SetSprite(NormalButton);
}

void SettingDataListItem::SetButtonToggle(bool on) {
  if (auto* label = buttonLabel_.Get()) label->SetText(Text(on ? "ON" : "OFF", "Common"));
  if (auto* image = button_.Get()) image->SetSprite(on ? OnButton : OffButton);
  // The two extra buttons keep the normal look in both states; only the main button's sprite and
  // label follow the toggle.
  for (auto* image : {button01_.Get(), button02_.Get()})
    if (image != nullptr) image->SetSprite(NormalButton);
}

void SettingDataListItem::ForEachRef(const Platform::RefVisitor& visit) {
  visit(icon_, button_, button01_, button02_, name_, buttonLabel_);
}

void BoostInfoDataListItem::InjectFrom(Platform::DiContainer& container) {
  InjectIcons(container.TryResolve<IIconProvider>());
}

void BoostInfoDataListItem::SetParts(const Parts& parts) {
  background_.Set(parts.backgroundImage);
  operator_.Set(parts.operatorImage);
  icon_.Set(parts.iconImage);
  description_.Set(parts.boostDescriptionText);
  duration_.Set(parts.durationText);
}

int BoostInfoDataListItem::CompareTo(const UI::DataListItem<BoostInfoRow>& /*other*/) const { NoOrder(); }

void BoostInfoDataListItem::Refresh() {
  const auto& [op, iconId, description, duration] = Data();
  // Rows at odd sibling positions (1, 3, 5) show the background, giving alternating stripes. The
  // position is read only here, so a moved row needs another Refresh.
  if (auto* background = background_.Get()) background->SetEnabled(GetTransform().GetSiblingIndex() % 2 == 1);
  if (auto* image = operator_.Get()) {
    const int index = static_cast<int>(op);
    image->SetEnabled(index >= 1);
    // The operator's value is the sprite index, so Addition takes element 1. When the list is too
    // short the image stays enabled with its former sprite.
    if (index >= 1 && index < static_cast<int>(operatorSprites.size()))
      image->SetSprite(operatorSprites[static_cast<size_t>(index)]);
    // The angle is written for every operator, so a row that changes from Multiplication to
    // Addition turns back to 0.
    image->GetTransform().SetLocalEulerAngles({0, 0, op == BoostOperator::Multiplication ? 45.0f : 0.0f});
  }
  if (auto* icon = icon_.Get()) {
    // An empty id hides the icon. With an id but no icon provider, the image is enabled and keeps
    // the sprite it had.
    icon->SetEnabled(!iconId.empty());
    if (!iconId.empty() && iconManager_ != nullptr) icon->SetSprite(iconManager_->GetCashIcon(iconId));
  }
  if (auto* text = description_.Get()) {
    text->SetFont(op == BoostOperator::Equality ? outlineFont : normalFont);
    text->SetText(description);
  }
  if (auto* text = duration_.Get()) text->SetText(duration);
}

void BoostInfoDataListItem::ForEachRef(const Platform::RefVisitor& visit) {
  visit(background_, operator_, icon_, description_, duration_);
}

void TextPairDataListItem::SetParts(Platform::Gui::Text* nameText, Platform::Gui::Text* valueText) {
  name_.Set(nameText);
  value_.Set(valueText);
}

int TextPairDataListItem::CompareTo(const UI::DataListItem<TextPair>& /*other*/) const { NoOrder(); }

void TextPairDataListItem::Refresh() {
  std::string key = Data().first;
  // The key is upper-cased in a copy, so "cash" is looked up as "CASH" and the record stays as it
  // was. The unsigned char parameter matters because std::toupper is undefined for negative values
  // other than EOF.
  std::transform(key.begin(), key.end(), key.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  if (auto* name = name_.Get()) name->SetText(Text(key, "Common"));
  if (auto* value = value_.Get()) value->SetText(Data().second);
}

void TextPairDataListItem::ForEachRef(const Platform::RefVisitor& visit) { visit(name_, value_); }

void ItemIconWithName::SetParts(Platform::Gui::Image* icon, Platform::Gui::Text* itemName) {
  icon_.Set(icon);
  name_.Set(itemName);
}

int ItemIconWithName::CompareTo(const UI::DataListItem<IconWithName>& /*other*/) const { NoOrder(); }

void ItemIconWithName::Refresh() {
  if (auto* icon = icon_.Get()) icon->SetSprite(Data().first);
  // The name is shown as given, with no lookup.
  if (auto* name = name_.Get()) name->SetText(Data().second);
}

void ItemIconWithName::ForEachRef(const Platform::RefVisitor& visit) { visit(icon_, name_); }

int CategoryButton::CompareTo(const UI::DataListItem<std::string>& /*other*/) const { NoOrder(); }

int ExtraButton::CompareTo(const UI::DataListItem<std::string>& /*other*/) const { NoOrder(); }

void ExtraButton::Refresh() {
  if (auto* badge = notification_.Get()) badge->GameObject().SetActive(isNotice);
}

void ExtraButton::ForEachRef(const Platform::RefVisitor& visit) {
  // The base class reports its own references first; without this call the visitor would miss
  // them.
  ButtonDataListItem::ForEachRef(visit);
  visit(notification_);
}

}  // namespace Velmora::Grillhaus::Scenes::Common::Elements
