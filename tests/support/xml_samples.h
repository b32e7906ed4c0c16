#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "framework/config/custom_xml_parser.h"
#include "framework/config/custom_xml_serializer.h"
#include "framework/xml/xml_document.h"

/// What a self-storing object writes into an element "root".
template <class T>
std::string SavedXml(const T& object) {
  return XmlDocument::CreateFrom(object).OuterXml();
}

/// `initial` after it has loaded the top element, whatever that is called.
template <class T>
T LoadedXml(std::string_view xml, T initial = T()) {
  const XmlDocument document = XmlDocument::Parse(xml);
  initial.Load(*document.Node().Children());
  return initial;
}

/// A described record, read from the top element.
template <class T>
T ParsedXml(std::string_view xml) {
  const XmlDocument document = XmlDocument::Parse(xml);
  T record;
  EXPECT_TRUE(CustomXmlParser::ParseConfig(record, *document.Node().Children()));
  return record;
}

template <class Config>
bool IsAcceptedConfig(std::string_view xml) {
  return Config().Load(XmlDocument::Parse(xml).Root());
}

/// A config that must be accepted, and must come out the same when it is written, read and written again.
template <class Config>
Config LoadedConfig(std::string_view xml) {
  Config config, reloaded;
  EXPECT_TRUE(config.Load(XmlDocument::Parse(xml).Root()));
  const XmlDocument written = CustomXmlSerializer().SerializeToNewDocument(config);
  EXPECT_TRUE(reloaded.Load(written.Root()));
  EXPECT_EQ(CustomXmlSerializer().SerializeToNewDocument(reloaded).OuterXml(), written.OuterXml());
  return config;
}
