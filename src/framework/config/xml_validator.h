#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "framework/xml/xml_document.h"

class ConfigsUtils;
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
  /// The naming utility of the configs it checks.
  explicit XmlValidator(std::shared_ptr<const ConfigsUtils> utils = nullptr) : _utils(std::move(utils)) {}

  const std::shared_ptr<const ConfigsUtils>& Utils() const { return _utils; }
  void PreloadSchemaSet(const std::string& schemaPath) { _cache.PreloadSchemaSet(schemaPath); }
  /// Logs the first violation.
  bool ValidateXmlDocument(std::string_view fileName, const XmlDocument& document, const std::string& schemaPath);
  std::optional<XmlDocument> LoadXmlDocumentFromAssetsWithSchema(std::string_view path, const std::string& schemaPath);

 private:
  std::shared_ptr<const ConfigsUtils> _utils;
  XmlSchemaCache _cache;
};
