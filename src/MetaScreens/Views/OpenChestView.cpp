/*
 * Builds the chest page and fills its two kinds of cell: the chests that can be tapped and the
 * cards dealt from them. BuildOpenChestView lays out the page, makes one template cell of each
 * kind and hands it to the matching list. A cell's Refresh looks up its Data() in the data
 * manager, then takes colors, sprites, texts and counts from the services in services_, each
 * tested for null first. A tap on a chest swaps its sprite, starts a pop animation and passes the
 * click on; the next Refresh undoes all of that.
 */
#include "MetaScreens/Views/OpenChestView.h"

#include <memory>

#include "Economy/Data/CollectionAssets.h"
#include "Economy/Data/DataManager.h"
#include "MetaScreens/Views/OutfitView.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/DI/DiContainer.h"
#include "Platform/Gui/CanvasGroup.h"
#include "Platform/Gui/RectTransform.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Tweens/Ease.h"
#include "Platform/Tweens/SceneTweens.h"
#include "Platform/Tweens/TweenRunner.h"
#include "Simulation/Inventory/Inventories.h"
#include "Simulation/Inventory/InventoryManager.h"
#include "UI/Common/CommonServices.h"
#include "UI/Tweening/TweenSettings.h"

namespace Velmora::Grillhaus::MetaScreens::Views {

namespace Kit = UI::Kit;
namespace Theme = Kit::Theme;
using Kit::Ink;
using Kit::TextStyle;
using Velmora::Platform::SceneObject;

namespace {

constexpr int ChestSortingOrder = 2100;
// A card pops in over this long, in milliseconds.
constexpr int CardPopMs = 400;

// The cast comes before the division, so fractions survive: 400 gives 0.4, where integer division
// would give 0.
float Seconds(int milliseconds) { return static_cast<float>(milliseconds) / 1000; }

// The index is the rarity, so the order matters: five entries cover rarities 0 to 4. Chest name
// strips and card frames share this list.
std::vector<Velmora::Platform::Gui::Color> RarityColors() {
  return {Theme::SecondaryText, Theme::Positive, Theme::SuperCash, Theme::AccentDeep, Theme::Primary};
}

// Any rarity outside the list takes the first color: with five colors, 7 fails the size test, and
// -1 does too because the cast turns it into a huge unsigned number. The list must not be empty,
// which both callers check, and the result refers into it, so it lives no longer than the list.
const Velmora::Platform::Gui::Color& ColorFor(const std::vector<Velmora::Platform::Gui::Color>& colors,
                                              int32_t rarity) {
  return colors[static_cast<size_t>(rarity) < colors.size() ? static_cast<size_t>(rarity) : 0];
}

}  // namespace

// A service that can't be resolved leaves its member null, and the cells then skip what depends on
// it. The runner is kept as a plain pointer, so holding it here does not keep it alive.
void ChestServices::From(Velmora::Platform::DiContainer& container) {
  dataManager = container.TryResolve<Mintwell::DataManager>();
  inventoryManager = container.TryResolve<Mintwell::InventoryManager>();
  iconManager = container.TryResolve<Scenes::Common::Elements::IIconProvider>();
  localizationManager = container.TryResolve<Scenes::Common::Elements::ILocalizedTexts>();
  runner = container.TryResolve<Velmora::Platform::TweenRunner>().get();
}

// ---- a chest

void ChestItem::SetParts(Velmora::Platform::Gui::Image* nameBackground, Velmora::Platform::Gui::Text* name,
                         Velmora::Platform::Gui::Text* quantity, Velmora::Platform::Gui::Image* image) {
  nameBackground_.Set(nameBackground);
  name_.Set(name);
  quantity_.Set(quantity);
  image_.Set(image);
}

// The button is switched off first, so a second tap can't open the chest again before Refresh
// switches it back on. The base handler runs last: if it leads to a Refresh of this cell, the
// tween already exists under its id and can be killed.
void ChestItem::HandleOnClick() {
  if (auto* button = GetButton()) button->SetInteractable(false);
  std::shared_ptr<Mintwell::Chest> chest;
  if (services_.dataManager && services_.dataManager->ChestData()->TryGetValue(Data(), chest) && chest &&
      services_.iconManager)
    if (auto* image = image_.Get())
      image->SetSprite(services_.iconManager->GetResources(chest->openedSprite, "Chests"));
  // The pop doesn't depend on the chest having been found; it needs just the image and a runner.
  if (auto* image = image_.Get(); image != nullptr && services_.runner != nullptr) {
    // Only the height starts at 0, so the image springs up from a flat line; OutBack carries it a
    // little past full size before it settles. The id holds the object's instance id, as in
    // "chest42", so Refresh can stop this cell's tween without touching another's.
    image->GetTransform().SetLocalScale({1, 0, 1});
    Velmora::Platform::TweenScale(*services_.runner, image->GetTransform(), 1, Seconds(CardPopMs))
        .SetEase(Velmora::Platform::Ease::OutBack)
        .SetId("chest" + std::to_string(GameObject().GetInstanceID()));
  }
  ButtonDataListItem::HandleOnClick();
}

// The button and the tween are reset before the lookup, so a cell whose chest is unknown can still
// be tapped again, though it keeps its previous picture and texts.
void ChestItem::Refresh() {
  if (auto* button = GetButton()) button->SetInteractable(true);
  if (services_.runner != nullptr)
    services_.runner->Kill("chest" + std::to_string(GameObject().GetInstanceID()));
  std::shared_ptr<Mintwell::Chest> chest;
  if (!services_.dataManager || !services_.dataManager->ChestData()->TryGetValue(Data(), chest) || !chest)
    return;
  if (auto* image = image_.Get()) {
    // A killed tween may have stopped halfway, say at a height of 0.3, so full scale is set by
    // hand. Had the tween not been killed first, it would go on overwriting this value.
    image->GetTransform().SetLocalScale({1, 1, 1});
    if (services_.iconManager)
      image->SetSprite(services_.iconManager->GetResources(chest->closedSprite, "Chests"));
  }
  if (auto* background = nameBackground_.Get(); background != nullptr && !nameBackgroundColors.empty())
    background->SetColor(ColorFor(nameBackgroundColors, chest->Rarity()));
  // The text key is the chest's id plus "_name", so an id of "wood" asks for "wood_name"; with no
  // localization service the key itself is shown.
  if (auto* name = name_.Get())
    name->SetText(services_.localizationManager
                      ? services_.localizationManager->Get(Data() + "_name", "Chest")
                      : Data() + "_name");
  // Starts at 0, so the cell shows ×0 when there is no inventory manager.
  int32_t count = 0;
  if (services_.inventoryManager) services_.inventoryManager->ChestInventory()->TryGetValue(Data(), count);
  if (auto* quantity = quantity_.Get()) quantity->SetText("\u00d7" + std::to_string(count));
}

// Sorting the list by comparing its items would end in this exception, so the chests must be
// supplied in the order they should appear.
int ChestItem::CompareTo(const UI::DataListItem<std::string>& /*other*/) const {
  throw Velmora::Platform::NotImplementedException("Chests are listed in the inventory's order");
}

// The base class is visited first so that its own references are reported too; a new reference in
// this class has to be added to the list below.
void ChestItem::ForEachRef(const Velmora::Platform::RefVisitor& visit) {
  ButtonDataListItem::ForEachRef(visit);
  visit(nameBackground_, image_, name_, quantity_);
}

// ---- a card of the results

void ChestResultItem::SetParts(Velmora::Platform::Gui::Image* outfitImage,
                               Velmora::Platform::Gui::Text* amount, Velmora::Platform::Gui::Text* level,
                               UI::Kit::ProgressBar* experience, Velmora::Platform::Gui::Image* frame) {
  outfitImage_.Set(outfitImage);
  amount_.Set(amount);
  level_.Set(level);
  experience_.Set(experience);
  frame_.Set(frame);
}

// The amount is written before the lookup and so appears even for an unknown outfit; the early
// return then skips the rest, including the pop.
void ChestResultItem::Refresh() {
  const auto& [outfitId, cards] = Data();
  if (auto* amount = amount_.Get()) amount->SetText("+" + std::to_string(cards));
  std::shared_ptr<Mintwell::Outfit> outfit;
  if (!services_.dataManager || !services_.dataManager->OutfitData()->TryGetValue(outfitId, outfit) ||
      !outfit)
    return;
  if (auto* frame = frame_.Get(); frame != nullptr && !frameColors.empty())
    frame->SetColor(ColorFor(frameColors, outfit->Rarity()));
  if (auto* picture = outfitImage_.Get(); picture != nullptr && services_.iconManager)
    picture->SetSprite(services_.iconManager->GetResources(outfit->image, "Outfits"));
  // Level and progress come from the cards held in the inventory, not from the number dealt on
  // this card. Whether the new cards are counted in them therefore depends on the inventory being
  // updated before this Refresh.
  Mintwell::OutfitInventoryTuple owned;
  if (services_.inventoryManager) services_.inventoryManager->OutfitInventory()->TryGetValue(outfitId, owned);
  const OutfitStanding standing = StandingOf(*outfit, owned.cards);
  if (auto* level = level_.Get()) level->SetText(std::to_string(standing.level));
  if (auto* bar = experience_.Get()) {
    // The test avoids dividing by zero: with no next step the bar is full. Otherwise 3 cards out
    // of 12 fill it to 0.25.
    bar->SetValue(standing.nextCards > 0
                      ? static_cast<float>(standing.cards) / static_cast<float>(standing.nextCards)
                      : 1);
    if (auto* label = bar->LabelText())
      label->SetText(std::to_string(standing.cards) + "/" + std::to_string(standing.nextCards));
  }
  // The card pops in.
  if (services_.runner != nullptr) {
    // Width and height both start at 0, so the whole card grows from a point, unlike a chest's
    // image, which grows in height alone.
    GetTransform().SetLocalScale({0, 0, 1});
    Velmora::Platform::TweenScale(*services_.runner, GetTransform(), 1, Seconds(CardPopMs))
        .SetEase(Velmora::Platform::Ease::OutBack);
  }
}

int ChestResultItem::CompareTo(const UI::DataListItem<ChestResult>& /*other*/) const {
  throw Velmora::Platform::NotImplementedException("Cards are shown in the order they were dealt");
}

void ChestResultItem::ForEachRef(const Velmora::Platform::RefVisitor& visit) {
  visit(outfitImage_, frame_, amount_, level_, experience_);
}

void OpenChestView::ForEachRef(const Velmora::Platform::RefVisitor& visit) {
  InGameView::ForEachRef(visit);
  visit(CloseButton, InstructionTransform, ChestItemList, ChestResultItemList, ResultCloseButton);
}

// ---- the view

namespace {

// The visuals go on the button's face, while ChestItem sits on the button's own object.
ChestItem& AddChestCell(SceneObject& templates) {
  auto& button =
      Kit::AddBlankButton(templates, "ChestCell", Kit::Tone::Neutral, {Theme::CellWidth, Theme::CellHeight});
  auto& face = Kit::FaceOf(button);
  auto& item = button.GameObject().AddComponent<ChestItem>();
  auto& image = Kit::AddIcon(face, "Image", {"Chests", "", std::nullopt}, Theme::IconLarge);
  Kit::Pin(image.GameObject(), Kit::Anchor::Top, {0, Theme::GapMedium});
  auto& nameBackground = Kit::AddShape(face, "NameBackground", Kit::Shape::Rounded, Theme::Positive,
                                       {Theme::CellWidth - Theme::GapMedium, Theme::IconSmall});
  // Raised by the height of the quantity line plus a gap, so the name strip clears the quantity
  // docked at the bottom.
  Kit::Pin(nameBackground.GameObject(), Kit::Anchor::Bottom, {0, Theme::GapLarge + Theme::IconSmall});
  auto& name = Kit::AddValueText(nameBackground.GameObject(), "Name", TextStyle::Small, Ink::Light);
  Kit::Fill(name.GameObject());
  auto& quantity = Kit::AddValueText(face, "Quantity", TextStyle::Body);
  Kit::Dock(quantity.GameObject(), Kit::Anchor::Bottom, Theme::IconSmall, Theme::Gap);
  item.SetButton(&button);
  // The parameters include two texts and two images, so swapping a pair would still compile and
  // just show the wrong content.
  item.SetParts(&nameBackground, &name, &quantity, &image);
  item.nameBackgroundColors = RarityColors();
  return item;
}

ChestResultItem& AddResultCard(SceneObject& templates) {
  auto& card =
      Kit::AddSurface(templates, "ResultCard", Kit::Surface::Row, {Theme::CellWidth, Theme::CellHeight});
  auto& item = card.GameObject().AddComponent<ChestResultItem>();
  // Despite its name this is a strip along the bottom edge, Lip high; Refresh tints it by the
  // outfit's rarity.
  auto& frame = Kit::AddShape(card.GameObject(), "Frame", Kit::Shape::Rounded, Theme::Positive, {});
  Kit::Dock(frame.GameObject(), Kit::Anchor::Bottom, Theme::Lip);
  auto& picture = Kit::AddIcon(card.GameObject(), "Picture", {"Outfits", "", std::nullopt}, Theme::IconLarge);
  Kit::Pin(picture.GameObject(), Kit::Anchor::Top, {0, Theme::GapMedium});
  auto& amount = Kit::AddValueText(card.GameObject(), "Amount", TextStyle::Heading, Ink::Positive);
  Kit::Pin(amount.GameObject(), Kit::Anchor::TopRight, {Theme::RowButton, Theme::IconSmall},
           {Theme::Gap, Theme::Gap});
  auto& level = Kit::AddSurface(card.GameObject(), "Level", Kit::Surface::PillDark,
                                {Theme::RowButton, Theme::IconSmall});
  Kit::Pin(level.GameObject(), Kit::Anchor::TopLeft, {Theme::Gap, Theme::Gap});
  auto& levelText = Kit::AddValueText(level.GameObject(), "Value", TextStyle::Small, Ink::Light);
  Kit::Fill(levelText.GameObject());
  // The cell's width less one GapMedium on either side.
  auto& bar = Kit::AddProgressBar(card.GameObject(), "Experience", Theme::CellWidth - 2 * Theme::GapMedium);
  Kit::Pin(bar.GameObject(), Kit::Anchor::Bottom, {0, Theme::GapMedium});
  item.SetParts(&picture, &amount, &levelText, &bar, &frame);
  item.frameColors = RarityColors();
  return item;
}

}  // namespace

// The returned view is a component of the root object made here, so the reference holds only as
// long as that object does. No visibility is set: the instruction, results and OK button are all
// built together, and showing the right ones at each step is up to the code that drives the view.
OpenChestView& BuildOpenChestView(Velmora::Platform::Scene& scene, Velmora::Platform::TweenRunner& runner) {
  auto root = scene.CreateObject("OpenChestView");
  Kit::Fill(*root);
  Kit::MakeScreenCanvas(*root, ChestSortingOrder);
  root->AddComponent<Velmora::Platform::Gui::CanvasGroup>();
  auto& view = root->AddComponent<OpenChestView>();
  view.Inject(nullptr, std::make_shared<UI::TweenSettings>(), runner);
  auto& templates = Kit::AddTemplates(*root);

  auto& card = Kit::AddPageSheet(*root);
  auto& column = Kit::AddColumn(card, "Column", Theme::GapLarge);
  Kit::Fill(column, Theme::GapMedium);

  auto& header = Kit::AddGroup(column, "Header", {Theme::PageContentWidth, Theme::CloseButton});
  view.CloseButton.Set(&Kit::AddCloseButton(header));
  Kit::Pin(view.CloseButton.Get()->GameObject(), Kit::Anchor::Right);
  auto& title = Kit::AddLabel(header, "Title", {"CHESTS"}, TextStyle::Title);
  // The close button's width plus a gap is kept free on both sides, not just on the right where
  // the button sits, so the title stays centered in the header.
  Kit::Fill(title.GameObject(),
            {.left = Theme::CloseButton + Theme::Gap, .right = Theme::CloseButton + Theme::Gap});

  auto& chests = Kit::AddRow(column, "Chests", Theme::GapMedium);
  Kit::SetSize(chests, {Theme::PageContentWidth, Theme::CellHeight});
  auto& chestList = chests.AddComponent<ChestItemList>();
  chestList.SetLayoutRectTransform(Velmora::Platform::Gui::RectTransform::Of(chests));
  // The template is built under the templates object rather than in the row, which keeps it apart
  // from the cells laid out there.
  chestList.SetTemplate(&AddChestCell(templates));
  view.ChestItemList.Set(&chestList);

  auto& instruction = Kit::AddLabel(column, "Instruction", {"TAP_TO_OPEN"}, TextStyle::Body, Ink::Secondary);
  view.InstructionTransform = &instruction.GameObject();

  auto& results = Kit::AddRow(column, "Results", Theme::Gap);
  Kit::SetSize(results, {Theme::PageContentWidth, Theme::CellHeight});
  auto& resultList = results.AddComponent<ChestResultItemList>();
  resultList.SetLayoutRectTransform(Velmora::Platform::Gui::RectTransform::Of(results));
  resultList.SetTemplate(&AddResultCard(templates));
  view.ChestResultItemList.Set(&resultList);

  view.ResultCloseButton.Set(
      &Kit::AddButton(column, "ResultClose", {"OK"}, Kit::Tone::Positive, Theme::MediumButton));
  return view;
}

}  // namespace Velmora::Grillhaus::MetaScreens::Views
