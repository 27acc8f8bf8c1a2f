#pragma once
namespace Velmora::Mintwell {

// What the inventory manager needs of the manager collection: to rebuild itself from the
// manager inventories once a save has replaced them.
class IManagerCollection {
 public:
  virtual ~IManagerCollection() = default;
  virtual void Initialize() = 0;
};

}  // namespace Velmora::Mintwell
