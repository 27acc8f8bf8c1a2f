/*
 * Holds scaled multipliers for single stages and for the whole game, and applies ability effects
 * to them. Both container kinds build their starting set with MakeSet and pass their calls to the
 * same three free functions, so applying, removing and scaling behave alike. The controller
 * creates the per-stage containers in Initialize, which needs the design data loaded first. The
 * game-wide container is reached through one process-wide slot that Create fills and ResetInstance
 * empties.
 */
#include "Simulation/Stage/StageContainer.h"

#include "Platform/Core/Exceptions.h"
#include "Platform/Util/LogUtil.h"
#include "Simulation/Attributes/AttributeData.h"
#include "Simulation/Attributes/AttributeKeys.h"
#include "Simulation/Attributes/AttributeSet.h"
#include "Simulation/Numbers/AttributeScale.h"
#include "Simulation/Numbers/NumberUtil.h"
#include "Simulation/Stage/GlobalAttributesContainer.h"
#include "Simulation/Stage/StageContainerController.h"

namespace Velmora::Mintwell {

using Velmora::Platform::BigInteger;

namespace {

AttributeSetPtr MakeSet(std::initializer_list<std::pair<const char*, int64_t>> attributes) {
  AttributeSet::Dictionary records;
  for (const auto& [key, value] : attributes) records.Add(key, std::make_shared<AttributeData>(value, value));
  return std::make_shared<AttributeSet>(std::move(records));
}

// The process-wide instance: kept alive once registered.
std::shared_ptr<GlobalAttributesContainer>& Registered() {
  // Built on the first call, so it does not depend on static initialization order; returned by
  // reference so that callers can fill or empty the slot.
  static std::shared_ptr<GlobalAttributesContainer> instance;
  return instance;
}

}  // namespace

void ApplyEffectsTo(IAttributeSet& attributes, const AttributeEffects& effects) {
  for (const auto& effect : effects) attributes.ApplyEffect(effect);
}

// Runs in the same order as applying, not in reverse.
void RemoveEffectsFrom(IAttributeSet& attributes, const AttributeEffects& effects) {
  for (const auto& effect : effects) attributes.RemoveEffect(effect);
}

// A current value equal to the scale of 10^10 leaves the amount as it is; 15,000,000,000 turns 200
// into 300.
BigInteger MultiplyByAttribute(const IAttributeSet& attributes, const BigInteger& amount,
                               const std::string& key) {
  return AttributeScale::ScaleBy(amount, attributes.Item(key)->CurrentValue());
}

StageContainer::StageContainer()
    : attributes_(MakeSet({{AttributeKeys::PRESTIGE_COST_MULTIPLIER, NumberUtil::SCALE}})) {}

void StageContainer::ApplyEffects(const AttributeEffects& effects) { ApplyEffectsTo(*attributes_, effects); }
void StageContainer::RemoveEffects(const AttributeEffects& effects) {
  RemoveEffectsFrom(*attributes_, effects);
}

BigInteger StageContainer::MultiplyByMultiplier(const BigInteger& amount, const std::string& key) const {
  return MultiplyByAttribute(*attributes_, amount, key);
}

// Entries that start at SCALE are neutral factors. AD_BOOST_MAX_DURATION_KEY starts at a plain
// number instead, so scaling an amount by it would not be neutral.
GlobalAttributesContainer::GlobalAttributesContainer()
    : attributes_(MakeSet({{AD_BOOST_MULTIPLIER_KEY, NumberUtil::SCALE},
                           {AD_BOOST_DURATION_MULTIPLIER_KEY, NumberUtil::SCALE},
                           {AD_BOOST_MAX_DURATION_KEY, 108'000'000},
                           {IDLE_CASH_MULTIPLIER_KEY, NumberUtil::SCALE},
                           {IDLE_CASH_AD_BOOST_MULTIPLIER_KEY, NumberUtil::SCALE},
                           {MANAGER_HIRE_COST_MULTIPLIER_KEY, NumberUtil::SCALE}})) {}

std::shared_ptr<GlobalAttributesContainer> GlobalAttributesContainer::Create() {
  // make_shared cannot reach the private constructor, hence the plain new.
  std::shared_ptr<GlobalAttributesContainer> made(new GlobalAttributesContainer());
  // A second container is still returned but not registered: effects applied to it do not show in
  // instance().
  if (Registered()) {
    Velmora::Platform::LogUtil::LogError(
        "Error!!! GlobalAttributesContainer already exist!!! Creating multiple GlobalAttributesContainer!!!");
  } else {
    Registered() = made;
  }
  return made;
}

std::shared_ptr<GlobalAttributesContainer> GlobalAttributesContainer::instance() {
  if (Registered()) return Registered();
  return Create();
}

// Holders of the old container keep it; the next Create or instance() registers a new one with the
// starting values.
void GlobalAttributesContainer::ResetInstance() { Registered().reset(); }

void GlobalAttributesContainer::ApplyEffects(const AttributeEffects& effects) {
  ApplyEffectsTo(*attributes_, effects);
}
void GlobalAttributesContainer::RemoveEffects(const AttributeEffects& effects) {
  RemoveEffectsFrom(*attributes_, effects);
}

BigInteger GlobalAttributesContainer::MultiplyByMultiplier(const BigInteger& amount,
                                                           const std::string& key) const {
  return MultiplyByAttribute(*attributes_, amount, key);
}

StageContainerController::StageContainerController(std::shared_ptr<IDesignData> dataManager,
                                                   MakeContainer makeContainer)
    : dataManager_(std::move(dataManager)), makeContainer_(std::move(makeContainer)) {
  // Tests the member because the parameter has been moved from.
  if (!makeContainer_) makeContainer_ = [] { return std::make_shared<StageContainer>(); };
}

void StageContainerController::Initialize() {
  const auto designStages = dataManager_->StageData();
  if (!designStages)
    throw Velmora::Platform::InvalidOperationException("The design data are not loaded: no stages to hold");
  for (const auto& [id, stage] : *designStages) {
    // Makes Initialize repeatable and keeps the prestige level of a stage restored from a save.
    if (stages.ContainsKey(id)) continue;
    auto container = makeContainer_();
    container->stageData.id = id;
    stages.Add(id, std::move(container));
  }
}

// value is left untouched when the key is missing, so callers should test the result, not the
// pointer.
bool StageContainerController::TryGetValue(const std::string& key,
                                           std::shared_ptr<StageContainer>& value) const {
  const auto* found = stages.TryGetValue(key);
  if (found) value = *found;
  return found != nullptr;
}

}  // namespace Velmora::Mintwell
