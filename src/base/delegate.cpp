#include "base/delegate.h"

#include "base/exception.h"

void detail::ThrowEmptyDelegate() { throw NullReferenceException("The callback is not set"); }
