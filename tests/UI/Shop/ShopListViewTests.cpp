/*
 * Builds a package list in a bare scene and checks the order of its cells, which containers show,
 * its click events and the texts its cells produce. The fixture gives the list two containers and
 * a template; Add puts a cell into a container and returns it, and Names reads the scene tree
 * back, so order is judged by what stands in the scene. The last test needs no scene and checks
 * which bindings the installer adds to a child container.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Economy/Data/DataManager.h"
#include "Economy/Shop/ShopPackageManager.h"
#include "Platform/Assets/AssetStore.h"
#include "Platform/DI/DiContainer.h"
#include "Platform/Gui/RectTransform.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"
#include "Simulation/Numbers/DefaultBigIntegerFormatter.h"
#include "UI/Controllers/Controller.h"
#include "UI/Shop/ShopListViews.h"
#include "UI/Shop/ShopViewInstaller.h"

using namespace Velmora;
using namespace Velmora::Mintwell;
using Type = ShopPackageLayoutType;

namespace {

// The id doubles as display name, while the sorting order is kept in the asset, not in the record
// itself.
ShopPackageDataPtr Package(const std::string& id, int order) {
  auto asset = std::make_shared<DefaultShopPackageAsset>();
  asset->displayName = id;
  asset->sortingOrder = order;
  auto record = std::make_shared<DefaultShopPackageData>();
  record->SetId(id);
  record->SetAsset(asset);
  return record;
}

// A package list with a vertical and a horizontal container, and a cell template with one buy
// button and an info button.
class ShopListTest : public ::testing::Test {
 protected:
  ShopListTest() {
    listObject_ = MakeObject("Packages");
    list_ = &listObject_->AddComponent<DefaultShopPackageDataList>();
    for (Type type : {Type::Vertical, Type::Horizontal}) {
      // Grid gets no container, which the order test relies on.
      auto container = MakeObject(type == Type::Vertical ? "Vertical" : "Horizontal", listObject_.get());
      list_->SetContainer(type, &container->GetTransform());
    }
    // The template is a root object, so it does not turn up among a container's children in Names.
    auto templ = MakeObject("Cell");
    auto& cell = templ->AddComponent<DefaultShopPackageDataListItem>();
    cell.SetButtons({&MakeObject("Buy", templ.get())->AddComponent<Platform::Gui::Button>()});
    DefaultShopPackageDataListItem::Overlays overlays;
    overlays.infoButton = &MakeObject("Info", templ.get())->AddComponent<Platform::Gui::Button>();
    overlays.tick = MakeObject("Tick", templ.get()).get();
    cell.SetOverlays(overlays);
    list_->SetTemplate(&cell);
    list_->SetLayoutType(Type::Vertical);
  }
  std::shared_ptr<Platform::SceneObject> MakeObject(const std::string& name,
                                                    Platform::SceneObject* parent = nullptr) {
    auto object = parent != nullptr ? parent->CreateChild(name) : scene_->CreateObject(name);
    object->AddComponent<Platform::Gui::RectTransform>();
    return object;
  }
  // Child order is the order on the shelf. The container must exist by that name, since the result
  // of Find is used directly.
  std::vector<std::string> Names(const std::string& container) const {
    std::vector<std::string> names;
    auto* parent = listObject_->Find(container);
    for (int i = 0; i < parent->ChildCount(); ++i) names.push_back(parent->GetChild(i).Name());
    return names;
  }

  // scene_ is created from world_, so world_ has to be declared first; the shared pointers below
  // are released before it.
  Platform::SceneWorld world_;
  std::shared_ptr<Platform::Scene> scene_ = world_.CreateScene("Shop");
  std::shared_ptr<Platform::SceneObject> listObject_;
  DefaultShopPackageDataList* list_ = nullptr;
};

TEST_F(ShopListTest, EveryAddKeepsTheShelfInOrderAndShowsOnlyFilledContainers) {
  // Added as 3, 1, 2 and expected as 1, 2, 3 with no separate sort call.
  list_->Add(Package("c", 3));
  list_->Add(Package("a", 1));
  list_->Add(Package("b", 2));
  EXPECT_EQ(Names("Vertical"), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_TRUE(listObject_->Find("Vertical")->ActiveSelf());
  EXPECT_FALSE(listObject_->Find("Horizontal")->ActiveSelf());
  list_->SetLayoutType(Type::Grid);  // no container of its own: the cell goes where the last went
  list_->Add(Package("z", 0));
  // Order 0 comes before 1, so z goes first: sorting covers the fallback container too.
  EXPECT_EQ(Names("Vertical").front(), "z");
}

TEST_F(ShopListTest, ClicksNameTheCellAndTheButton) {
  auto& cell = list_->Add(Package("a", 1));
  std::vector<std::string> clicks;
  auto onItem = list_->ShopItemClicked.Subscribe([&](auto&, const auto& args) {
    clicks.push_back(args.shopPackageItem->Data()->Id() + std::to_string(args.Idx));
  });
  auto onInfo = list_->InfoButtonClicked.Subscribe(
      [&](auto&, const auto& args) { clicks.push_back("info " + args.data->Id()); });
  world_.Frame(0.016);
  cell.GetButton(0)->Press();
  cell.InfoButton()->Press();
  // The info click adds just its own entry, so it does not count as an item click as well.
  EXPECT_EQ(clicks, (std::vector<std::string>{"a0", "info a"}));
}

TEST_F(ShopListTest, DisplayAsButtonAndDimFollowTheCell) {
  auto& cell = list_->Add(Package("a", 1));
  EXPECT_FALSE(cell.GameObject().Find("Tick")->ActiveSelf());
  // Reaches the cell already in the list, with no new Add or Refresh by the test.
  list_->SetIsDisplayAsButton(false);
  EXPECT_FALSE(cell.GetButton(0)->GameObject().ActiveSelf());
  EXPECT_FALSE(cell.InfoButton()->GameObject().ActiveSelf());
  // isDim is a plain field, so setting it changes nothing on screen until Refresh runs.
  cell.isDim = true;
  cell.Refresh();
  EXPECT_TRUE(cell.GameObject().Find("Tick")->ActiveSelf());
}

struct LineCase {
  const char* name;
  std::string desc;
  int quantity;
  std::string expected;
};

class ItemLine : public ShopListTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(ItemLine, ShowsDescriptionQuantityOrNothing) {
  const LineCase& c = GetParam();
  auto asset = std::make_shared<DefaultShopPackageItemAsset>();
  asset->desc = c.desc;
  DefaultShopPackageItem item{c.quantity, "gem", asset};
  auto& cell = MakeObject("Line")->AddComponent<DefaultShopPackageItemContentCell>();
  // Without a shop manager a single item has no value to show.
  cell.Inject(std::make_shared<DefaultBigIntegerFormatter>(), nullptr);
  EXPECT_EQ(cell.GetPackageValueText(item, *Package("p", 0)), c.expected);
}

// A description replaces the count, so Golden with quantity 3 stays Golden. Without one, 3 gives
// "x 3", and 1 gives nothing because a lone item is not counted.
INSTANTIATE_TEST_SUITE_P(Items, ItemLine,
                         ::testing::Values(LineCase{"DescriptionWins", "Golden", 3, "Golden"},
                                           LineCase{"Quantity", "", 3, "x 3"},
                                           LineCase{"SingleWithoutValue", "", 1, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShopListTest, AVideoCostShowsNeitherTextNorImage) {
  auto object = MakeObject("Cost");
  auto& image = MakeObject("Image", object.get())->AddComponent<Platform::Gui::Image>();
  auto& text = MakeObject("Text", object.get())->AddComponent<Platform::Gui::Text>();
  auto& button = object->AddComponent<DefaultShopPackageCostButton>();
  button.SetParts(&image, &text);
  // Old text shows that the button clears it, rather than just leaving it unset.
  text.SetText("old");
  DefaultShopPackageCost cost;
  cost.type = "VideoAd";
  button.SetCost(cost, *Package("p", 0));
  EXPECT_EQ(text.GetText(), "");
  EXPECT_FALSE(image.GameObject().ActiveSelf());
}

// The screen's container reads the shop state and design data of the process-wide one.
TEST(ShopViewInstallerTest, LeavesTheShopStateAndDataToTheProcessContainer) {
  Platform::DiContainer project;
  auto data = std::make_shared<DataManager>(std::make_shared<Platform::AssetStore>(VELMORA_TEST_DIR));
  project.Bind<DataManager>().FromInstance(data);
  auto scene = project.CreateChild();
  ShopViewInstaller installer;
  scene->Install(installer);
  EXPECT_EQ(scene->Resolve<DataManager>(), data);
  // One result: the installer adds no second manager next to the parent's.
  EXPECT_EQ(scene->ResolveAll<DataManager>().size(), 1u);
  // project binds neither type, so a binding found here would have come from the installer.
  EXPECT_FALSE(scene->HasBinding<IShopPackageManager>());
  EXPECT_FALSE(scene->HasBinding<IShopPackageGroupManager>());
  // These are not bound in project either, so they show what the installer does add.
  EXPECT_NE(scene->TryResolve<IBigIntegerFormatter>(), nullptr);
  EXPECT_NE(scene->TryResolve<UI::Controller::Factory>(), nullptr);
}

}  // namespace
