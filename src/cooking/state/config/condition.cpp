/*
 * Tests a text against a comma-separated list, which is split anew on each call.
 */
#include "cooking/state/config/condition.h"

#include "base/strings.h"

std::vector<std::string> ContainsInStringListAttribute::ValuesList() const { return Strings::Split(Value, ','); }

bool ContainsInStringListAttribute::Holds(const std::string& actual) const {
  // Comes first because the comparison below can match only Contains or NotContains.
  if (Condition == ConditionAttribute::Default) return true;
  const bool isListed = std::ranges::count(ValuesList(), actual) > 0;
  // With "a,b", the text "b" satisfies Contains and "c" satisfies NotContains. Less and the other
  // orderings never hold.
  return Condition == (isListed ? ConditionAttribute::Contains : ConditionAttribute::NotContains);
}

void ContainsInStringListAttribute::Describe(Fields& f) {
  f.Record("containsInString_condition");
  f("condition", Condition);
  f("value", Value);
}
