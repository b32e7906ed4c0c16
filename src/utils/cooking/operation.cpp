/*
 * Builds dotted scope names for nested steps, carries a failure from a step up to the outermost
 * one, and keeps timing history by scope. That history is shared by the whole process, not held by
 * one operation.
 */
#include "utils/cooking/operation.h"

#include <map>
#include <numeric>
#include <vector>

#include "base/singleton.h"
#include "framework/log/log.h"

namespace {

struct TimeHistory {
  std::map<std::string, std::vector<float>, std::less<>> Seconds;
};

}  // namespace

// The scope is initialised before the parent pointer is moved from, so the order of the members
// matters. "Parse" under "Load" becomes "Load.Parse".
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

float Operation::ProcessAvgTime(const std::string& scope, float lastValue) {
  std::vector<float>& history = Global<TimeHistory>().Seconds[scope];
  history.push_back(lastValue);
  return std::accumulate(history.begin(), history.end(), 0.f) / static_cast<float>(history.size());
}

int Operation::GetTimesInHistory(const std::string& scope) {
  const auto& all = Global<TimeHistory>().Seconds;
  // Looking up with find adds no empty entry for an unknown scope.
  const auto found = all.find(scope);
  return found == all.end() ? 0 : static_cast<int>(found->second.size());
}
