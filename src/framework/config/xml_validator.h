#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "framework/xml/xml_document.h"

struct _xmlSchema;

/// Schemas of the game's content ("<path>.xsd"), each joined with "ConfigSchemas/BaseSchema" and compiled once.
class XmlSchemaCache {
 public:
  /// Reads the texts. Main thread only; the rest may then run on a worker.
  void PreloadSchemaSet(const std::string& schemaPath);
  /// Null when either schema is missing or, with an error logged, broken.
  _xmlSchema* LoadSchemaSet(const std::string& schemaPath);

 private:
  struct Item {
    std::string Content_Base;
    std::string Content;
    std::shared_ptr<_xmlSchema> Set;
  };

  std::map<std::string, Item> _sets;
};

/// Checks configs against their schemas. One without a usable schema passes.
class XmlValidator {
 public:
  void PreloadSchemaSet(const std::string& schemaPath) { _cache.PreloadSchemaSet(schemaPath); }
  /// Logs the first violation.
  bool ValidateXmlDocument(std::string_view fileName, const XmlDocument& document, const std::string& schemaPath);
  std::optional<XmlDocument> LoadXmlDocumentFromAssetsWithSchema(std::string_view path, const std::string& schemaPath);

 private:
  XmlSchemaCache _cache;
};
