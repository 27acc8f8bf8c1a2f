/*
 * Publishes every refusal, and for those marked as logged first writes the message key alone to
 * the error log.
 */
#include "App/Operations/OperationEvents.h"

#include "Platform/Core/Log.h"

namespace Velmora::Grillhaus::Operations {

void OperationEvents::Refuse(const std::string& operation, const Refusal& refusal) {
  if (refusal.IsLogged()) Velmora::Platform::Log::Error(refusal.message.key);
  refused_.OnNext(OperationRefused{operation, refusal});
}

}  // namespace Velmora::Grillhaus::Operations
