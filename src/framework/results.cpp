/*
 * Turns a stored exception back into text and logs the failures of guarded calls, keeping quiet
 * about calls without a name.
 */
#include "framework/results.h"

#include "framework/exceptions.h"
#include "framework/log/log.h"

std::string EmptyResult::ExceptionText() const {
  try {
    // An `exception_ptr` gives no access to its object, so it is thrown again to be read below.
    if (Exception) std::rethrow_exception(Exception);
    return {};
  } catch (const std::exception& error) {
    return FullText(error);
  }
}

void SafeCallWrapper::Report(std::string_view logMethodName, const std::exception& error) {
  if (!logMethodName.empty()) Log::TraceException(InvocationException(logMethodName, error), true);
}

void SafeCallWrapper::ReportUnknown(std::string_view logMethodName) {
  Report(logMethodName, Exception("Unknown exception."));
}
