/*
 * Keeps widgets over the moving 3D factory in two separate steps. The setters decide which widgets
 * exist: they store a slot's anchors, then clear and refill its list. LateUpdate decides where
 * they are: it projects the stored anchors anew, then lets KeepWidgetsApart nudge or park widgets
 * that collide. A nudge is applied to the position just written from the projection. The slot ties
 * the two steps together, so a list must be placed with the same slot its setter linked.
 */
#include "MainScene/OnScreen/GamePlayPanel.h"

#include <algorithm>
#include <optional>

#include "Platform/DI/DiContainer.h"
#include "Platform/Gui/Graphic.h"
#include "Platform/Gui/RectTransform.h"
#include "Platform/Gui/RectTransformUtility.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Spatial/Camera.h"
#include "UI/Kit/Declutter.h"
#include "UI/Kit/Theme.h"
#include "UI/Widgets/UICameraController.h"

namespace Velmora::Grillhaus::Scenes::MainScene::Views {

namespace {

// One widget per anchor that has a datum: data shorter than the anchors fill what there is and the
// pooled rest stay hidden; data beyond the anchors have nowhere to be shown.
template <class TList, class TData>
void Fill(const Platform::Gui::ComponentRef<TList>& ref, const std::vector<TData>& data, size_t anchors) {
  // The ref may be unset, as a panel need not have each kind of list; the setter then just stores
  // the anchors.
  TList* list = ref.Get();
  if (list == nullptr) return;
  // Clearing first makes a repeated setter call replace the widgets instead of adding to them.
  // Empty data or no anchors leave the list cleared.
  list->Clear();
  // The smaller count wins: five data on three anchors give three widgets, two data on three
  // anchors give two.
  for (size_t i = 0; i < data.size() && i < anchors; ++i) list->Add(data[i]);
}

}  // namespace

// The lists are named by hand here and also in InjectFrom, Refresh, LateUpdate and the array in
// KeepWidgetsApart. A new list has to be added to each of them.
void GamePlayPanel::ForEachRef(const Platform::RefVisitor& visit) {
  UI::ViewPanel::ForEachRef(visit);
  visit(productionLineStatusPopupList, productionLineMachineVolumeList, storageStatusList,
        managerSkillButtonList, unlockNewLineButtonList, elevatorStorageStatusPopupList,
        elevatorStorageVolumeList, elevatorStorageStatusList, elevatorManagerSkillButtonList,
        warehouseStatusPopupList, warehouseManagerSkillButtonList, workerStatusList, unblockBarrierButtonList,
        keepClearOf_);
}

// Adds to the parts already kept clear. A part need not be taken out when it is hidden:
// KeepWidgetsApart skips parts that are inactive or gone.
void GamePlayPanel::KeepClearOf(Platform::Gui::RectTransform* part) {
  keepClearOf_.emplace_back();
  keepClearOf_.back().Set(part);
}

void GamePlayPanel::InjectFrom(Platform::DiContainer& container) {
  UI::ViewPanel::InjectFrom(container);
  // When the container binds no camera, one set earlier through SetInGameCameraController stays in
  // use.
  if (auto camera = container.TryResolve<UI::IInGameCameraController>()) inGameCameraController_ = camera;
  // Widgets copied from the templates read the scene's services.
  auto inject = [&container](const auto& ref) {
    if (auto* list = ref.Get()) list->Inject(&container);
  };
  inject(productionLineStatusPopupList);
  inject(productionLineMachineVolumeList);
  inject(storageStatusList);
  inject(managerSkillButtonList);
  inject(unlockNewLineButtonList);
  inject(elevatorStorageStatusPopupList);
  inject(elevatorStorageVolumeList);
  inject(elevatorStorageStatusList);
  inject(elevatorManagerSkillButtonList);
  inject(warehouseStatusPopupList);
  inject(warehouseManagerSkillButtonList);
  inject(workerStatusList);
  inject(unblockBarrierButtonList);
}

// Replaces the slot's anchors and its offset, so a caller that gives no offset resets it to zero.
// The anchors are held through refs instead of raw pointers, which is what the null check in
// Project relies on when an anchor has gone.
void GamePlayPanel::Link(Slot slot, const Anchors& anchors, glm::vec3 offset) {
  Linked& linked = linked_[slot];
  linked.anchors.clear();
  for (Platform::Transform* anchor : anchors) {
    Platform::Gui::ComponentRef<Platform::Transform> ref;
    ref.Set(anchor);
    linked.anchors.push_back(ref);
  }
  linked.offset = offset;
}

// Anchors and data are matched by index, here and in the other setters: data[0] belongs to
// anchors[0], so both must be in the same order.
void GamePlayPanel::SetProductionLineAnchors(const Anchors& anchors, const std::vector<BadgeData>& data) {
  Link(ProductionBadges, anchors);
  Fill(productionLineStatusPopupList, data, anchors.size());
}

void GamePlayPanel::SetProductionLineMachineVolumeAnchors(const Anchors& anchors,
                                                          const std::vector<NodePtr>& nodes) {
  Link(ProductionGauges, anchors);
  Fill(productionLineMachineVolumeList, nodes, anchors.size());
}

void GamePlayPanel::SetStorageAnchors(const StagePtr& stage, const Anchors& anchors,
                                      const std::vector<NodePtr>& nodes) {
  Link(StorageTags, anchors);
  std::vector<Elements::StorageStatusItemData> tags;
  // A tag needs its stage beside its node, so the one stage is repeated for each of them.
  for (const auto& node : nodes) tags.push_back({stage, node});
  Fill(storageStatusList, tags, anchors.size());
}

void GamePlayPanel::SetElevatorStorageAnchors(const Anchors& anchors, const std::vector<BadgeData>& data) {
  Link(ElevatorBadge, anchors);
  Fill(elevatorStorageStatusPopupList, data, anchors.size());
}

void GamePlayPanel::SetElevatorStorageVolumeAnchors(const Anchors& anchors,
                                                    const std::vector<std::string>& ids) {
  Link(ElevatorLights, anchors);
  // One light set per anchor; without ids each keeps its own node id.
  std::vector<std::string> data(anchors.size());
  // The result keeps one entry per anchor whatever the number of ids: with three anchors and one
  // id only the first entry is written, and with four ids the fourth is dropped.
  for (size_t i = 0; i < data.size() && i < ids.size(); ++i) data[i] = ids[i];
  Fill(elevatorStorageVolumeList, data, anchors.size());
}

void GamePlayPanel::SetElevatorStorageStatusAnchors(const Anchors& anchors,
                                                    const std::vector<NodePtr>& nodes) {
  Link(ElevatorAmount, anchors);
  Fill(elevatorStorageStatusList, nodes, anchors.size());
}

void GamePlayPanel::SetWarehouseStorageAnchors(const Anchors& anchors, const std::vector<BadgeData>& data) {
  Link(WarehouseBadge, anchors);
  Fill(warehouseStatusPopupList, data, anchors.size());
}

void GamePlayPanel::SetManagerSkillAnchors(const Anchors& anchors, const std::vector<NodePtr>& nodes) {
  Link(ProductionSkills, anchors);
  Fill(managerSkillButtonList, nodes, anchors.size());
}

void GamePlayPanel::SetElevatorManagerSkillAnchors(const Anchors& anchors,
                                                   const std::vector<NodePtr>& nodes) {
  Link(ElevatorSkill, anchors);
  Fill(elevatorManagerSkillButtonList, nodes, anchors.size());
}

void GamePlayPanel::SetWarehouseManagerSkillAnchors(const Anchors& anchors,
                                                    const std::vector<NodePtr>& nodes) {
  Link(WarehouseSkill, anchors);
  Fill(warehouseManagerSkillButtonList, nodes, anchors.size());
}

void GamePlayPanel::SetWorkerAnchors(const StagePtr& stage, const Anchors& anchors,
                                     const std::vector<NodePtr>& nodes) {
  Link(WorkerTags, anchors);
  std::vector<Elements::StorageStatusItemData> tags;
  for (const auto& node : nodes) tags.push_back({stage, node});
  Fill(workerStatusList, tags, anchors.size());
}

void GamePlayPanel::SetUnblockNewLineAnchors(const Anchors& anchors, const std::string& currency,
                                             const std::vector<NodePtr>& nodes) {
  Link(NewLine, anchors);
  std::vector<Elements::NewLineData> data;
  for (const auto& node : nodes) data.emplace_back(currency, node);
  Fill(unlockNewLineButtonList, data, anchors.size());
}

void GamePlayPanel::SetUnblockBarrierAnchors(const Anchors& anchors, const std::vector<NodePtr>& nodes) {
  // The offset is added in world space before projection: an anchor at (2, 1, 0) is projected from
  // (2.5, 0.5, 0).
  Link(Barrier, anchors, BarrierOffset);
  Fill(unblockBarrierButtonList, nodes, anchors.size());
  // Must follow Fill, since it walks the items Fill has just added.
  if (auto* list = unblockBarrierButtonList.Get())
    for (auto* item : list->GetItems()) item->SwitchPage(Elements::GameplayUnblockBarrierButton::RequestPage);
}

// Redraws the content of the widgets already there. It adds none and moves none: the setters do
// the first, LateUpdate the second.
void GamePlayPanel::Refresh() {
  auto refresh = [](const auto& ref) {
    if (auto* list = ref.Get()) list->Refresh();
  };
  refresh(productionLineStatusPopupList);
  refresh(productionLineMachineVolumeList);
  refresh(storageStatusList);
  refresh(managerSkillButtonList);
  refresh(unlockNewLineButtonList);
  refresh(elevatorStorageStatusPopupList);
  refresh(elevatorStorageVolumeList);
  refresh(elevatorStorageStatusList);
  refresh(elevatorManagerSkillButtonList);
  refresh(warehouseStatusPopupList);
  refresh(warehouseManagerSkillButtonList);
  refresh(workerStatusList);
  refresh(unblockBarrierButtonList);
}

namespace {
// Far enough out to miss the screen. Moving a widget here leaves it active and in its list, so the
// next projection can bring it back without a refill.
constexpr glm::vec2 HiddenPosition{-100000.0f, -100000.0f};
}  // namespace

// Returns one point per anchor in anchor order, or nothing at all. Nothing means that the
// positions are unknown for now, and a list that wants one position per item then leaves its
// widgets where they are.
std::vector<glm::vec2> GamePlayPanel::Project(Slot slot, const Platform::Component& list) const {
  const Linked& linked = linked_[slot];
  Platform::Camera* camera =
      inGameCameraController_ != nullptr ? inGameCameraController_->GetTargetCamera() : nullptr;
  const auto* rect = Platform::Gui::RectTransform::Of(list.GameObject());
  std::vector<glm::vec2> positions;
  if (camera == nullptr || rect == nullptr) return positions;
  for (const auto& ref : linked.anchors) {
    Platform::Transform* anchor = ref.Get();
    // Skipping just this anchor would shift the later ones: with anchors A, B, C and B gone, C's
    // point would land on the second widget.
    if (anchor == nullptr) return {};
    // A hidden anchor (a cart not yet bought) keeps its widget off the screen.
    if (!anchor->GameObject().ActiveInHierarchy()) {
      // Still adds an entry, so the widgets after this one keep their own anchors.
      positions.push_back(HiddenPosition);
      continue;
    }
    const glm::vec3 screen = camera->WorldToScreenPoint(anchor->Position() + linked.offset);
    positions.push_back(
        Platform::Gui::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, {screen.x, screen.y}));
  }
  return positions;
}

