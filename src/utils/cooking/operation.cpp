#include "utils/cooking/operation.h"

#include "framework/log/log.h"

Operation::Operation(std::string_view scope, int tag, Ptr parent)
    : _scope(parent ? Format("{0}.{1}", parent->_scope, scope) : std::string(scope)),
      _tag(tag),
      _parent(std::move(parent)) {}

void Operation::Fail(std::string error, Failure exception) {
  for (Operation* step = this; step; step = step->_parent.get()) {
    step->_isFailed = true;
    step->_error = error;
    step->_exception = exception;
    Log::TraceErrorFormat(step->_tag, "{0}: failed: '{1}'.", step->_scope, error);
  }
}
