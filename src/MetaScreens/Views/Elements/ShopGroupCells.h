/*
 * Declares the two heading cells that sit above the package cells in the shop's nested lists. Both
 * are list items that a container can inject: parts are wired with SetParts, services with Inject
 * or InjectFrom, and Refresh then draws the bound data. Neither wiring call redraws, so a change
 * of parts or services shows at the next Refresh.
 */
#pragma once
// The shop scroll's group (page) cells, each holding its shelves, and the shelf cells, each
// holding its package cells; a rotating shelf tells how long until it shows new packages.
#include <memory>
#include <string>

#include "MetaScreens/Views/Elements/FactoryCountDownText.h"
#include "MetaScreens/Views/Elements/ShopCellServices.h"
#include "MetaScreens/Views/Elements/ShopPackageCells.h"
#include "Platform/Gui/ComponentRef.h"
#include "Platform/Gui/Image.h"
#include "Platform/Gui/Text.h"
#include "UI/Injection/ContainerInjectable.h"
#include "UI/Shop/ShopListViews.h"

namespace Velmora::Grillhaus::MetaScreens::Views::Elements {

// Keeps two alternative description blocks, one for fixed and one for rotating shelves, and
// Refresh switches between them.
class FactoryShopPackageLayoutGroupDataListItem : public Mintwell::DefaultShopPackageLayoutGroupDataListItem,
                                                  public UI::IContainerInjectable {
 public:
  // Raw pointers that need to be valid only during SetParts, which turns them into held
  // references. A part left null is simply not drawn.
  struct Parts {
    Platform::SceneObject* pureDescription = nullptr;
    Platform::Gui::Text* pureDescriptionText = nullptr;
    Platform::SceneObject* refreshDescription = nullptr;
    Platform::Gui::Text* refreshDescriptionText = nullptr;
    FactoryCountDownText* refreshCountDown = nullptr;
    FactoryShopPackageDataList* packages = nullptr;
  };
  void SetParts(const Parts& parts);
  void InjectFrom(Platform::DiContainer& container) override;
  void Inject(std::shared_ptr<ShopCellServices> services) { services_ = std::move(services); }

  // May be null when the part was not wired or is gone, so callers have to check, as Refresh does
  // for its own parts.
  FactoryShopPackageDataList* Packages() const { return packages_.Get(); }
  FactoryCountDownText* RefreshCountDown() const { return refreshCountDown_.Get(); }
  void Refresh() override;

 protected:
  void ForEachRef(const Platform::RefVisitor& visit) override;

 private:
  std::string Text(const std::string& key) const;

  // Null when the container has no binding; each use tests it first.
  std::shared_ptr<ShopCellServices> services_;
  // Weak, so the cell does not keep its blocks alive after the scene drops them.
  std::weak_ptr<Platform::SceneObject> pureDescription_, refreshDescription_;
  Platform::Gui::ComponentRef<Platform::Gui::Text> pureDescriptionText_, refreshDescriptionText_;
  Platform::Gui::ComponentRef<FactoryCountDownText> refreshCountDown_;
  Platform::Gui::ComponentRef<FactoryShopPackageDataList> packages_;
};

// Draws only the group's name and its background; the shelves below it are a list of their own,
// reached through Shelves().
class FactoryShopPackageGroupDataListItem : public Mintwell::DefaultShopPackageGroupDataListItem,
                                            public UI::IContainerInjectable {
 public:
  struct Parts {
    Platform::Gui::Image* nameBackground = nullptr;
    Platform::Gui::Text* nameText = nullptr;
    Mintwell::DefaultShopPackageLayoutGroupDataList* shelves = nullptr;
  };
  void SetParts(const Parts& parts);
  void InjectFrom(Platform::DiContainer& container) override;
  // Takes the services directly; InjectFrom ends here too, possibly with null if nothing is bound.
  void Inject(std::shared_ptr<ShopCellServices> services) { services_ = std::move(services); }

  Mintwell::DefaultShopPackageLayoutGroupDataList* Shelves() const { return shelves_.Get(); }
  void Refresh() override;

 protected:
  void ForEachRef(const Platform::RefVisitor& visit) override;

 private:
  // While this is null, Refresh leaves the heading untouched.
  std::shared_ptr<ShopCellServices> services_;
  Platform::Gui::ComponentRef<Platform::Gui::Image> nameBackground_;
  Platform::Gui::ComponentRef<Platform::Gui::Text> nameText_;
  Platform::Gui::ComponentRef<Mintwell::DefaultShopPackageLayoutGroupDataList> shelves_;
};

}  // namespace Velmora::Grillhaus::MetaScreens::Views::Elements
