#pragma once

#include "base/fields.h"
#include "framework/xml/xml_node.h"

class XmlDocument;

/// Fills a described record from XML: single values from attributes, records and items from child elements.
///
/// What the document lacks keeps its default, except that collections end up empty; bad text gives a blank value. A
/// repeated dictionary key throws, and so may the record's own hooks. Safe on any thread.
namespace CustomXmlParser {

/// False, with the record untouched, when the element is absent or its "cfg_ver" is newer than the record.
bool ParseRecord(FieldRef record, XmlNode element, int sequencePosition = 0);
/// The top element must carry the record's name.
bool ParseRecord(FieldRef record, const XmlDocument& document);

template <field_types::IsRecord T>
bool ParseConfig(T& record, XmlNode element, int sequencePosition = 0) {
  return ParseRecord(FieldRefOf(record), element, sequencePosition);
}

template <field_types::IsRecord T>
bool ParseConfig(T& record, const XmlDocument& document) {
  return ParseRecord(FieldRefOf(record), document);
}

}  // namespace CustomXmlParser
