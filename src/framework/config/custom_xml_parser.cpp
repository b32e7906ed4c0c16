/*
 * Fills a record by walking its described fields, each read from an attribute, a child element or
 * a run of children, as its property type demands. ParseRecord checks the version and hands each
 * field to ReadProperty; nested records and record items come back to ParseRecord, so the version
 * check and the hooks after reading apply at every level. Legacy objects leave that path and load
 * themselves from their element.
 */
#include "framework/config/custom_xml_parser.h"

#include "framework/config/config_schema.h"
#include "framework/config/config_values.h"
#include "framework/log/log.h"
#include "framework/xml/xml_document.h"

namespace {

bool RefuseToParse() {
  Log::TraceError(LogTag::Utils, "ReflectingParser: Cannot parse config.'");
  return false;
}

bool ReadAttribute(FieldRef value, XmlNode element, std::string_view name, std::string_view format) {
  // An absent attribute is parsed as empty text, so it cannot be told from one that is present but
  // empty.
  return ConfigValues::Parse(value, element.FindAttr(name).value_or(""), format);
}

void ReadLegacy(FieldRef value, XmlNode element) {
  const FieldRef object = value.Renew();
  AsLegacy(*object.type)->Load(object.data, element);
}

/// The children that hold the items of a collection.
XmlChildren ItemElements(const FieldInfo& field, FieldKind kind, XmlNode element) {
  // Sets ignore the wrapper name: their items stand directly in the record's element, which is
  // also where the serializer puts them.
  const bool wrapped = *field.parentName && kind != FieldKind::Set;
  return (wrapped ? element.SelectFirstNode(field.parentName) : element).Children(field.name);
}

/// A record that refuses its element still counts as read: it stays in its collection with its defaults.
bool ReadItem(FieldRef item, ItemForm form, const FieldInfo& field, XmlNode element, int index) {
  switch (form) {
    case ItemForm::Simple: return ReadAttribute(item, element, "value", field.format);
    case ItemForm::Complex: CustomXmlParser::ParseRecord(item.Renew(), element, index); return true;
    case ItemForm::Legacy: ReadLegacy(item, element); return true;
  }
  return false;
}

void ReadSequence(const FieldInfo& field, ItemForm form, XmlNode element) {
  const FieldRef items = field.value.Renew();
  const auto& type = items.TypeAs<SequenceFieldType>();
  const XmlChildren children = ItemElements(field, items.Kind(), element);
  // Clearing comes before the loop, so a document with no items still empties the collection.
  type.Clear(items.data, children.Count());
  std::size_t index = 0;
  for (const XmlNode child : children) {
    const auto fill = [&](FieldRef item) { return ReadItem(item, form, field, child, static_cast<int>(index)); };
    // The index moves on only when the item is accepted, so a refused one leaves no gap. If the
    // second of three children is refused, the other two get positions 0 and 1.
    if (type.Add(items.data, index, fill)) ++index;
  }
}

void ReadMap(const FieldInfo& field, ItemForm form, XmlNode element) {
  const FieldRef entries = field.value.Renew();
  const auto& type = entries.TypeAs<MapFieldType>();
  const XmlChildren children = ItemElements(field, FieldKind::Map, element);
  type.Clear(entries.data, children.Count());
  for (const XmlNode child : children) {
    const auto fill = [&](FieldRef key, FieldRef item) {
      // The key is read first, and a key that is refused stops its item from being read at all.
      // Items of a map get position 0, since they have no place in a sequence.
      return ReadAttribute(key, child, "name", "") && ReadItem(item, form, field, child, 0);
    };
    if (type.Add(entries.data, fill) == MapFieldType::AddResult::Duplicate) {
      ThrowDuplicateConfigKey(field, child.GetAttrValue("name", ""));
    }
  }
}

void ReadProperty(const FieldInfo& field, std::string_view recordName, XmlNode element) {
  const std::optional<PropertyType> kind = ClassifyProperty(field, recordName);
  if (!kind) return;
  switch (*kind) {
    case PropertyType::SimpleValue: ReadAttribute(field.value, element, field.name, field.format); break;
    case PropertyType::ComplexObject:
      // Renew is called only once the child is found, so an absent element leaves the field as it
      // was.
      if (const XmlNode child = element.SelectFirstNode(field.name))
        CustomXmlParser::ParseRecord(field.value.Renew(), child);
      break;
    case PropertyType::LegacyComplex:
      // An object stored in its parent has no element of its own and reads from the record's
      // element instead.
      if (const XmlNode host = field.storedInParent ? element : element.SelectFirstNode(field.name)) {
        ReadLegacy(field.value, host);
      }
      break;
    case PropertyType::SimpleValueDict:
    case PropertyType::ComplexObjectDict: ReadMap(field, ItemFormOf(*kind), element); break;
    default: ReadSequence(field, ItemFormOf(*kind), element); break;
  }
}

}  // namespace

bool CustomXmlParser::ParseRecord(FieldRef record, XmlNode element, int sequencePosition) {
  if (!record || !element) return RefuseToParse();

  const Fields fields(record);
  // A missing attribute counts as version 0. A record at version 3 therefore accepts 0 to 3 and
  // refuses 4, before any field is touched.
  const int version = element.GetAttrValue(VersionAttributeName, 0);
  if (version > fields.Version()) {
    Log::TraceErrorFormat(LogTag::Utils, "ReflectingParser: Version of '{0}' is {1}, which, max supported is {2}",
                          record.type->Name(), version, fields.Version());
    return false;
  }

  for (const FieldInfo& field : fields) {
    // The position comes from the caller and not from the document, so it is set whatever version
    // the element has.
    if (field.sequenceIndex) SetSequenceIndex(field, sequencePosition);
    if (IsInVersion(field, version)) ReadProperty(field, record.type->Name(), element);
  }
  // The hooks run last because they may rely on all the fields that were read. A refused element
  // never reaches them.
  fields.RunAfterRead();
  return true;
}

bool CustomXmlParser::ParseRecord(FieldRef record, const XmlDocument& document) {
  if (!record) return RefuseToParse();
  // If the top element has another name, the lookup gives an empty node, which the other overload
  // refuses.
  return ParseRecord(record, document.Node().SelectFirstNode(Fields(record).RecordName()));
}
