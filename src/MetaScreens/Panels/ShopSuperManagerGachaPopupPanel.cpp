#include "MetaScreens/Panels/ShopSuperManagerGachaPopupPanel.h"

#include <cmath>
#include <cstdint>
#include <utility>

#include "App/Icons/IconManager.h"
#include "App/Operations/SuperManagerOperations.h"
#include "Economy/Data/DataManager.h"
#include "Economy/Data/ManagerAssets.h"
#include "Economy/Data/ShopAssets.h"
#include "MetaScreens/Panels/ManagerSkillValue.h"
#include "MetaScreens/Panels/SuperManagerParts.h"
#include "Platform/DI/DiContainer.h"
#include "Platform/Gui/CanvasGroup.h"
#include "Platform/Gui/Layout.h"
#include "Platform/Tweens/SceneTweens.h"
#include "Platform/Tweens/TweenRunner.h"
#include "Platform/Util/CompositeFormat.h"
#include "Simulation/Abilities/AttributeEffectAbility.h"
#include "Simulation/Design/AbilityAsset.h"
#include "Simulation/Numbers/NumberUtil.h"
#include "UI/Common/CommonServices.h"
#include "UI/Kit/Kit.h"

namespace Velmora::Grillhaus::MetaScreens::Panels {

namespace Kit = Velmora::UI::Kit;
namespace Theme = Velmora::UI::Kit::Theme;
namespace Reveal = Velmora::UI::Kit::Theme::Reveal;
using Platform::Gui::Color;
using Platform::Gui::Image;

namespace {

// Turns a fraction into a percentage: 0.25 becomes 25.
constexpr int PercentScale = 100;

// The first effect value of the ability at level 1, as a multiplier.
std::optional<float> FirstLevelValue(const Mintwell::AbilityAsset& ability) {
  // Only an attribute effect ability has values to read; another kind, or no item at level 1,
  // gives no value.
  const auto effects = std::dynamic_pointer_cast<Mintwell::AttributeEffectAbility>(ability.Item(1));
  if (!effects) return std::nullopt;
  // The loop returns in its first pass, so later effects are ignored and an ability without
  // entries falls through to no value.
  for (const auto& [attribute, effect] : effects->Entries())
    return Mintwell::NumberUtil::ToMultiplierValue(effect->Value());
  return std::nullopt;
}

// A number in its plain default form: no trailing zeros.
std::string Plain(float value) {
  // std::to_string writes six decimals: 1.5 comes as "1.500000" and is cut to "1.5", while 2 comes
  // as "2.000000", is cut to "2." and then loses the point too. The test for a point keeps the
  // zeros of a whole number from being cut.
  std::string text = std::to_string(value);
  if (text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  return text;
}

// At least two digits, rounded to a whole number.
std::string TwoDigits(float value) {
  // The sign is taken off before padding and put back after it, so 5 gives "05" and -5 gives
  // "-05", not "-5". A number of three digits is left whole.
  const long long whole = std::llround(static_cast<double>(value));
  std::string text = std::to_string(std::llabs(whole));
  if (text.size() < 2) text = "0" + text;
  return whole < 0 ? "-" + text : text;
}

// Works on a copy, so the colour passed in keeps its own alpha.
Color WithAlpha(Color color, float alpha) {
  color.a = alpha;
  return color;
}

}  // namespace

void ShopSuperManagerGachaPopupPanel::InjectFrom(Platform::DiContainer& container) {
  ViewPanel::InjectFrom(container);
  // Services may be missing; each is tested where it is used, and the part that depends on it is
  // then skipped or shown in a plainer form.
  Inject(container.TryResolve<Mintwell::DataManager>(), container.TryResolve<IconManager>(),
         container.TryResolve<Texts>(), container.TryResolve<Operations::SuperManagerOperations>());
}

void ShopSuperManagerGachaPopupPanel::Inject(
    std::shared_ptr<const Mintwell::DataManager> dataManager, std::shared_ptr<const IconManager> iconManager,
    std::shared_ptr<const Texts> localizationManager,
    std::shared_ptr<Operations::SuperManagerOperations> superManagers) {
  dataManager_ = std::move(dataManager);
  iconManager_ = std::move(iconManager);
  localizationManager_ = std::move(localizationManager);
  superManagers_ = std::move(superManagers);
}

std::string ShopSuperManagerGachaPopupPanel::Text(const std::string& key, const std::string& table) const {
  // Without a text service the key itself is shown.
  return localizationManager_ ? localizationManager_->Get(key, table) : key;
}

void ShopSuperManagerGachaPopupPanel::Start() {
  ViewPanel::Start();
  // Both subscriptions capture this, so they are handed to Disposable() to end with the panel.
  if (auto* reroll = rerollButton.Get())
    Disposable().Add(reroll->OnClick.Subscribe([this] {
      if (rerollButtonClicked.HasSubscribers())
        rerollButtonClicked.Invoke(*this, RerollButtonClickedEventArgs{});
    }));
  // The manager and the cost are read at the tap, not at the subscription, so the event carries
  // those of the latest SetData.
  if (auto* accept = acceptButton.Get())
    Disposable().Add(accept->OnClick.Subscribe([this] {
      if (acceptButtonClicked.HasSubscribers())
        acceptButtonClicked.Invoke(*this, AcceptButtonClickedEventArgs{managerId_, gachaCost_});
    }));
}

// Takes over a new pull. Everything derived from the last quote is reset first, so that a call
// without a package, a cost or the operations shows an empty price instead of the previous one.
void ShopSuperManagerGachaPopupPanel::SetData(const std::string& gachaManagerId,
                                              Mintwell::ShopPackageDataPtr packageData,
                                              const Mintwell::DefaultShopPackageCost* cost) {
  managerId_ = gachaManagerId;
  isUseDiscountCost_ = false;
  gachaPackageData_ = std::move(packageData);
  gachaCost_ = cost;
  previousCost_.clear();
  currentCost_.clear();
  costCurrency_.clear();
  managerRarlity_ = 0;
  if (gachaPackageData_ && gachaCost_ && superManagers_) {
    const auto quote = superManagers_->ShowGachaPull(managerId_, *gachaPackageData_, *gachaCost_);
    managerRarlity_ = quote.rarity;
    costCurrency_ = quote.currency;
    currentCost_ = Mintwell::NumberUtil::ToFriendlyString(quote.price);
    // An undiscounted price comes with the quote only when a discount applies; its presence alone
    // switches the panel to the two-price display.
    if (quote.undiscountedPrice) {
      isUseDiscountCost_ = true;
      previousCost_ = Mintwell::NumberUtil::ToFriendlyString(*quote.undiscountedPrice);
    }
  }
  Refresh();
}

// Writes the stored state to the widgets without asking for a new quote, so it can be repeated
// freely. Each widget is tested on its own.
void ShopSuperManagerGachaPopupPanel::Refresh() {
  std::shared_ptr<Mintwell::ManagerAsset> manager;
  // An id without a manager asset ends here, before any widget is touched, the prices included.
  if (!dataManager_ || !dataManager_->ManagerData()->TryGetValue(managerId_, manager) || !manager) return;
  // The asset's rarity replaces the quoted one, so the pictures and colours follow the design
  // data.
  managerRarlity_ = manager->rarity;
  if (auto* title = Title()) title->SetText(Text(managerId_ + "_name", "Manager"));
  if (iconManager_) {
    // A manager without a statue leaves the picture that is already there.
    if (auto* character = characterImage.Get())
      if (auto statue = StatueOf(*dataManager_, *iconManager_, *manager)) character->SetSprite(statue);
    const std::string rarity = std::to_string(managerRarlity_);
    if (auto* image = rarityTextImage.Get())
      image->SetSprite(iconManager_->GetResources("rarityText_" + rarity, {"ManagerRarity"}));
    if (auto* image = rarityStandImage.Get())
      image->SetSprite(iconManager_->GetResources("stand_" + rarity, {"ManagerRarity"}));
  }
  // Rarity 4 takes the legendary colours and 3 the epic ones; all others keep these defaults.
  Color effect = rareEffect;
  Color ring = normalRing;
  if (managerRarlity_ == 4) {
    effect = legendaryEffect;
    ring = legendaryRing;
  } else if (managerRarlity_ == 3) {
    effect = epicEffect;
    ring = epicRing;
  }
  if (auto* image = rarityEffectImage.Get()) {
    // Rarity 1 shows neither glow, 2 only the shine, 3 and 4 the shine and the effect.
    image->GameObject().SetActive(managerRarlity_ > 2);
    // Only the tint changes: the image's present alpha is kept, because the reveal may be fading
    // it at this moment.
    image->SetColor(WithAlpha(effect, image->GetColor().a));
  }
  if (auto* image = shiningEffectImage.Get()) image->GameObject().SetActive(managerRarlity_ > 1);
  if (auto* image = rarityDecoRingImage.Get()) image->SetColor(WithAlpha(ring, image->GetColor().a));

  const int nodeType = static_cast<int>(manager->nodeType);
  if (auto* icon = departmentIcon.Get(); icon && iconManager_)
    icon->SetSprite(iconManager_->GetNodeTypeIcon(nodeType));
  if (auto* text = departmentText.Get()) text->SetText(Text(NodeTypeKey(nodeType), "Common"));

  // Only the first ability is shown. A manager without one leaves the skill row as it was.
  if (!manager->abilities.empty() && manager->abilities.front()) {
    const auto& ability = *manager->abilities.front();
    const auto value = FirstLevelValue(ability);
    if (auto* icon = managerSkillIcon.Get(); icon && iconManager_)
      icon->SetSprite(iconManager_->GetSkillIcon(ability.icon));
    const std::string format = Text(ability.Name(), "Manager");
    const float v = value.value_or(0);
    // The text itself tells how its number is meant: with both a minus and a percent sign it is a
    // reduction. A multiplier of 0.8 then reads as (1 - 0.8) * 100, "20", and 0.95 as "05"; in any
    // other text 1.5 is put in as "1.5".
    const bool reduction = format.find('-') != std::string::npos && format.find('%') != std::string::npos;
    if (auto* text = skillDescriptionText.Get())
      text->SetText(
          Platform::FormatComposite(format, {reduction ? TwoDigits((1 - v) * PercentScale) : Plain(v)}));
    // The multiplier is shown with a times sign after it, and the text is emptied when the ability
    // has no value.
    if (auto* text = skillValueText.Get()) text->SetText(value ? Plain(v) + "\u00D7" : std::string());
  }

  // Null when there is no icon service or no quoted currency; the price icons then keep their
  // picture.
  auto costIcon = iconManager_ && !costCurrency_.empty() ? iconManager_->GetCashIcon(costCurrency_) : nullptr;
  // The two price groups fill the same space, so exactly one of them may be active.
  if (auto* group = discountGroupRerollCostTransform.Get()) group->GameObject().SetActive(isUseDiscountCost_);
  if (auto* group = normalGroupRerollCostTransform.Get()) group->GameObject().SetActive(!isUseDiscountCost_);
  if (isUseDiscountCost_) {
    if (auto* image = currencyImageInDiscountGroup.Get(); image && costIcon) image->SetSprite(costIcon);
    if (auto* text = unDiscountedCostText.Get()) text->SetText(previousCost_);
    if (auto* text = discountedCostText.Get()) text->SetText(currentCost_);
  } else {
    if (auto* image = currencyImageInNormalGroup.Get(); image && costIcon) image->SetSprite(costIcon);
    if (auto* text = costInNormalGroup.Get()) text->SetText(currentCost_);
  }
}

void ShopSuperManagerGachaPopupPanel::Stretch() { Kit::Fill(GameObject()); }

// Shows or hides through the canvas group, so the object stays active and a hidden panel takes no
// input. Hiding raises switchOff2 with the manager and cost when callEvent is set; callEvent has
// no effect on showing.
void ShopSuperManagerGachaPopupPanel::Show(bool isShow, bool callEvent) {
  if (auto* group = GetCanvasGroup()) {
    group->SetAlpha(isShow ? 1 : 0);
    group->SetInteractable(isShow);
    group->SetBlocksRaycasts(isShow);
  }
  // The panel has to have its full size before the layout is refreshed, and the layout is done
  // before the reveal starts.
  Stretch();
  if (isShow) {
    RefreshLayout();
    PlayReveal();
  } else if (callEvent && switchOff2.HasSubscribers()) {
    switchOff2.Invoke(*this, SwitchOffEventArgs2{PageId(), managerId_, gachaCost_});
  }
}

// Sets the start look of each part at once and then starts the tweens that lead to the final look.
// Parts with a delay therefore wait in their start look instead of flashing up finished.
void ShopSuperManagerGachaPopupPanel::PlayReveal() {
  auto& runner = Runner();
  // The panel's address makes the id its own, so killing it stops this panel's reveal and no
  // other's. Every tween below needs this id: one without it would survive the next Show, and the
  // endless ones would pile up.
  const std::string id = "gacha_reveal_" + std::to_string(reinterpret_cast<std::uintptr_t>(this));
  runner.Kill(id);
  const auto fade = [&](Image* image, Color from, Color to, float duration, float delay) {
    if (image == nullptr) return;
    image->SetColor(from);
    // The runner can outlive the image. The raw pointer is used only while this weak reference is
    // alive, in the getter as well as in the setter.
    std::weak_ptr<Platform::Component> alive = image->weak_from_this();
    runner
        .To(
            [image, alive] {
              return alive.expired() ? glm::vec4{}
                                     : glm::vec4(image->GetColor().r, image->GetColor().g,
                                                 image->GetColor().b, image->GetColor().a);
            },
            [image, alive](const glm::vec4& c) {
              if (!alive.expired()) image->SetColor(Color{c.r, c.g, c.b, c.a});
            },
            glm::vec4(to.r, to.g, to.b, to.a), duration)
        .SetDelay(delay)
        .SetEase(Platform::Ease::OutQuad)
        .SetId(id);
  };
  const auto fadeText = [&](Platform::Gui::Text* text, float delay) {
    if (text == nullptr) return;
    // The target is full alpha, not the present one, so a reveal restarted in the middle of a fade
    // still ends opaque.
    const Color shown = WithAlpha(text->GetColor(), 1);
    text->SetColor(WithAlpha(shown, 0));
    std::weak_ptr<Platform::Component> alive = text->weak_from_this();
    runner
        .To([text, alive] { return alive.expired() ? 0 : text->GetColor().a; },
            [text, alive](const float& a) {
              // Only the alpha is written and the colour is read afresh, so a change of text
              // colour during the fade is kept.
              if (!alive.expired()) text->SetColor(WithAlpha(text->GetColor(), a));
            },
            1, Reveal::TextFade)
        .SetDelay(delay)
        .SetId(id);
  };
  // A whole turn about the view axis, again and again.
  const auto turn = [&](Image* image, float seconds, float direction) {
    if (image == nullptr) return;
    // The angle is held apart from the transform, because a rotation does not tell how many
    // degrees have been turned. Both lambdas share it and outlive this call, hence the shared
    // pointer.
    auto angle = std::make_shared<float>(0);
    std::weak_ptr<Platform::Component> alive = image->weak_from_this();
    runner
        .To([angle] { return *angle; },
            [angle, image, alive](const float& a) {
              *angle = a;
              if (!alive.expired())
                image->GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(a), glm::vec3(0, 0, 1)));
            },
            direction * Reveal::FullTurn, seconds)
        .SetEase(Platform::Ease::Linear)
        .SetLoops(-1)
        .SetId(id);
  };
  const Color black{0, 0, 0, 1};
  const Color white{1, 1, 1, 1};
  // The tint goes from black to white: the figure and its stand begin as silhouettes and end in
  // their own colours.
  fade(characterImage.Get(), black, white, Reveal::Light, Reveal::Delay);
  fade(rarityStandImage.Get(), black, white, Reveal::Light, Reveal::Delay);
  // Two tweens share this scale, told apart by their delays: from 0 the figure grows to PopScale,
  // then settles at 1. Scaling the common parent keeps character and stand together.
  if (auto* stand = managerAndStandTransform.Get()) {
    stand->SetLocalScale(glm::vec3(0));
    Platform::TweenScale(runner, *stand, Reveal::PopScale, Reveal::Pop).SetDelay(Reveal::PopDelay).SetId(id);
    Platform::TweenScale(runner, *stand, 1, Reveal::Settle).SetDelay(Reveal::Delay).SetId(id);
  }
  if (auto* ring = rarityDecoRingImage.Get()) {
    ring->GetTransform().SetLocalScale(glm::vec3(0));
    Platform::TweenScale(runner, ring->GetTransform(), 1, Reveal::RingGrow).SetId(id);
    turn(ring, Reveal::RingTurn, -1);
    // Start and end differ in alpha only, so the ring keeps the rarity colour Refresh gave it. It
    // has no delay and appears while the figure still waits.
    fade(ring, WithAlpha(ring->GetColor(), 0), WithAlpha(ring->GetColor(), 1), Reveal::RingFade, 0);
  }
  fade(rarityTextImage.Get(), WithAlpha(white, 0), white, Reveal::RingFade, Reveal::Delay);
  fadeText(skillDescriptionText.Get(), Reveal::Delay);
  fadeText(skillValueText.Get(), Reveal::Delay);
  if (auto* shine = shiningEffectImage.Get()) {
    fade(shine, WithAlpha(shine->GetColor(), 0), WithAlpha(shine->GetColor(), 1), Reveal::Light,
         Reveal::Delay);
    turn(shine, Reveal::ShineTurn, -1);
  }
  if (auto* effect = rarityEffectImage.Get()) {
    fade(effect, WithAlpha(effect->GetColor(), 0), WithAlpha(effect->GetColor(), 1), Reveal::Light,
         Reveal::Delay);
    // Turns against the ring and the shine, which have direction -1.
    turn(effect, Reveal::EffectTurn, 1);
    // Yoyo runs the scale back and forth without end, so the glow pulses while it turns.
    Platform::TweenScale(runner, effect->GetTransform(), Reveal::EffectPulseScale, Reveal::EffectPulse)
        .SetLoops(-1, Platform::LoopType::Yoyo)
        .SetDelay(Reveal::Delay)
        .SetId(id);
  }
}

