/*
 * Checks config documents against XML schemas with libxml2. XmlSchemaCache reads the schema texts,
 * joins a config's schema with the base and keeps the compiled result. Validate turns a document
 * back into text and has the library parse it again, because the library needs its own tree.
 * Failures travel as FormatException, which XmlValidator logs and turns into a plain result. The
 * same cache and Validate also serve a content check over the built-in configs.
 */
#include "framework/config/xml_validator.h"

#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

#include "base/strings.h"
#include "engine/content/content_check.h"
#include "engine/content/content_files.h"
#include "framework/config/config_exceptions.h"
#include "framework/config/configs_utils.h"
#include "framework/log/log.h"
#include "framework/xml/xml_utils.h"
#include "platform/file_system.h"

namespace {

std::string ReadSchema(const std::string& path) {
  // Empty text stands for a missing file, and LoadSchemaSet relies on that.
  return ContentFiles::Exists(path + ".xsd") ? ContentFiles::Read(path + ".xsd") : "";
}

/// Keeps the library's first complaint in a string. Its versions differ in whether the error is const.
constexpr auto KeepFirstError = [](void* target, auto* error) {
  std::string& text = *static_cast<std::string*>(target);
  // Warnings are below XML_ERR_ERROR and are passed over. Once the string holds a message, later
  // ones are ignored, as they often follow from the first.
  if (text.empty() && error->level >= XML_ERR_ERROR && error->message) text = Strings::Trim(error->message);
};

std::shared_ptr<xmlDoc> ReadDocument(const std::string& text) {
  const std::unique_ptr<xmlParserCtxt, decltype(&xmlFreeParserCtxt)> parser(xmlNewParserCtxt(), xmlFreeParserCtxt);
  // The flags forbid network access and keep the library from printing messages itself. The error
  // can still be fetched from the parser below.
  xmlDoc* document = xmlCtxtReadMemory(parser.get(), text.data(), static_cast<int>(text.size()), nullptr, "UTF-8",
                                       XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  // Freeing the parser context does not free the document, so the document gets a deleter of its
  // own.
  if (document) return {document, xmlFreeDoc};
  const xmlError* error = xmlCtxtGetLastError(parser.get());
  throw FormatException(error && error->message ? Strings::Trim(error->message) : "Unreadable XML");
}

/// The library compiles one document at a time, so the base's declarations are copied into the config's schema.
std::string JoinSchemas(const std::string& base, const std::string& own) {
  const XmlDocument joined = XmlDocument::Parse(own);
  const XmlDocument shared = XmlDocument::Parse(base);
  const XmlNode schema = *joined.Node().Children();
  // Only the content of the base's schema element is copied. Attributes on that element are not,
  // so the config's own schema must carry the ones it needs.
  for (const XmlNode declaration : (*shared.Node().Children()).Children()) schema.AddCopy(declaration);
  return joined.OuterXml();
}

std::shared_ptr<xmlSchema> Compile(const std::string& text) {
  // The library reads from this buffer without copying it, so `text` must stay alive until the
  // parse is done.
  const std::unique_ptr<xmlSchemaParserCtxt, decltype(&xmlSchemaFreeParserCtxt)> parser(
      xmlSchemaNewMemParserCtxt(text.data(), static_cast<int>(text.size())), xmlSchemaFreeParserCtxt);
  std::string error;
  xmlSchemaSetParserStructuredErrors(parser.get(), KeepFirstError, &error);
  xmlSchema* schema = xmlSchemaParse(parser.get());
  if (!schema) throw FormatException(error);
  return {schema, xmlSchemaFree};
}

void Validate(const XmlDocument& document, xmlSchema* schema) {
  const std::unique_ptr<xmlSchemaValidCtxt, decltype(&xmlSchemaFreeValidCtxt)> validator(xmlSchemaNewValidCtxt(schema),
                                                                                         xmlSchemaFreeValidCtxt);
  std::string error;
  xmlSchemaSetValidStructuredErrors(validator.get(), KeepFirstError, &error);
  // The temporary document lives until the whole condition is evaluated, which covers the
  // validation. Zero means valid; a positive result is a violation and -1 an internal error, and
  // both throw.
  if (xmlSchemaValidateDoc(validator.get(), ReadDocument(document.OuterXml()).get()) != 0) throw FormatException(error);
}

void CheckBuiltInConfig(XmlSchemaCache& schemas, const std::string& file) {
  try {
    const XmlDocument document = XmlDocument::Parse(ContentFiles::Read(file));
    if (!document.Root()) throw InvalidXmlDocumentException();
    if (xmlSchema* schema = schemas.LoadSchemaSet(ConfigsUtils::GetSchemaPath(Path::FileName(file))))
      Validate(document, schema);
  } catch (const XmlException& error) {
    // Thrown again with the file and line, so that the report can point to the place.
    throw ContentError(file, error.Line(), error.what());
  }
}

void CheckBuiltInConfigs(ContentReport& report) {
  // One cache serves the whole run, so configs with the same schema path share a compiled schema.
  XmlSchemaCache schemas;
  for (const std::string& file : ContentFiles::List("Configs", ".xml"))
    report.Check(file, [&] { CheckBuiltInConfig(schemas, file); });
}

const ContentCheck ConfigDocuments{"config documents", CheckBuiltInConfigs};

}  // namespace

void XmlSchemaCache::PreloadSchemaSet(const std::string& schemaPath) {
  // A known path returns before any file is read or the library is set up. This is why
  // LoadSchemaSet can call this method on a worker after a preload.
  if (_sets.contains(schemaPath)) return;
  // Must first happen on the main thread.
  xmlInitParser();
  _sets[schemaPath] = {ReadSchema("ConfigSchemas/BaseSchema"), ReadSchema(schemaPath)};
}

_xmlSchema* XmlSchemaCache::LoadSchemaSet(const std::string& schemaPath) {
  PreloadSchemaSet(schemaPath);
  Item& item = _sets.at(schemaPath);
  // Returns the compiled schema if there is one, or null if either text is empty.
  if (item.Set || item.Content_Base.empty() || item.Content.empty()) return item.Set.get();
  try {
    item.Set = Compile(JoinSchemas(item.Content_Base, item.Content));
  } catch (const FormatException& error) {
    Log::TraceException(WrapperException(Format("Failed to read schema '{0}'", schemaPath), error));
  }
  return item.Set.get();
}

bool XmlValidator::ValidateXmlDocument(std::string_view fileName, const XmlDocument& document,
                                       const std::string& schemaPath) {
  try {
    if (xmlSchema* schema = _cache.LoadSchemaSet(schemaPath)) Validate(document, schema);
    return true;
  } catch (const FormatException& error) {
    Log::TraceException(ConfigValidateException(fileName, error));
    return false;
  }
}

std::optional<XmlDocument> XmlValidator::LoadXmlDocumentFromAssetsWithSchema(std::string_view path,
                                                                             const std::string& schemaPath) {
  std::optional<XmlDocument> document = XmlUtils::LoadXmlDocumentFromAssets(path);
  // A document that fails its check is dropped, so the caller gets the same empty result as for
  // one that could not be loaded.
  return document && ValidateXmlDocument(path, *document, schemaPath) ? document : std::nullopt;
}
