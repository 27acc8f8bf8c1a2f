/*
 * Carries ad requests to the native mediation service and turns the messages coming back into
 * typed events. Construction registers the native listener; outgoing calls give their caller no
 * result, and the outcome comes later through messageDispatch, which picks an event by method
 * name. The helpers read the message's arguments by position, and do so only when that event has a
 * subscriber.
 */
#include "Services/Zephra/MediationServiceImpl.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "Platform/Core/Exceptions.h"
#include "Platform/Core/Log.h"
#include "Services/Zephra/MessageArgs.h"

namespace Velmora::Zephra {

using nlohmann::json;
using Platform::MediationErrorEventArgs;
using Platform::MediationEventArgs;
using Platform::NetErrorEventArgs;
using Platform::RewardItem;

namespace {

// No data stays distinct from empty data: none gives nullopt, which JsonObject passes on as null,
// while an empty map gives "{}".
std::optional<std::string> DataText(const MediationService::OptData& optData) {
  if (!optData) return std::nullopt;
  json object = json::object();
  for (const auto& [key, value] : *optData) object[key] = value;
  return object.dump();
}

// The data object of a message: absent unless the argument is there and is a JSON object.
MediationEventArgs::DataObject Data(const std::vector<std::string>& args, std::size_t index) {
  // Parse exceptions are turned off, so malformed text becomes a discarded value, fails is_object
  // and yields null like a missing argument.
  if (index >= args.size()) return nullptr;
  auto parsed = std::make_shared<json>(json::parse(args[index], nullptr, false));
  return parsed->is_object() ? MediationEventArgs::DataObject(std::move(parsed)) : nullptr;
}

// Failure layout: the placement first, numbers at positions 1 and 2, texts at 3 and 4. Fewer than
// five arguments throw; extra ones are ignored.
MediationErrorEventArgs Error(const std::vector<std::string>& args, const std::string& where) {
  return MediationErrorEventArgs(Arg(args, 0, where), ParseInt32(Arg(args, 1, where), where),
                                 ParseInt64(Arg(args, 2, where), where), Arg(args, 3, where),
                                 Arg(args, 4, where));
}

int32_t Quantity(const json& qty, const std::string& where) {
  const auto inRange = [&](double value) {
    // The range is checked on the double because casting one outside int32_t is undefined. Every
    // int32_t is exact as a double, so the detour changes no quantity that passes.
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
      throw Platform::OverflowException("A reward quantity of " + where + " is out of range");
    return static_cast<int32_t>(value);
  };
  if (qty.is_number_integer()) {
    // nlohmann counts unsigned values as integers too, so they are split off first: read as
    // int64_t, 18446744073709551615 would become -1 and pass the range check.
    if (qty.is_number_unsigned()) return inRange(static_cast<double>(qty.get<uint64_t>()));
    return inRange(static_cast<double>(qty.get<int64_t>()));
  }
  // Rounding comes before the range check: 2147483647.4 becomes 2147483647 and passes,
  // 2147483647.5 becomes 2147483648 and throws.
  if (qty.is_number_float()) return inRange(std::nearbyint(qty.get<double>()));  // halves to even
  if (qty.is_string()) return ParseInt32(qty.get<std::string>(), where);
  throw Platform::InvalidCastException("A reward quantity of " + where + " is not a number");
}

// Malformed text counts as not a list and throws; an empty list gives no rewards. Elements that
// are not objects are skipped, yet one object without a type or quantity rejects the whole
// message.
std::vector<RewardItem> Rewards(const std::string& text, const std::string& where) {
  const json list = json::parse(text, nullptr, false);
  if (!list.is_array()) throw Platform::FormatException("The rewards of " + where + " are not a list");
  std::vector<RewardItem> rewards;
  for (const json& element : list) {
    if (!element.is_object()) continue;
    const auto type = element.find("type");
    const auto qty = element.find("qty");
    if (type == element.end() || qty == element.end())
      throw Platform::KeyNotFoundException("A reward of " + where + " lacks its type or quantity");
    if (!type->is_string())
      throw Platform::InvalidCastException("A reward type of " + where + " is not text");
    rewards.push_back({type->get<std::string>(), Quantity(*qty, where)});
  }
  return rewards;
}

// Takes a maker instead of finished arguments, so without subscribers nothing is parsed and a
// malformed message passes without an error.
template <class Event, class Make>
void Raise(Event& event, const MediationService& sender, Make make) {
  if (event.HasSubscribers()) event.Invoke(sender, make());
}

}  // namespace

MediationServiceImpl::MediationServiceImpl(std::shared_ptr<Platform::INativeBridge> bridge)
    : native_(std::move(bridge), Mediation::SERVICE_NAME) {
  mListener_ = native_.New(NativeClasses::MediationServiceListener);
  native_.Call("registerListener", {mListener_});
}

void MediationServiceImpl::PreloadEvent(const std::string& placementId, const OptData& optData) {
  native_.Call("preloadEvent", {placementId, native_.JsonObject(DataText(optData))});
}

void MediationServiceImpl::StartEvent(const std::string& placementId, const OptData& optData) {
  native_.Call("startEvent", {placementId, native_.JsonObject(DataText(optData))});
}

void MediationServiceImpl::StopEvent(const std::string& placementId) {
  native_.Call("stopEvent", {placementId});
}

void MediationServiceImpl::SuppressEvents(bool active) { native_.Call("suppressEvents", {active}); }

void MediationServiceImpl::messageDispatch(const std::string& method, const std::vector<std::string>& args) {
  Platform::Log::Information("[Dispatch: MEDIATION][" + method + "][" + Join(args) + "]");
  const std::string where = "mediation://" + method;
  const auto placement = [&] { return MediationEventArgs(Arg(args, 0, where), Data(args, 1)); };
  const auto error = [&] { return Error(args, where); };
  // This failure names no placement, so its numbers sit at 0 and 1, one place earlier than in
  // Error.
  if (method == "didFailToInit") {
    Raise(DidFailToInit, *this, [&] {
      return NetErrorEventArgs{ParseInt32(Arg(args, 0, where), where), ParseInt64(Arg(args, 1, where), where),
                               Arg(args, 2, where), Arg(args, 3, where)};
    });
  } else if (method == "didPreload") {
    Raise(DidPreload, *this, placement);
  } else if (method == "didFailToPreload") {
    Raise(DidFailToPreload, *this, error);
  } else if (method == "didChangeAvailability") {
    // Just the text "1" means available; anything else, such as "true", reads as not available.
    Raise(DidChangeAvailability, *this,
          [&] { return MediationEventArgs(Arg(args, 0, where), Data(args, 1), Arg(args, 2, where) == "1"); });
  } else if (method == "didStart") {
    Raise(DidStart, *this, placement);
  } else if (method == "didFailToStart") {
    Raise(DidFailToStart, *this, error);
  } else if (method == "didClick") {
    Raise(DidClick, *this, placement);
  } else if (method == "didStop") {
    Raise(DidStop, *this, placement);
  } else if (method == "didConfirmReward") {
    Raise(DidConfirmReward, *this, [&] {
      return MediationEventArgs(Arg(args, 0, where), Data(args, 1), Rewards(Arg(args, 2, where), where));
    });
  } else if (method == "didFailReward") {
    Raise(DidFailReward, *this, error);
  } else {
    Platform::Log::Warning("Refused the back-end message " + where + ": the service has no such method");
  }
}

}  // namespace Velmora::Zephra