// Visits the base panel's refs first, then those of this panel.
void ShopSuperManagerGachaPopupPanel::ForEachRef(const Platform::RefVisitor& visit) {
  ViewPanel::ForEachRef(visit);
  visit(rarityTextImage, rarityDecoRingImage, rarityStandImage, rarityEffectImage, shiningEffectImage,
        characterImage, managerAndStandTransform, departmentIcon, departmentText, managerSkillIcon,
        skillDescriptionText, skillValueText, rerollButton, acceptButton, normalGroupRerollCostTransform,
        discountGroupRerollCostTransform, unDiscountedCostText, discountedCostText, costInNormalGroup,
        currencyImageInDiscountGroup, currencyImageInNormalGroup);
}

// Creates the page without a title label and fills the panel's refs from top to bottom: stage,
// department, skill, prices and buttons. Refresh later replaces the sprites named here with those
// of the drawn manager.
ShopSuperManagerGachaPopupPanel& BuildShopSuperManagerGachaPopupPanel(Platform::SceneObject& parent,
                                                                      Platform::TweenRunner& runner) {
  auto& panel = Kit::AddPage<ShopSuperManagerGachaPopupPanel>(
      parent, runner, "ShopSuperManagerGachaPopupPanel", std::nullopt);
  // Refresh picks among these six colours by rarity, so they have to be set before the first
  // SetData.
  panel.rareEffect = Theme::SkyTop;
  panel.epicEffect = Theme::SuperCash;
  panel.legendaryEffect = Theme::Accent;
  panel.normalRing = Theme::PanelBorder;
  panel.epicRing = Theme::SuperCash;
  panel.legendaryRing = Theme::AccentDeep;
  auto& content = Kit::Content(panel);

  // The figure on its stand inside its ring, the shine and the effect behind them.
  auto& stage =
      Kit::AddGroup(content, "Reveal", {Theme::PageContentWidth, Theme::CellHeight + Theme::CellWidth});
  // As high as the stage and larger than the ring, so the glow shows around it.
  const Platform::Gui::Vector2 halo{Theme::CellHeight + Theme::CellWidth,
                                    Theme::CellHeight + Theme::CellWidth};
  auto& effect = Kit::AddShape(stage, "Effect", Kit::Shape::Pill, Theme::SuperCash, halo);
  Kit::Pin(effect.GameObject(), Kit::Anchor::Center);
  auto& shine = Kit::AddShape(stage, "Shine", Kit::Shape::Rounded, Theme::LightOff, halo);
  Kit::Pin(shine.GameObject(), Kit::Anchor::Center);
  auto& ring = Kit::AddShape(stage, "Ring", Kit::Shape::Pill, Theme::PanelBorder,
                             {Theme::CellHeight, Theme::CellHeight});
  Kit::Pin(ring.GameObject(), Kit::Anchor::Center);
  // A group of its own, so that the reveal can scale character and stand as one without the ring.
  auto& figure = Kit::AddGroup(stage, "ManagerAndStand", {Theme::CellWidth, Theme::CellHeight});
  Kit::Pin(figure, Kit::Anchor::Center);
  auto& stand = Kit::AddIcon(figure, "Stand", {"ManagerRarity", "stand_1"}, Theme::CellWidth);
  Kit::Pin(stand.GameObject(), Kit::Anchor::Bottom);
  auto& character =
      Kit::AddIcon(figure, "Character", {"Managers/Statues", "sm_mine_statue"}, Theme::CellWidth);
  Kit::Pin(character.GameObject(), Kit::Anchor::Top);
  auto& rarity = Kit::AddIcon(stage, "RarityText", {"ManagerRarity", "rarityText_1"}, Theme::IconLarge);
  Kit::Pin(rarity.GameObject(), Kit::Anchor::Bottom);
  panel.rarityEffectImage.Set(&effect);
  panel.shiningEffectImage.Set(&shine);
  panel.rarityDecoRingImage.Set(&ring);
  panel.managerAndStandTransform.Set(Platform::Gui::RectTransform::Of(figure));
  panel.rarityStandImage.Set(&stand);
  panel.characterImage.Set(&character);
  panel.rarityTextImage.Set(&rarity);

  auto& department = Kit::AddRow(content, "Department", Theme::Gap);
  Kit::SetSize(department, {Theme::PageContentWidth, Theme::IconSmall});
  panel.departmentIcon.Set(
      &Kit::AddIcon(department, "Icon", {"NodeTypes", "ico_post_machine"}, Theme::IconSmall));
  panel.departmentText.Set(&Kit::AddValueText(department, "Text", Kit::TextStyle::Body));
  const SkillRowParts skill = AddSkillRow(content, "Skill");
  panel.managerSkillIcon.Set(&skill.icon);
  panel.skillDescriptionText.Set(&skill.description);
  panel.skillValueText.Set(&skill.value);

  // The next pull's price: plain, or struck through beside the discounted one.
  auto& prices = Kit::AddGroup(content, "RerollCost", {Theme::PageContentWidth, Theme::PriceHeight});
  auto& normal = Kit::AddRow(prices, "Normal", Theme::Gap);
  Kit::Fill(normal);
  panel.currencyImageInNormalGroup.Set(&Kit::AddIcon(normal, "Icon", {"Cashes", "super"}, Theme::IconSmall));
  panel.costInNormalGroup.Set(&Kit::AddValueText(normal, "Cost", Kit::TextStyle::Price));
  auto& discount = Kit::AddRow(prices, "Discount", Theme::Gap);
  Kit::Fill(discount);
  panel.currencyImageInDiscountGroup.Set(
      &Kit::AddIcon(discount, "Icon", {"Cashes", "super"}, Theme::IconSmall));
  panel.unDiscountedCostText.Set(
      &Kit::AddValueText(discount, "Undiscounted", Kit::TextStyle::Small, Kit::Ink::Muted));
  panel.discountedCostText.Set(
      &Kit::AddValueText(discount, "Discounted", Kit::TextStyle::Price, Kit::Ink::Positive));
  // Starts hidden so the two rows do not overlap before the first Refresh chooses one.
  discount.SetActive(false);
  panel.normalGroupRerollCostTransform.Set(Platform::Gui::RectTransform::Of(normal));
  panel.discountGroupRerollCostTransform.Set(Platform::Gui::RectTransform::Of(discount));

  auto& buttons = Kit::AddRow(content, "Buttons", Theme::GapMedium);
  Kit::SetSize(buttons, {Theme::PageContentWidth, Theme::MediumButton.y + Theme::Lip});
  panel.rerollButton.Set(
      &Kit::AddButton(buttons, "Reroll", {"PULL_AGAIN"}, Kit::Tone::SuperCash, Theme::MediumButton));
  panel.acceptButton.Set(
      &Kit::AddButton(buttons, "Accept", {"KEEP_MANAGER"}, Kit::Tone::Positive, Theme::MediumButton));
  return panel;
}

}  // namespace Velmora::Grillhaus::MetaScreens::Panels
