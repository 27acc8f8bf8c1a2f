#pragma once
// Which lines of a stage run: a line without a manager stands still, and the workers beyond its
// current worker count are locked. Set when the stage is set up and whenever a level-up adds
// workers.
namespace Velmora::Mintwell {
class BaseNode;
class NodeFactory;
}  // namespace Velmora::Mintwell

namespace Velmora::Grillhaus::Operations {

// Throws when the node is no line (no composite node).
void ApplyLineActivity(Mintwell::BaseNode& line);
// Every production floor of the stage.
void ApplyProductionLineActivity(const Mintwell::NodeFactory& factory);
// The warehouse's carts.
void ApplyWarehouseActivity(const Mintwell::NodeFactory& factory);

}  // namespace Velmora::Grillhaus::Operations
