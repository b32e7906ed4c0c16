#pragma once

#include <string_view>

#include "base/fields.h"
#include "framework/xml/xml_document.h"

namespace ConfigSerializer {
struct VersionInfo;
}

/// Writes a described record in the shape that CustomXmlParser reads.
class CustomXmlSerializer {
 public:
  /// With a context, which must outlive the writer, it writes for the client that the context describes.
  explicit CustomXmlSerializer(const ConfigSerializer::VersionInfo* context = nullptr) : _context(context) {}

  template <field_types::IsRecord T>
  XmlDocument SerializeToNewDocument(const T& record) const {
    XmlDocument document;
    SerializeToNewNode(record, document.Node());
    return document;
  }
  /// Appends an element of that name, or of the record's own.
  template <field_types::IsRecord T>
  void SerializeToNewNode(const T& record, XmlNode parent, std::string_view name = {}) const {
    const FieldRef value = FieldRefOf(record);
    WriteRecord(value, parent.AddChild(name.empty() ? Fields(value).RecordName() : name));
  }
  template <field_types::IsRecord T>
  void SerializeToNode(const T& record, XmlNode element) const {
    WriteRecord(FieldRefOf(record), element);
  }

  void WriteRecord(FieldRef record, XmlNode element) const;

 private:
  const ConfigSerializer::VersionInfo* _context;
};