// Runs late in the frame, so the anchors and the camera have normally finished moving before they
// are read.
void GamePlayPanel::LateUpdate() {
  auto place = [this](Slot slot, const auto& ref) {
    if (auto* list = ref.Get()) list->UpdateItemAnchorPosition(Project(slot, *list));
  };
  place(ProductionBadges, productionLineStatusPopupList);
  place(ProductionGauges, productionLineMachineVolumeList);
  place(StorageTags, storageStatusList);
  place(ProductionSkills, managerSkillButtonList);
  place(NewLine, unlockNewLineButtonList);
  place(ElevatorBadge, elevatorStorageStatusPopupList);
  place(ElevatorLights, elevatorStorageVolumeList);
  place(ElevatorAmount, elevatorStorageStatusList);
  place(ElevatorSkill, elevatorManagerSkillButtonList);
  place(WarehouseBadge, warehouseStatusPopupList);
  place(WarehouseSkill, warehouseManagerSkillButtonList);
  place(WorkerTags, workerStatusList);
  place(Barrier, unblockBarrierButtonList);
  // Has to come last: it measures the widgets where the calls above have just put them.
  KeepWidgetsApart();
}

namespace {
// Takes corner 0 as the minimum and corner 2 as the maximum, and reads world units as screen
// pixels. That holds for an interface drawn straight onto the screen with nothing rotated or
// mirrored.
Platform::Gui::Rect ScreenRectOf(const Platform::Gui::RectTransform& rect) {
  const auto corners = rect.GetWorldCorners();
  return Platform::Gui::Rect::MinMax({corners[0].x, corners[0].y}, {corners[2].x, corners[2].y});
}

// Edges count as inside, so a rectangle lies inside itself.
bool Inside(const Platform::Gui::Rect& inner, const Platform::Gui::Rect& outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.XMax() <= outer.XMax() &&
         inner.YMax() <= outer.YMax();
}

// The smallest rectangle around both, with any gap between them: spans 0 to 10 and 20 to 30 give 0
// to 30.
Platform::Gui::Rect Union(const Platform::Gui::Rect& a, const Platform::Gui::Rect& b) {
  return Platform::Gui::Rect::MinMax({std::min(a.x, b.x), std::min(a.y, b.y)},
                                     {std::max(a.XMax(), b.XMax()), std::max(a.YMax(), b.YMax())});
}

// What a widget draws: its shown pictures and texts reach past its own rectangle (a badge's boost
// tag, a price's icon), so those are what must stay apart and on the screen.
std::optional<Platform::Gui::Rect> DrawnRectOf(const Platform::SceneObject& object) {
  // Looking at the object's own flag is enough, as the walk stops at an inactive parent and never
  // reaches its children.
  if (!object.ActiveSelf()) return std::nullopt;
  std::optional<Platform::Gui::Rect> drawn;
  const auto* rect = Platform::Gui::RectTransform::Of(object);
  const auto* graphic = object.GetComponent<Platform::Gui::Graphic>();
  // A graphic that is almost fully transparent, such as a bare tap area, takes no room itself, but
  // its children are still measured below.
  if (rect != nullptr && graphic != nullptr && graphic->IsActiveAndEnabled() &&
      graphic->GetColor().a >= 0.01f)
    drawn = ScreenRectOf(*rect);
  // Children may widen the result past their parent: a pill from 0 to 100 with a tag ending at 140
  // gives 0 to 140.
  for (const auto& child : object.Children())
    if (const auto inner = DrawnRectOf(*child)) drawn = drawn ? Union(*drawn, *inner) : *inner;
  // Stays empty when nothing visible was found; the caller then falls back on the widget's own
  // rectangle.
  return drawn;
}
}  // namespace

