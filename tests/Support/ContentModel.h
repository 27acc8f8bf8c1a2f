#pragma once
// The shipped content set loaded once per suite, and every stage's node factory built the way
// the process-wide container builds it at start.
#include <gtest/gtest.h>

#include <memory>

#include "Economy/Data/DataManager.h"
#include "Simulation/Factory/NodeFactoryCollection.h"

namespace Velmora::Testing {

class ContentModelTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    data_ = std::make_shared<Mintwell::DataManager>(std::make_shared<Platform::AssetStore>(VELMORA_DATA_DIR));
    data_->Initialize();
  }
  static void TearDownTestSuite() { data_.reset(); }

  void SetUp() override {
    context_ = std::make_shared<Mintwell::NodeContext>();
    collection_ = std::make_shared<Mintwell::NodeFactoryCollection>(
        [this](std::type_index) { return std::make_shared<Mintwell::NodeFactory>(context_, data_, nullptr); },
        data_);
    context_->nodeFactoryCollection = collection_;
    collection_->Initialize();
  }

  static inline std::shared_ptr<Mintwell::DataManager> data_;
  std::shared_ptr<Mintwell::NodeContext> context_;
  std::shared_ptr<Mintwell::NodeFactoryCollection> collection_;
};

}  // namespace Velmora::Testing
