#pragma once
// A production worker shown as a group of product models travelling through its floor's
// machine in step with the worker: they enter, are placed, crushed, finished and collected.
// ProductAnimator follows the worker's state and moving progress; ProductGroupAnimator and
// ProductModelGroupAnimator follow its total progress along the floor's key points.
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "FactoryScene/Animators/DecoAnimator.h"
#include "FactoryScene/Products/ProductModelContent.h"
#include "Simulation/Nodes/WorkerNode.h"

namespace Velmora::Mintwell {
class ProductionWorkerNode;
}

namespace Velmora::Platform {
class Transform;
}

namespace Velmora::Grillhaus {

class AnimatorCloner;

struct ProductModelGroupSettings {
  float rowInterval = 0.3f;  // distance between rows
  int numOfRow = 3;          // product models per group
  float moveWeight = 6.0f;
  float processWeight = 6.0f;
};

// What the product animators drive on their floor's machine (the production line model).
class IProductionLineAnimations {
 public:
  virtual ~IProductionLineAnimations() = default;
  virtual void PlayReceivingAnimation(bool on) = 0;
  virtual void PlaySendingAnimation(bool on) = 0;
  virtual void HandleOnEventTrigger(const std::string& value) = 0;
  virtual DecoAnimator* GetEnteringAnimator() const = 0;
  virtual DecoAnimator* GetPlacingAnimator() const = 0;
  virtual DecoAnimator* GetCrushingAnimator() const = 0;
  // The packing conveyor that sends packed products off the floor.
  virtual AnimatorCloner* GetPackingCloner() const = 0;
};

class ProductAnimator : public DecoAnimator {
 public:
  // The floor's machine; set by the production view.
  IProductionLineAnimations* ProductionLine = nullptr;
  // Where the models come from.
  std::shared_ptr<ProductModelContent::Factory> productModelFactory;
  // Holds the models; this object's own transform when none is set.
  Platform::Transform* animationContent = nullptr;

  // Binds the worker, keeps exactly numOfRow models (made or destroyed as needed) and lays
  // out the path through the key points of the floor.
  virtual void Setup(std::shared_ptr<Mintwell::ProductionWorkerNode> workerNode,
                     const ProductModelGroupSettings& data, const std::vector<glm::vec3>& keyPoints);
  virtual void SetupPoints(const std::vector<glm::vec3>& keyPoints);
  using DecoAnimator::Setup;

  const std::vector<ProductModelContent*>& Products() const { return products_; }
  const ProductModelGroupSettings& Data() const { return data_; }
  const std::vector<glm::vec3>& Path1() const { return path1_; }
  const std::vector<float>& Normalized1() const { return normalized1_; }
  const std::vector<glm::vec3>& Path2() const { return path2_; }
  const std::vector<float>& Normalized2() const { return normalized2_; }

  // The segment of a progress among segments of the given fractions, and the progress within
  // it; past every segment, the last one. A NaN sub-progress is 0.
  static std::pair<int, float> FindCurrentPoint(const std::vector<float>& normalized, float progress);
  // Each segment's length over the distance from the first point to the last.
  static std::vector<float> Normalize(const std::vector<glm::vec3>& path);

 protected:
  void InterpValue(float progress) override;
  void ForEachRef(const Platform::RefVisitor& visit) override;
  void OnDestroy() override;

  Platform::Transform& Content();
  // Row `row` shows `step`, when that row exists.
  void SetRow(int row, int step);
  void SetRowActive(int row);
  // World position of the group, skipped when it is NaN.
  void PlaceGroup(const glm::vec3& position);
  void ShowContentOnMoving(Mintwell::WorkerState state, float moving, const std::vector<float>& normalized);

  // A copy has the settings, no models and no worker.
  ProductModelGroupSettings data_;
  Platform::NotCopied<std::shared_ptr<Mintwell::ProductionWorkerNode>> productionWorkerNode_;
  Platform::NotCopied<std::vector<ProductModelContent*>> products_;
  // Keeps the models made by the factory alive with this animator.
  Platform::NotCopied<std::vector<std::shared_ptr<ProductModelContent>>> owned_;

 private:
  void SetupModels();

  Platform::NotCopied<std::vector<glm::vec3>> path1_;
  Platform::NotCopied<std::vector<float>> normalized1_;
  Platform::NotCopied<std::vector<glm::vec3>> path2_;
  Platform::NotCopied<std::vector<float>> normalized2_;
  Platform::NotCopied<int, -1> lastState_;
  Platform::NotCopied<float, -1> lastProgress_;
};

class ProductGroupAnimator : public ProductAnimator {
 public:
  void SetupPoints(const std::vector<glm::vec3>& keyPoints) override;
  const std::vector<glm::vec3>& KeyPoints() const { return keyPoints_; }
  const std::vector<float>& Normalized() const { return normalized_; }

 protected:
  void InterpValue(float progress) override;

  std::vector<glm::vec3> keyPoints_;
  std::vector<float> normalized_;

 private:
  float lastProgress_ = -1.0f;
};

class ProductModelGroupAnimator : public ProductGroupAnimator {
 public:
  void SetupPoints(const std::vector<glm::vec3>& keyPoints) override;
  // The phase shown: even phases move, odd ones process (placing, crushing, finishing, collecting).
  int State() const { return state_; }
  const std::vector<float>& PhaseWeights() const { return weights_; }
  float TotalDistance() const { return totalDistance_; }

 protected:
  void InterpValue(float progress) override;

 private:
  std::vector<float> weights_;
  float totalDistance_ = 0.0f;
  int state_ = 0;
  int lastEndSFXidx_ = -1;
};

// Its start and per-frame steps are empty: a marker of a floor's production object.
class ProductionLine : public Platform::Component {};

}  // namespace Velmora::Grillhaus