void GamePlayPanel::KeepWidgetsApart() {
  const auto* layer = Platform::Gui::RectTransform::Of(GameObject());
  // A layer without width has not been laid out yet, and the scale below would have no meaning.
  if (layer == nullptr || layer->GetRect().width <= 0) return;
  const Platform::Gui::Rect screen = ScreenRectOf(*layer);
  // Screen pixels per reference unit.
  const float scale = screen.width / layer->GetRect().width;
  // Badges keep their places first, then the buttons, then the amounts and gauges.
  const Platform::Component* lists[] = {productionLineStatusPopupList.GetComponent(),
                                        elevatorStorageStatusPopupList.GetComponent(),
                                        warehouseStatusPopupList.GetComponent(),
                                        managerSkillButtonList.GetComponent(),
                                        elevatorManagerSkillButtonList.GetComponent(),
                                        warehouseManagerSkillButtonList.GetComponent(),
                                        unlockNewLineButtonList.GetComponent(),
                                        unblockBarrierButtonList.GetComponent(),
                                        elevatorStorageStatusList.GetComponent(),
                                        elevatorStorageVolumeList.GetComponent(),
                                        productionLineMachineVolumeList.GetComponent(),
                                        storageStatusList.GetComponent(),
                                        workerStatusList.GetComponent()};
  std::vector<Platform::Gui::RectTransform*> widgets;
  std::vector<Platform::Gui::Rect> boxes;
  // The order of the lists is the order of precedence, and it carries over into widgets and boxes:
  // in the last loop an earlier widget claims its place before a later one is tested.
  for (const auto* list : lists) {
    if (list == nullptr) continue;
    // A list's direct children are taken as its widgets; hidden ones, such as pooled spares, are
    // passed over and take no room.
    for (const auto& child : list->GameObject().Children())
      if (auto* rect = Platform::Gui::RectTransform::Of(*child);
          rect != nullptr && child->ActiveInHierarchy()) {
        widgets.push_back(rect);
        // Pushed together with the widget, so that index i means the same widget in widgets, boxes
        // and moves.
        boxes.push_back(DrawnRectOf(*child).value_or(ScreenRectOf(*rect)));
      }
  }
  std::vector<Platform::Gui::Rect> obstacles;
  for (const auto& ref : keepClearOf_)
    if (auto* part = ref.Get(); part != nullptr && part->GameObject().ActiveInHierarchy())
      obstacles.push_back(ScreenRectOf(*part));
  // Theme sizes are in reference units and the boxes in pixels. On a screen 1080 pixels wide with
  // a layer of 540 units the scale is 2, so a margin of 10 units becomes 20 pixels.
  const float margin = UI::Kit::Theme::SafeMargin * scale;
  // The margin comes off both sides: with 20 pixels on a width of 1080, the bounds run from 20 to
  // 1060.
  const Platform::Gui::Rect bounds{screen.x + margin, screen.y + margin, screen.width - 2 * margin,
                                   screen.height - 2 * margin};
  // Gives a shift in pixels per box. Nothing moves yet; the loop below checks each result before
  // applying it.
  const auto moves = UI::Kit::Declutter(boxes, obstacles, UI::Kit::Theme::Gap * scale, bounds);
  // A widget left with no clear place on the screen (its machine has gone under the bars, or
  // others crowd it out) is parked beside the screen rather than drawn under or over another.
  std::vector<Platform::Gui::Rect> placed = obstacles;
  // Tests a box against the fixed parts and the widgets already accepted, not against those still
  // to come.
  const auto crossesPlaced = [&placed](const Platform::Gui::Rect& box) {
    // Edges that touch are not on top of each other.
    const Platform::Gui::Rect inner{box.x + 1, box.y + 1, box.width - 2, box.height - 2};
    // The box is one pixel smaller on each side here: a box from 100 to 200 is tested as 101 to
    // 199, so a neighbour starting at 200 does not count as a crossing.
    return std::any_of(placed.begin(), placed.end(),
                       [&inner](const auto& other) { return inner.Overlaps(other); });
  };
  for (size_t i = 0; i < widgets.size(); ++i) {
    const Platform::Gui::Rect at{boxes[i].x + moves[i].x, boxes[i].y + moves[i].y, boxes[i].width,
                                 boxes[i].height};
    // Already wholly off the screen, as with a hidden anchor. It is left alone and not recorded,
    // so it blocks nobody.
    if (!at.Overlaps(screen)) continue;
    // Compared with the full screen, not with the bounds inside the margin, so a widget that
    // reaches into the margin is still shown.
    if (crossesPlaced(at) || !Inside(at, screen)) {
      // A parked widget is not added to placed, which leaves its room to the widgets after it.
      widgets[i]->SetAnchoredPosition(HiddenPosition);
      continue;
    }
    placed.push_back(at);
    // Anchored positions are in reference units, so the pixels are divided by the scale again: at
    // scale 2, a shift of 30 pixels moves the widget 15 units. A zero shift writes nothing.
    if (moves[i] != glm::vec2(0.0f))
      widgets[i]->SetAnchoredPosition(widgets[i]->AnchoredPosition() + moves[i] / scale);
  }
}

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Views
