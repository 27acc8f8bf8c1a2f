/*
 * Builds the refusals that operations return, and turns their texts into display strings. The key
 * and table decide the handling: Silent leaves both empty, Logged puts a plain line in the key,
 * and NotEnoughCash names a table.
 */
#include "App/Operations/Refusal.h"

#include <utility>

#include "Platform/Core/Exceptions.h"
#include "Platform/Util/CompositeFormat.h"
#include "UI/Common/CommonServices.h"

namespace Velmora::Grillhaus::Operations {

Refusal Silent(RefusalReason reason) { return Refusal{reason, {}}; }

Refusal Logged(RefusalReason reason, std::string line) { return Refusal{reason, {std::move(line), "", {}}}; }

Refusal NotEnoughCash(const std::string& currency) {
  return Refusal{RefusalReason::NotEnoughCurrency,
                 {"not_enough_cash", "Message", {OperationText{"currency_" + currency, "Currency", {}}}}};
}

std::string Localize(const Scenes::Common::Elements::ILocalizedTexts& texts, const OperationText& text) {
  if (text.table.empty()) return text.key;
  std::vector<std::string> arguments;
  arguments.reserve(text.arguments.size());
  // Arguments are localized first, so a currency "gold" arrives as the translation of
  // "currency_gold", while a number with an empty table comes back as it is.
  for (const OperationText& argument : text.arguments) arguments.push_back(Localize(texts, argument));
  const std::string format = texts.Get(text.key, text.table);
  try {
    return Velmora::Platform::FormatComposite(format, arguments);
  } catch (const Velmora::Platform::FormatException&) {
    // A translation with stray braces still says something.
    return format;
  }
}

}  // namespace Velmora::Grillhaus::Operations
