#pragma once

#include <string_view>

#include "framework/xml/xml_document.h"

/// Each step takes a state document from one format to the next. They work on names in the XML and never through the
/// controllers, which only know the current format.
namespace Migrations {

/// NewYork gets a new first region, which counts as finished.
XmlDocument MigrateTo1(XmlDocument document, bool localSave);
/// There is more than one city, and each has its own gold.
XmlDocument MigrateTo2(XmlDocument document, bool localSave);
/// Tasks and the freeze booster, for those who are past where they open.
XmlDocument MigrateTo3(XmlDocument document, bool localSave);
/// Achievements, from what has been done already.
XmlDocument MigrateTo4(XmlDocument document, bool localSave);
/// Lists of levels become one text for each region.
XmlDocument MigrateTo5(XmlDocument document, bool localSave);
/// A state that lost its progress starts again at the last city that it has gold of.
XmlDocument MigrateTo6(XmlDocument document, bool localSave);
inline XmlDocument MigrateTo7(XmlDocument document, bool) { return document; }

/// Only where the attribute is there and holds such a value.
template <class T>
void Replace(XmlNode node, std::string_view name, const T& value) {
  node.TryChangeAttr<T>(name, [&](const T&) { return value; });
}

}  // namespace Migrations
