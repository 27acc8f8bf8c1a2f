/*
 * Turns hex text into bytes and back, and gives each test a fresh container, stage graph and
 * resolver to pass records through. SmallGraph binds its context, node collection, manager lookup
 * and loop first and then makes the resolver from that container, so test and formatters meet the
 * same live objects. AddNode and Managers::byId fill the graph; Write and Read both go through
 * options_. The global attributes instance is process-wide, so it is reset before and after each
 * test.
 */
#pragma once
// Bytes written as hex text, and a small hand-made stage graph in a container of its own, with
// the game's resolver made from that container.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "GameSave/Formats/Formatter.h"
#include "GameSave/Formats/GeneratedResolver.h"
#include "GameSave/Formats/KessfoldMessagePackSerializationOption.h"
#include "Platform/DI/DiContainer.h"
#include "Platform/Loop/GameLoop.h"
#include "Platform/Util/OrderedDictionary.h"
#include "Simulation/Factory/NodeFactoryCollection.h"
#include "Simulation/Nodes/NodeContext.h"
#include "Simulation/Stage/GlobalAttributesContainer.h"

namespace Velmora::GameSave::Testing {

namespace M = Velmora::Mintwell;

// Bytes must be separated by whitespace: "cc c8" gives two bytes, while "ccc8" would be one number
// cut down to c8. A token that does not start as hex makes std::stoul throw.
inline std::vector<uint8_t> Hex(const std::string& text) {
  std::vector<uint8_t> bytes;
  std::istringstream in(text);
  std::string byte;
  while (in >> byte) bytes.push_back(static_cast<uint8_t>(std::stoul(byte, nullptr, 16)));
  return bytes;
}

// Lower case with single spaces and none at the ends, so the result compares directly with an
// expected string.
inline std::string ToHex(const std::vector<uint8_t>& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string text;
  for (uint8_t b : bytes) {
    if (!text.empty()) text += ' ';
    text += digits[b >> 4];
    text += digits[b & 15];
  }
  return text;
}

// "ae" followed by the bytes of the text: a fixstr.
inline std::string Str(const std::string& text) {
  // A fixstr keeps its length in the low five bits, so the text may have at most 31 bytes: "p1"
  // gives a2 70 31, but 32 bytes would give c0, which is nil.
  std::vector<uint8_t> bytes{static_cast<uint8_t>(0xa0 + text.size())};
  bytes.insert(bytes.end(), text.begin(), text.end());
  return ToHex(bytes);
}

class Managers final : public M::IManagerLookup {
 public:
  M::ManagerPtr GetManager(const std::string& id) const override { return byId.At(id); }
  Velmora::Platform::OrderedDictionary<std::string, M::ManagerPtr> byId;
};

// One container holding a stage graph built by hand, as the live graph the records restore into.
class SmallGraph : public ::testing::Test {
 protected:
  SmallGraph() {
    M::GlobalAttributesContainer::ResetInstance();
    // AddNode and Factory hand out this context, so it must point at the same collection and
    // managers as the bindings below.
    context_->nodeFactoryCollection = collection_;
    context_->managerCollection = managers_;
    container_.Bind<M::NodeContext>().FromInstance(context_);
    container_.Bind<M::NodeFactoryCollection, M::BaseNodeFactoryCollection, M::INodeLookup>().FromInstance(
        collection_);
    container_.Bind<M::IManagerLookup>().FromInstance(managers_);
    container_.Bind<Velmora::Platform::GameLoop>().FromInstance(loop_);
    resolver_ = GeneratedResolver::Create(container_);
    // Plain bytes, without the LZ4 framing, through the same resolver chain.
    options_ = std::make_shared<MessagePackSerializerOptions>(
        CompositeResolver::Instance(), false,
        KessfoldMessagePackSerializationOption::KessfoldOptions()->Limits());
  }
  ~SmallGraph() override {
    // The destructor body runs before the members go, so the container is still alive while the
    // resolver is disposed.
    resolver_->Dispose();
    M::GlobalAttributesContainer::ResetInstance();
  }

  // Makes the stage's factory on first use and returns the same one afterwards.
  std::shared_ptr<M::NodeFactory> Factory(const std::string& stage) {
    if (!collection_->factories.ContainsKey(stage)) {
      collection_->factories.Add(stage, std::make_shared<M::NodeFactory>(context_, nullptr, nullptr));
    }
    return std::dynamic_pointer_cast<M::NodeFactory>(collection_->factories.At(stage));
  }

  template <class Node>
  std::shared_ptr<Node> AddNode(const std::string& stage, const std::string& id) {
    auto node = std::make_shared<Node>(context_);
    node->SetNodeID(id);
    node->SetStageID(stage);
    Factory(stage)->nodes.Add(id, node);
    return node;
  }

  template <class T>
  std::vector<uint8_t> Write(const T& value) {
    return GameSave::Serialize(value, *options_);
  }
  template <class T>
  T Read(const std::vector<uint8_t>& bytes) {
    return GameSave::Deserialize<T>(bytes, *options_);
  }

  std::shared_ptr<Velmora::Platform::GameLoop> loop_ = std::make_shared<Velmora::Platform::GameLoop>();
  std::shared_ptr<M::NodeContext> context_ = std::make_shared<M::NodeContext>();
  std::shared_ptr<M::NodeFactoryCollection> collection_ =
      std::make_shared<M::NodeFactoryCollection>(M::BaseNodeFactoryCollection::ResolveFactory{}, nullptr);
  std::shared_ptr<Managers> managers_ = std::make_shared<Managers>();
  Velmora::Platform::DiContainer container_;
  std::shared_ptr<GeneratedResolver> resolver_;
  std::shared_ptr<MessagePackSerializerOptions> options_;
};

}  // namespace Velmora::GameSave::Testing
