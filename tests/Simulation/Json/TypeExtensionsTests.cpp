/*
 * Checks the type descriptions that the JSON code looks types up by: their names, list item types,
 * members and ancestors. The fixture fills a new registry for every test, so types registered by
 * one test cannot collide with those of another. Results are mostly compared by address, because a
 * type is represented by one description within its registry.
 */
#include <gtest/gtest.h>

#include "Platform/Core/Exceptions.h"
#include "Simulation/Json/JsonMembers.h"
#include "Simulation/Json/SimulationJsonTypes.h"
#include "Simulation/Json/TypeExtensions.h"
#include "Simulation/Nodes/SinkNode.h"
#include "Simulation/Nodes/StorageNode.h"

namespace Velmora::Mintwell {
namespace {

struct SimulationTypes : ::testing::Test {
  // Registration writes into types, so types must be declared before generic: members are built in
  // declaration order.
  SimulationTypes() : generic(RegisterSimulationJsonTypes(types)) {}
  TypeRegistry types;
  JsonGenericTypes generic;
};

// The short form drops version, culture and key token from the list and from its bracketed
// argument, but keeps both module names, which are needed to tell where each type lives. The last
// check goes the other way: the short name alone finds the same description again.
TEST_F(SimulationTypes, AShortNameKeepsTheModulesOfAListAndItsArgumentAndDropsBothVersions) {
  const TypeInfo& links = types.Of<std::vector<std::shared_ptr<INodeLink>>>();
  EXPECT_EQ(links.AssemblyQualifiedName(),
            "std.vector`1[[Velmora.Mintwell.INodeLink, Velmora.Mintwell, Version=1.0.0.0, Culture=neutral, "
            "PublicKeyToken=null]], std, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null");
  EXPECT_EQ(TypeExtensions::AssemblyQualifiedShortName(&links),
            "std.vector`1[[Velmora.Mintwell.INodeLink, Velmora.Mintwell]], std");
  EXPECT_EQ(TypeExtensions::AssemblyQualifiedShortName(&types.Of<SinkNode>()),
            "Velmora.Mintwell.SinkNode, Velmora.Mintwell");
  EXPECT_EQ(types.FindByName("Velmora.Mintwell.SinkNode, Velmora.Mintwell"), &types.Of<SinkNode>());
}

TEST_F(SimulationTypes, ListItemTypesFollowTheOrderOfTheInterfaces) {
  // An empty local type, there just to give the hand-made description something to be registered
  // under.
  struct TwoLists {};
  TypeInfo& integer = types.Register<int>("std.int32", "std");
  TypeInfo& both = types.Register<TwoLists>("Test.TwoLists", "Test");
  // INode sits between the two list interfaces to show that it is skipped without disturbing their
  // order: the result is the integer, then the text.
  both.interfaces = {&types.Closed(*generic.listInterface, {&integer}), &types.Of<INode>(),
                     &types.Closed(*generic.listInterface, {generic.text})};
  EXPECT_EQ(TypeExtensions::GetIListItemTypes(&both), (std::vector<const TypeInfo*>{&integer, generic.text}));
  // An interface counts itself first.
  const TypeInfo& listOfText = types.Closed(*generic.listInterface, {generic.text});
  EXPECT_EQ(TypeExtensions::GetIListItemTypes(&listOfText), (std::vector<const TypeInfo*>{generic.text}));
  EXPECT_THROW(TypeExtensions::GetInterfacesAndSelf(nullptr), Velmora::Platform::ArgumentNullException);
}

// The flags must include the member's own visibility: Level is found with Public but gives null
// with NonPublic alone. Fields and properties are separate, so _inputs is no property under either
// visibility. A miss is null, not an exception.
TEST_F(SimulationTypes, LookupsWalkUpTheBasesAndHonourTheBindingFlags) {
  const TypeInfo& storage = types.Of<ProductionStorageNode>();
  const MemberInfo* inputs = TypeExtensions::RecursiveGetField(&storage, "_inputs", Instance | NonPublic);
  ASSERT_NE(inputs, nullptr);
  EXPECT_EQ(inputs->name, "_inputs");
  EXPECT_FALSE(inputs->isPublic);
  EXPECT_NE(TypeExtensions::RecursiveGetProperty(&storage, "Level", Instance | Public), nullptr);
  EXPECT_EQ(TypeExtensions::RecursiveGetProperty(&storage, "Level", Instance | NonPublic), nullptr);
  EXPECT_EQ(TypeExtensions::RecursiveGetProperty(&storage, "_inputs", Instance | Public | NonPublic),
            nullptr);
  EXPECT_EQ(TypeExtensions::RecursiveGetField(&storage, "nothing", Instance | NonPublic), nullptr);
}

TEST_F(SimulationTypes, AncestorsAreKnownThroughEveryBaseAndInterface) {
  const TypeInfo& sink = types.Of<WarehouseSinkNode>();
  EXPECT_TRUE(sink.Is<INode>());
  EXPECT_TRUE(sink.Is<IAttributeEffectAbilityReceiver>());
  EXPECT_TRUE(sink.IsAssignableTo(types.Of<IAbilityReceiver>()));
  EXPECT_FALSE(sink.IsAssignableTo(types.Of<StorageNode>()));
  // Uniqueness holds both ways: a C++ type cannot be registered again under a new name, and below,
  // a new C++ type cannot take a name already in use.
  EXPECT_THROW(types.Register<SinkNode>("Other.Name", "Other"), Velmora::Platform::ArgumentException);
  struct Twin {};
  EXPECT_THROW(types.Register<Twin>("Velmora.Mintwell.SinkNode", "Velmora.Mintwell"),
               Velmora::Platform::ArgumentException);
}

}  // namespace
}  // namespace Velmora::Mintwell
