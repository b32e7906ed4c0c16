/*
 * Writes a record by walking the properties of its schema and handing each to a PropertyWriter,
 * which turns it into an attribute, a child element or a run of children. Nested records return to
 * WriteRecord, so each level settles its own version and order of children. Most of the remaining
 * rules decide what may be left out, because a reader fills such gaps with defaults. Sorting must
 * follow the writing of all properties, since it moves the finished children.
 */
#include "framework/config/custom_xml_serializer.h"

#include <algorithm>
#include <vector>

#include "base/format.h"
#include "framework/config/config_schema.h"
#include "framework/config/config_values.h"
#include "framework/config/serialization_context.h"
#include "framework/log/log.h"

namespace {

bool SkipsDefault(const FieldInfo& field) { return field.mode == SerializationMode::TrySkipDefaultValue; }

bool ShouldSkipSimpleValue(const FieldInfo& field, const std::string& text) {
  if (field.mode == SerializationMode::AlwaysUseDefaultValue) return false;
  // Default texts given for the field settle the matter alone. With "1" as the only one, "1" is
  // left out but "0" is written.
  if (SkipsDefault(field) && field.defaultTexts[0]) {
    return std::ranges::any_of(field.defaultTexts,
                               [&](const char* candidate) { return candidate && text == candidate; });
  }
  // With no such texts, the value is compared with a blank one of its type, both written in the
  // field's format. Strings and empty optionals fall through to the general rule below.
  if (const FieldRef value = field.value.Unwrap(); SkipsDefault(field) && value && value.Kind() != FieldKind::String) {
    bool isBlank = false;
    value.type->VisitBlank(
        [&](FieldRef blank) { isBlank = ConfigValues::Serialize(blank, field.format).value_or("") == text; });
    return isBlank;
  }
  return text.empty() || text == "0" || text == "0001-01-01 00-00";
}

bool ShouldSkipDefaultValue(const FieldInfo& field, FieldRef value) {
  if (!value) return true;
  const LegacyFieldType* legacy = AsLegacy(*value.type);
  // A null object is always left out, but a legacy one equal to its blank only if the field asks
  // for that.
  return SkipsDefault(field) && legacy && legacy->EqualsBlank(value.data);
}

void WriteAttribute(FieldRef value, XmlNode element, std::string_view name, std::string_view format) {
  // Used for keys and items, which are never skipped: a value that has no text still gets an empty
  // attribute.
  element.AddAttrValue(name, ConfigValues::Serialize(value, format).value_or(""));
}

/// The type without its scopes, as a reader of the log knows it.
std::string_view SimpleName(std::string_view type) {
  const size_t scope = type.rfind("::");
  return scope == type.npos ? type : type.substr(scope + 2);
}

void WriteLegacy(FieldRef object, const FieldInfo& field, XmlNode element) {
  try {
    AsLegacy(*object.type)->Save(object.data, element);
  } catch (const std::exception& error) {
    Log::TraceErrorFormat(LogTag::Utils, "ReflectingSerializer: failed to save object of type '{0}' in '{1}': {2}",
                          SimpleName(object.type->Name()), field.name, ToText(error));
    // The log adds the type and field while they are known; the exception then goes on and ends
    // the whole write.
    throw;
  }
}

XmlNode AddWrapper(const FieldInfo& field, XmlNode element) {
  return *field.parentName ? element.AddChild(field.parentName) : element;
}

void SortXmlNodes(XmlNode element, const ParseableConfigInfo& schema) {
  // The children are copied first, because MoveToEnd changes the list that Children walks.
  std::vector<XmlNode> children;
  for (const XmlNode child : element.Children()) children.push_back(child);
  // The sort must be stable: items of one collection share a name and thus a position, and their
  // order is data. From b, a1, a2 with a before b, it gives a1, a2, b.
  std::ranges::stable_sort(children, {}, [&](XmlNode child) { return schema.NodePosition(child.Name()); });
  for (const XmlNode child : children) element.MoveToEnd(child);
}

/// Writes one field of a record into the record's element.
struct PropertyWriter {
  const CustomXmlSerializer& serializer;
  const FieldInfo& field;
  PropertyType kind;
  XmlNode element;

