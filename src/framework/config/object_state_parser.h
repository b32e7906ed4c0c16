#pragma once

#include "base/fields.h"
#include "framework/config/object_state.h"

/// Fills a described record from an editor's tree. What the tree lacks keeps its value.
namespace ObjectStateParser {

/// Throws for a repeated dictionary key.
void ParseRecord(FieldRef record, const ObjectState::Ptr& node, int sequencePosition = 0);

template <field_types::IsRecord T>
void ParseConfig(T& record, const ObjectState::Ptr& node, int sequencePosition = 0) {
  ParseRecord(FieldRefOf(record), node, sequencePosition);
}

}  // namespace ObjectStateParser
