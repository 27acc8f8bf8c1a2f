/*
 * Moves a group of product rows along a production line and changes each row's look on the way.
 * Setup makes one model per row and turns the key points into segments; InterpValue then finds the
 * current segment, places the group, sets the rows and drives the line's animators.
 * ProductAnimator follows the worker node's state and moving progress, while the other two
 * animators work from the progress value alone. Setup has to come first, since the rows, the paths
 * and the remembered state all start there.
 */
#include "FactoryScene/Products/ProductAnimator.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "FactoryScene/Animators/AnimatorCloner.h"
#include "Platform/Scene/CloneMap.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Simulation/Nodes/ProductionWorkerNode.h"

namespace Velmora::Grillhaus {

namespace {

bool HasNaN(const glm::vec3& v) { return std::isnan(v.x) || std::isnan(v.y) || std::isnan(v.z); }

// Callers hand over whatever the line returns; a missing or destroyed animator is skipped.
void Drive(DecoAnimator* animator, float t) {
  if (animator != nullptr && !animator->IsDestroyed()) animator->Interp(t);
}

}  // namespace

void ProductAnimator::ForEachRef(const Platform::RefVisitor& visit) { visit(animationContent); }

void ProductAnimator::OnDestroy() {
  // products_ holds bare pointers to models that owned_ keeps, so both lists are emptied together.
  products_.clear();
  owned_.clear();
}

Platform::Transform& ProductAnimator::Content() {
  return animationContent != nullptr ? *animationContent : GetTransform();
}

// Walks the fractions until their running sum passes the progress. For 0.2, 0.3, 0.5 and a
// progress of 0.35 it returns segment 1 and (0.35 - 0.2) / 0.3 = 0.5. The comparison is strict, so
// a progress of exactly 0.2 already belongs to segment 1, and segments of no length are passed
// over. When all points of a path coincide the fractions are NaN, and the sub-progress becomes 0.
std::pair<int, float> ProductAnimator::FindCurrentPoint(const std::vector<float>& normalized,
                                                        float progress) {
  if (normalized.empty()) return {0, 0.0f};
  float before = 0.0f;
  for (std::size_t i = 0; i < normalized.size(); ++i) {
    if (before + normalized[i] > progress) {
      const float sub = (progress - before) / normalized[i];
      return {static_cast<int>(i), std::isnan(sub) ? 0.0f : sub};
    }
    before += normalized[i];
  }
  const float sub = (progress - before) / normalized.back();
  return {static_cast<int>(normalized.size()) - 1, std::isnan(sub) ? 0.0f : sub};
}

// Lengths are divided by the straight distance between the two ends, not by the length walked. The
// fractions sum to 1 for points running straight ahead, and to more when the path bends or turns
// back: x at 0, 3, 2, 4 gives 0.75, 0.25 and 0.5.
std::vector<float> ProductAnimator::Normalize(const std::vector<glm::vec3>& path) {
  std::vector<float> fractions;
  if (path.size() < 2) return fractions;
  const float total = glm::length(path.back() - path.front());
  for (std::size_t j = 0; j + 1 < path.size(); ++j)
    fractions.push_back(glm::length(path[j + 1] - path[j]) / total);
  return fractions;
}

void ProductAnimator::Setup(std::shared_ptr<Mintwell::ProductionWorkerNode> workerNode,
                            const ProductModelGroupSettings& data, const std::vector<glm::vec3>& keyPoints) {
  productionWorkerNode_ = std::move(workerNode);
  // Stored before the steps below, which read the row count and interval from it.
  data_ = data;
  if (!keyPoints.empty()) GetTransform().SetLocalPosition(keyPoints.front());
  Content().SetLocalPosition(glm::vec3(0.0f));
  const auto rows = static_cast<std::size_t>(std::max(0, data_.numOfRow));
  // Without a factory no models are added, so there can be fewer products than numOfRow; SetRow
  // ignores the rows that do not exist.
  while (products_.size() < rows && productModelFactory) {
    auto model = productModelFactory->Create();
    model->GameObject().SetParent(&Content().GameObject(), false);
    products_.push_back(model.get());
    owned_.push_back(std::move(model));
  }
  while (products_.size() > rows) {
    ProductModelContent* last = products_.back();
    products_.pop_back();
    if (!owned_.empty() && owned_.back().get() == last) owned_.pop_back();
    if (!last->IsDestroyed()) last->GameObject().Destroy();
  }
  SetupModels();
  SetupPoints(keyPoints);
  // These mark that nothing has been seen yet, so the next InterpValue is not skipped as a repeat,
  // even at progress 0.
  lastState_ = -1;
  lastProgress_ = -1.0f;
}

void ProductAnimator::SetupModels() {
  for (std::size_t i = 0; i < products_.size(); ++i) {
    ProductModelContent* product = products_[i];
    product->GetTransform().SetLocalPosition({data_.rowInterval * static_cast<float>(i), 0.0f, 0.0f});
    product->SetupModels();
    product->GameObject().SetActive(true);
    product->ShowNothing();
  }
}

void ProductAnimator::SetupPoints(const std::vector<glm::vec3>& keyPoints) {
  // Both paths need three key points; with fewer they stay empty and InterpValue leaves the group
  // where it stands.
  if (keyPoints.size() < 3) {
    path1_.clear();
    path2_.clear();
    normalized1_.clear();
    normalized2_.clear();
    return;
  }
  // The length of all rows side by side. With 4 rows 0.5 apart it is 2, and key points at x = 0
  // and -10 make the first path 2, 0, -2, -10, -12: four segments of 2, 2, 8 and 2 over a distance
  // of 14.
  const glm::vec3 w(static_cast<float>(data_.numOfRow) * data_.rowInterval, 0.0f, 0.0f);
  const glm::vec3 &k0 = keyPoints[0], &k1 = keyPoints[1], &k2 = keyPoints[2];
  path1_ = {k0 + w, k0, k0 - w, k1, k1 - w};
  normalized1_ = Normalize(path1_);
  path2_ = {k1, k1 - w, k2, k2 - w};
  normalized2_ = Normalize(path2_);
}

void ProductAnimator::SetRow(int row, int step) {
  if (row < 0 || row >= static_cast<int>(products_.size())) return;
  products_[static_cast<std::size_t>(row)]->Process(step);
}

void ProductAnimator::SetRowActive(int row) {
  if (row < 0 || row >= static_cast<int>(products_.size())) return;
  Platform::SceneObject& object = products_[static_cast<std::size_t>(row)]->GameObject();
  if (!object.ActiveSelf()) object.SetActive(true);
}

void ProductAnimator::PlaceGroup(const glm::vec3& position) {
  // A position with NaN in it is dropped, and the group keeps its last place.
  if (!HasNaN(position)) GetTransform().SetPosition(position);
}

void ProductAnimator::ShowContentOnMoving(Mintwell::WorkerState state, float moving,
                                          const std::vector<float>& normalized) {
  const auto [segment, sub] = FindCurrentPoint(normalized, moving);
  // The segment's progress sweeps over the rows: 4 rows at 0.6 give row 2. Each call sets that one
  // row, so the others keep the look they had.
  const int row = static_cast<int>(std::floor(sub * static_cast<float>(data_.numOfRow)));
  if (state == Mintwell::WorkerState::MovingToInput) {
    if (segment == 0) {
      Drive(ProductionLine != nullptr ? ProductionLine->GetEnteringAnimator() : nullptr, sub);
      SetRow(row, ProductModelContent::NothingStep);
    } else if (segment == 1) {
      Drive(ProductionLine != nullptr ? ProductionLine->GetPlacingAnimator() : nullptr, sub);
      SetRow(row, ProductModelContent::RawStep);
    } else if (segment == 2) {
      SetRow(row, ProductModelContent::RawStep);
    } else {
      SetRow(row, ProductModelContent::NothingStep);
    }
  } else {
    SetRow(row, segment < 2 ? ProductModelContent::FinishedStep : ProductModelContent::NothingStep);
  }
}

void ProductAnimator::InterpValue(float progress) {
  // The progress only tells whether anything changed; the movement itself is read from the worker
  // node.
  if (progress == lastProgress_ || !productionWorkerNode_) return;
  const Mintwell::WorkerState state = productionWorkerNode_->State();
  // The line's animations are switched on the first call in a state, not on each step: receiving
  // and sending start on entry, and the moving state that follows each one stops it.
  const bool entered = lastState_ != static_cast<int>(state);
  switch (state) {
    case Mintwell::WorkerState::MovingToInput: {
      if (entered && ProductionLine != nullptr) ProductionLine->PlaySendingAnimation(false);
      const float moving = productionWorkerNode_->MovingProgress();
      ShowContentOnMoving(state, moving, normalized1_);
      // The group slides evenly between the path's two ends; the segments decide only what the
      // rows show.
      if (!path1_.empty()) PlaceGroup(path1_.front() + (path1_.back() - path1_.front()) * moving);
      break;
    }
    case Mintwell::WorkerState::Receiving:
      if (entered && ProductionLine != nullptr) ProductionLine->PlayReceivingAnimation(true);
      break;
    case Mintwell::WorkerState::MovingToOutput: {
      if (entered && ProductionLine != nullptr) ProductionLine->PlayReceivingAnimation(false);
      const float moving = productionWorkerNode_->MovingProgress();
      ShowContentOnMoving(state, moving, normalized2_);
      if (!path2_.empty()) PlaceGroup(path2_.front() + (path2_.back() - path2_.front()) * moving);
      break;
    }
    case Mintwell::WorkerState::Sending:
      if (entered && ProductionLine != nullptr) {
        ProductionLine->PlaySendingAnimation(true);
        if (AnimatorCloner* cloner = ProductionLine->GetPackingCloner())
          cloner->SetTime(static_cast<float>(productionWorkerNode_->UnloadingTimeEstimate()) / 1000.0f);
      }
      break;
  }
  lastState_ = static_cast<int>(state);
  lastProgress_ = progress;
}

void ProductGroupAnimator::SetupPoints(const std::vector<glm::vec3>& keyPoints) {
  keyPoints_.clear();
  normalized_.clear();
  if (keyPoints.size() < 5) return;
  const glm::vec3 w(static_cast<float>(data_.numOfRow) * data_.rowInterval, 0.0f, 0.0f);
  const auto& k = keyPoints;
  // Nine points make eight segments, numbered 0 to 7 like the cases in InterpValue, so a change
  // here needs the same change there.
  keyPoints_ = {k[0], k[1], k[1] - w, k[2], k[2] - w, k[3], k[3] - w, k[4] + w / 2.0f, k[4] - w / 2.0f};
  normalized_ = Normalize(keyPoints_);
}

void ProductGroupAnimator::InterpValue(float progress) {
  if (progress == lastProgress_ || normalized_.empty()) return;
  auto [segment, sub] = FindCurrentPoint(normalized_, progress);
  float total = 0.0f;
  for (float n : normalized_) total += n;
  if (progress >= total) {
    // Past every segment: the first one, its sub-progress still measured from the whole.
    segment = 0;
    sub = (progress - total) / normalized_.front();
    if (std::isnan(sub)) sub = 0.0f;
  }
  PlaceGroup(keyPoints_.front() + (keyPoints_.back() - keyPoints_.front()) * progress);
  const float rows = static_cast<float>(data_.numOfRow);
  const int row = static_cast<int>(std::floor(sub * rows));
  // The progress within the current row's share: 4 rows at 0.6 make 2.4, so row 2 with e at 0.4.
  const float e = sub * rows - static_cast<float>(row);
  int step = 0;
  switch (segment) {
    case 0:
      Drive(ProductionLine != nullptr ? ProductionLine->GetEnteringAnimator() : nullptr, sub);
      step = 3;
      break;
    case 1:
      Drive(ProductionLine != nullptr ? ProductionLine->GetPlacingAnimator() : nullptr, sub);
      step = 0;
      break;
    case 2:
      step = 0;
      break;
    case 3:
      // Driven by e and not by sub, so this animator runs through once for each row, where the
      // entering and placing ones run once for the segment.
      Drive(ProductionLine != nullptr ? ProductionLine->GetCrushingAnimator() : nullptr, e);
      step = e > 0.5f ? 1 : 0;
      break;
    case 4:
      step = 1;
      break;
    case 5:
    case 6:
      step = 2;
      break;
    case 7:
      step = e > 0.9f ? 3 : 2;
      break;
    default:
      step = 0;
      break;
  }
  SetRow(row, step);
  lastProgress_ = progress;
}

void ProductModelGroupAnimator::SetupPoints(const std::vector<glm::vec3>& keyPoints) {
  keyPoints_.clear();
  weights_.clear();
  if (keyPoints.size() < 5) return;
  keyPoints_.assign(keyPoints.begin(), keyPoints.begin() + 5);
  const float r = static_cast<float>(data_.numOfRow) * data_.rowInterval;
  // Each leg after the first counts one row length less, because processing slides the content
  // that far. Rows 2 long and points 10 apart on a line give 40 - 6 = 34, made up of 10, 8, 8 and
  // 8.
  totalDistance_ = glm::length(keyPoints_[4] - keyPoints_[0]) - 3.0f * r;
  const float sum = data_.moveWeight + data_.processWeight;
  // The four stops share the process part equally: weights of 3 for moving and 1 for processing
  // give 0.25 / 4 = 0.0625 each, and leave 0.75 to the moves by distance.
  const float process = data_.processWeight / sum * 0.25f;
  for (int j = 0; j < 4; ++j) {
    float d = glm::length(keyPoints_[j + 1] - keyPoints_[j]);
    if (j > 0) d -= r;
    weights_.push_back(data_.moveWeight / sum * d / totalDistance_);
    weights_.push_back(process);
  }
}

void ProductModelGroupAnimator::InterpValue(float progress) {
  if (progress >= 1.0f || weights_.empty()) return;
  int phase = -1;
  float before = 0.0f;
  for (std::size_t i = 0; i < weights_.size(); ++i) {
    if (before + weights_[i] > progress) {
      phase = static_cast<int>(i);
      break;
    }
    before += weights_[i];
  }
  float u = 0.0f;
  // No phase is found when the weights add up to no more than the progress, as rounding can cause
  // just below 1; the remainder then counts into phase 0.
  if (phase < 0) {
    phase = 0;
    u = (progress - before) / weights_[0];
  } else {
    u = (progress - before) / weights_[static_cast<std::size_t>(phase)];
  }
  if (std::isnan(u)) u = 0.0f;
  state_ = phase;

  const int rows = data_.numOfRow;
  const float r = static_cast<float>(rows) * data_.rowInterval;
  // Even phases move the group along leg j, and odd ones process the rows at the end of that leg.
  const int j = phase / 2;
  if (phase % 2 == 0) {
    if (j == 0 && u != 0.0f)
      Drive(ProductionLine != nullptr ? ProductionLine->GetEnteringAnimator() : nullptr, u);
    PlaceGroup(keyPoints_[j] + (keyPoints_[j + 1] - keyPoints_[j]) * u);
    // Processing has shifted the content towards -r, so the next leg starts there and eases it
    // back to 0: for a length of 2 it is at -2, then -1 halfway, then 0.
    const glm::vec3 content = glm::vec3(-r, 0.0f, 0.0f) * (1.0f - u);
    if (!std::isnan(content.x)) Content().SetLocalPosition(content);
    return;
  }
  const int row = static_cast<int>(std::floor(static_cast<float>(rows) * u));
  // Holds when rounding brings u to 1, and also when there are no rows.
  if (row >= rows) return;
  // Rows already passed are set again, so a large jump in progress leaves none behind in an old
  // step.
  for (int done = 0; done < row; ++done) {
    SetRowActive(done);
    SetRow(done, j);
  }
  if (j >= 2) {
    // The index of the last row reported keeps "End" to one call per row; the first two stops
    // reset it to -1 for the next round.
    if (j == 3 && lastEndSFXidx_ < row) {
      lastEndSFXidx_ = row;
      if (ProductionLine != nullptr) ProductionLine->HandleOnEventTrigger("End");
    }
    Content().SetLocalPosition(glm::vec3(-r, 0.0f, 0.0f) * u);
    SetRowActive(row);
    SetRow(row, j);
  } else {
    // At the first two stops the content jumps by one interval per row, where the later stops
    // slide it evenly.
    Content().SetLocalPosition({-data_.rowInterval * static_cast<float>(row), 0.0f, 0.0f});
    // Runs from 0 to 2 over each row's share, and the row changes its step past 1, the halfway
    // mark: with 4 rows, u = 0.6 gives 0.8 for row 2, not yet changed, and 0.65 gives 1.2,
    // changed.
    const float a = 2.0f * static_cast<float>(rows) * u - 2.0f * static_cast<float>(row);
    if (a > 1.0f) {
      SetRowActive(row);
      SetRow(row, j);
    }
    if (j == 1)
      Drive(ProductionLine != nullptr ? ProductionLine->GetCrushingAnimator() : nullptr, a);
    else
      Drive(ProductionLine != nullptr ? ProductionLine->GetPlacingAnimator() : nullptr, u);
    lastEndSFXidx_ = -1;
  }
}

}  // namespace Velmora::Grillhaus