  void Write() const {
    const FieldRef value = field.value.Unwrap();
    switch (kind) {
      case PropertyType::SimpleValue: return WriteSimple();
      case PropertyType::ComplexObject:
      case PropertyType::LegacyComplex: return WriteObject(value);
      case PropertyType::SimpleValueDict:
      case PropertyType::ComplexObjectDict: return WriteMap(value);
      case PropertyType::SimpleValueHashSet:
      case PropertyType::ComplexObjectHashSet: return WriteItems(value, element);
      default: return WriteList(value);
    }
  }

  void WriteSimple() const {
    const std::string text = ConfigValues::Serialize(field.value, field.format).value_or("");
    if (!ShouldSkipSimpleValue(field, text)) element.AddAttrValue(field.name, text);
  }

  void WriteObject(FieldRef object) const {
    if (ShouldSkipDefaultValue(field, object) || IsBlankRecord(object)) return;
    // A hosted object writes straight into the record's element, matching where the parser looks
    // for it.
    const bool hosted = kind == PropertyType::LegacyComplex && field.storedInParent;
    WriteItem(object, hosted ? element : element.AddChild(field.name));
  }

  /// A described record marked to skip its default is left out when it writes exactly as a new one does. One held in
  /// an optional stays: there, being present is itself a value.
  bool IsBlankRecord(FieldRef object) const {
    if (!SkipsDefault(field) || kind != PropertyType::ComplexObject || !object) return false;
    if (field.value.type != object.type) return false;
    // Both are written to scratch documents under the same element name and by the same
    // serializer, so a difference in the XML can only come from the contents. The real element is
    // not touched.
    XmlDocument written, blank;
    serializer.WriteRecord(object, written.Node().AddChild(field.name));
    object.type->VisitBlank([&](FieldRef fresh) { serializer.WriteRecord(fresh, blank.Node().AddChild(field.name)); });
    return written.OuterXml() == blank.OuterXml();
  }

  void WriteList(FieldRef list) const {
    // Without the skip mode an empty or null list still gets its wrapper, if it has one.
    if (SkipsDefault(field) && (!list || list.TypeAs<SequenceFieldType>().Size(list.data) == 0)) return;
    WriteItems(list, AddWrapper(field, element));
  }

  void WriteItems(FieldRef items, XmlNode parent) const {
    if (!items) return;
    items.TypeAs<SequenceFieldType>().ForEach(items.data,
                                              [&](FieldRef item) { WriteItem(item, parent.AddChild(field.name)); });
  }

  void WriteMap(FieldRef map) const {
    if (!map) return;
    const XmlNode parent = AddWrapper(field, element);
    map.TypeAs<MapFieldType>().ForEach(map.data, [&](FieldRef key, FieldRef item) {
      const XmlNode child = parent.AddChild(field.name);
      WriteAttribute(key, child, "name", field.keyFormat);
      WriteItem(item, child);
    });
  }

  void WriteItem(FieldRef item, XmlNode target) const {
    const ItemForm form = ItemFormOf(kind);
    if (form == ItemForm::Simple) return WriteAttribute(item, target, "value", field.format);
    const FieldRef object = item.Unwrap();
    // The caller has already added the element, so a null item leaves an empty one and keeps its
    // place in the list.
    if (!object) return;
    if (form == ItemForm::Legacy) return WriteLegacy(object, field, target);
    serializer.WriteRecord(object, target);
  }
};

}  // namespace

void CustomXmlSerializer::WriteRecord(FieldRef record, XmlNode element) const {
  const ParseableConfigInfo schema(record);
  const int version = ConfigSerializer::VersionToWrite(_context, record, schema.Described());
  // Version 0 is not written, since the parser takes a missing attribute as 0.
  if (version > 0) element.AddAttrValue(VersionAttributeName, version);

  for (const auto& [field, kind] : schema.Properties()) {
    // The parser applies the same test with the version it reads, so both sides agree on which
    // fields the element holds.
    if (IsInVersion(*field, version)) PropertyWriter{*this, *field, kind, element}.Write();
  }
  SortXmlNodes(element, schema);
}
