#pragma once
// The summary of what raises the income of the stage on screen: the boosts of the registry
// as rows that read as a sum, the ad boost multiplying the sum, and the time until the first
// timed part runs out. Read-only over the boost registry and the ad boost; rebuilt every tick.
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "Platform/DI/Lifecycle.h"
#include "Platform/Reactive/ReactiveProperty.h"

namespace Velmora::Mintwell {

class AdBoostController;
class BoostController;
class ICurrentStageProvider;

class BoostOverview : public Velmora::Platform::ITickable {
 public:
  // The sign shown in front of a row.
  enum class Operator : int32_t { None = 0, Addition = 1, Multiplication = 2, Equality = 3 };

  struct BoostTuple {
    Operator op = Operator::None;
    std::string boostId;
    float multiplier = 0;
    int64_t remaining = 0;  // ms; -1 for a permanent boost, 0 for a total row

    using Tuple = std::tuple<Operator, std::string, float, int64_t>;
    BoostTuple() = default;
    BoostTuple(Operator op, std::string boostId, float multiplier, int64_t remaining)
        : op(op), boostId(std::move(boostId)), multiplier(multiplier), remaining(remaining) {}
    BoostTuple(const Tuple& t)  // NOLINT: converts like the tuple
        : BoostTuple(std::get<0>(t), std::get<1>(t), std::get<2>(t), std::get<3>(t)) {}
    operator Tuple() const { return {op, boostId, multiplier, remaining}; }  // NOLINT
    friend bool operator==(const BoostTuple&, const BoostTuple&) = default;
  };

  struct IncomeTuple {
    float multiplier = 0;
    int64_t remaining = 0;  // ms until the first timed part ends; 0 = none

    using Tuple = std::tuple<float, int64_t>;
    IncomeTuple() = default;
    IncomeTuple(float multiplier, int64_t remaining) : multiplier(multiplier), remaining(remaining) {}
    IncomeTuple(const Tuple& t) : IncomeTuple(std::get<0>(t), std::get<1>(t)) {}  // NOLINT
    operator Tuple() const { return {multiplier, remaining}; }                    // NOLINT
    friend bool operator==(const IncomeTuple&, const IncomeTuple&) = default;
  };

  struct OverviewTuple {
    IncomeTuple income;
    IncomeTuple idleIncome;
    IncomeTuple adBoost;
    std::vector<BoostTuple> boostList;
    std::vector<BoostTuple> idleBoostList;

    using Tuple =
        std::tuple<IncomeTuple, IncomeTuple, IncomeTuple, std::vector<BoostTuple>, std::vector<BoostTuple>>;
    OverviewTuple() = default;
    OverviewTuple(IncomeTuple income, IncomeTuple idleIncome, IncomeTuple adBoost,
                  std::vector<BoostTuple> boostList, std::vector<BoostTuple> idleBoostList)
        : income(income),
          idleIncome(idleIncome),
          adBoost(adBoost),
          boostList(std::move(boostList)),
          idleBoostList(std::move(idleBoostList)) {}
    OverviewTuple(const Tuple& t)  // NOLINT: converts like the tuple
        : OverviewTuple(std::get<0>(t), std::get<1>(t), std::get<2>(t), std::get<3>(t), std::get<4>(t)) {}
    operator Tuple() const { return {income, idleIncome, adBoost, boostList, idleBoostList}; }  // NOLINT
    friend bool operator==(const OverviewTuple&, const OverviewTuple&) = default;
  };

  BoostOverview(std::shared_ptr<const AdBoostController> adBoostController,
                std::shared_ptr<const BoostController> boostController,
                std::shared_ptr<const ICurrentStageProvider> playerSaveDataManager);

  // A new summary on every tick.
  Velmora::Platform::ReadOnlyReactiveProperty<OverviewTuple> Overview() const {
    return overview_.AsReadOnly();
  }
  void Tick() override;

 private:
  std::shared_ptr<const AdBoostController> adBoostController_;
  std::shared_ptr<const BoostController> boostController_;
  std::shared_ptr<const ICurrentStageProvider> playerSaveDataManager_;
  Velmora::Platform::ReactiveProperty<OverviewTuple> overview_;
};

}  // namespace Velmora::Mintwell
