/*
 * Sorts a task's stored error by rethrowing it and seeing what it is, so that cancellations stay
 * out of the log and other failures enter it.
 */
#include "Platform/Tasks/Task.h"

#include "Platform/Core/Log.h"

namespace Velmora::Platform::Detail {

bool IsCancellation(const std::exception_ptr& error) {
  if (!error) return false;
  try {
    std::rethrow_exception(error);
  } catch (const OperationCanceledException&) {
    return true;
  } catch (...) {
    return false;
  }
}

void ReportUnobservedFailure(const std::exception_ptr& error) {
  if (!IsCancellation(error)) Log::Exception(error);
}

}  // namespace Velmora::Platform::Detail
