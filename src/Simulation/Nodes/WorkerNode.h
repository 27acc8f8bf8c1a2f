#pragma once
// The moving part of a stage: walks from its rest point to the input it serves, loads, walks
// back past the rest point to its output, unloads and starts over. Positions are in link-weight
// units (0 the rest point, positive toward the input, negative toward the output).
#include <cstdint>
#include <optional>

#include "Platform/Reactive/ReactiveProperty.h"
#include "Simulation/Nodes/BaseNode.h"
#include "Simulation/Nodes/NodeKindFactory.h"

namespace Velmora::Mintwell {

enum class WorkerState : int32_t { MovingToInput = 0, Receiving = 1, MovingToOutput = 2, Sending = 3 };

// Where a worker is in its cycle: what a save keeps and RestoreProgress puts back.
struct WorkerProgress {
  WorkerState state = WorkerState::MovingToInput;
  int32_t index = 0;  // the input being served
  float distanceTraveled = 0;
  int64_t loadingElapsed = 0;
  int64_t loadingDuration = 0;
  Velmora::Platform::BigInteger targetAmount;
};

class WorkerNode : public BaseNode {
 public:
  WorkerNode();
  explicit WorkerNode(NodeContextPtr container);

  void SetAttributes(AttributeSetPtr attributes) override;
  void Reset() override;
  NodeLinkPtr GetInputLink() override;
  NodeLinkPtr GetOutputLink() override;
  void Step(int64_t ms) override;
  // What the worker moves over the duration with a full load on every trip (0 without a
  // manager or without links); the conversion rate is applied by the caller.
  std::unique_ptr<IResource> EstimateFlow(int64_t durationMs) override;

  void ChangeState(WorkerState state);
  void UpdateProgress();
  void DoMovingToInput(int64_t ms);
  void DoReceiving(int64_t ms);
  void DoMovingToOutput(int64_t ms);
  void DoSending(int64_t ms);

  WorkerState State() const { return state_; }
  Velmora::Platform::ReadOnlyReactiveProperty<WorkerState> CurrentState();
  // LoadingElapsed / LoadingDuration; NaN while the phase lasts 0 ms.
  float Progress() const { return progress_; }
  Velmora::Platform::ReadOnlyReactiveProperty<float> LoadingProgress();
  // Position of the input being served in the input list.
  int32_t Index() const { return index_; }

  float DistanceTraveled() const { return distanceTraveled_; }
  int64_t LoadingElapsed() const { return loadingElapsed_; }
  int64_t LoadingDuration() const { return loadingDuration_; }
  const Velmora::Platform::BigInteger& TargetAmount() const { return targetAmount_; }
  WorkerProgress SavedProgress() const;
  // Puts a saved cycle back as it was, publishing the state and the loading progress.
  void RestoreProgress(const WorkerProgress& progress);

  // A locked worker lies beyond its line's worker count and takes no part; the production
  // floors and the warehouse count their workers, the other kinds ignore the flag.
  bool Locked() const { return locked_; }
  void SetLocked(bool locked) { locked_ = locked; }

  class Factory : public WorkerKindFactory<WorkerNode> {
   public:
    using WorkerKindFactory::WorkerKindFactory;
  };

 protected:
  const Velmora::Platform::BigInteger& Capacity() const;
  const Velmora::Platform::BigInteger& LoadingSpeed() const;
  const Velmora::Platform::BigInteger& MovementSpeed() const;
  const Velmora::Platform::BigInteger& UnloadingSpeed() const;

  // Shared by the worker kinds that draw themselves from these figures.
  float InputDistanceOf() const;
  float OutputDistanceOf() const;
  int64_t MovingTimeEstimateOf() const;
  // amount x S x S / speed / S as milliseconds; 0 when the speed is 0.
  int64_t TransferTimeEstimateOf(const Velmora::Platform::BigInteger& amount,
                                 const Velmora::Platform::BigInteger& speed) const;

  // The kinds' manager rule: move the manager here and work exactly while there is one.
  void AssignManagerAndActivate(const ManagerPtr& manager);
  // The kinds' step: a worker without a manager rests after the cycle it was tapped for.
  void StepAndRestWithoutManager(int64_t ms);

 private:
  bool AdvanceLoading(int64_t ms);
  void SetStateValue(WorkerState state);
  float WalkPerMs() const;

  int32_t index_ = 0;
  WorkerState state_ = WorkerState::MovingToInput;
  float distanceTraveled_ = 0;
  int64_t loadingElapsed_ = 0;
  int64_t loadingDuration_ = 0;
  Velmora::Platform::BigInteger targetAmount_;
  bool locked_ = true;
  std::optional<Velmora::Platform::ReactiveProperty<WorkerState>> stateProperty_;
  float progress_ = 0;
  std::optional<Velmora::Platform::ReactiveProperty<float>> progressProperty_;
  // The records of the four worker attributes, so a step looks nothing up by name. A set
  // given through SetAttributes refreshes them; replace records only by replacing the set.
  AttributeDataPtr capacity_;
  AttributeDataPtr loadingSpeed_;
  AttributeDataPtr movementSpeed_;
  AttributeDataPtr unloadingSpeed_;
  // Reused between phases, so a phase change allocates nothing once they have grown.
  Velmora::Platform::BigInteger scratch_;
  VLResource request_;
  VLResource transfer_;
  // The upstream node last served and its kind, cast once while it stays the same object.
  std::weak_ptr<INode> served_;
  const INode* servedRaw_ = nullptr;
  const BaseNode* servedBase_ = nullptr;
  bool servedIsSource_ = false;
};

}  // namespace Velmora::Mintwell
