/*
 * Reads XML into described fields by recursion over their kinds. ReadRecord matches attributes and
 * child elements to fields by name; ReadElement sorts an element into a single value, list, map or
 * nested record; text in the end reaches ReadAttribute, which hands it to the field's type with
 * this reader as context. Reference fields come back through ReadReference, which finds an object
 * in the owner's blueprint or loads a file. `format` and `_scope` describe the value being read,
 * so they are set anew before each one. Plain exceptions gain a file and line on the way out,
 * while a ContentError passes unchanged.
 */
#include "engine/content/field_reader.h"

#include <algorithm>

#include "base/exception.h"
#include "base/strings.h"
#include "engine/content/blueprint.h"
#include "engine/content/content_library.h"
#include "engine/scene/scene_object.h"

namespace {

bool IsSequence(FieldRef value) { return value.Kind() == FieldKind::List || value.Kind() == FieldKind::Set; }

bool IsReference(const FieldType& type) { return dynamic_cast<const ReferenceFieldType*>(&type) != nullptr; }

const FieldInfo& FindField(const Fields& fields, const ContentElement& record, const std::string& name,
                           const ContentPlace& place) {
  if (const FieldInfo* field = fields.Find(name)) return *field;
  // The names that would have been accepted go into the message, so a misspelling can be corrected
  // from it.
  std::vector<std::string> known;
  for (const FieldInfo& field : fields) known.emplace_back(field.name);
  place.Fail(record.Name + " has no field \"" + name + "\"" +
             (known.empty() ? "" : "; it has " + Strings::Join(", ", known)));
}

/// An item whose element names a registered subclass becomes one.
FieldRef MaterializeAs(FieldRef value, std::string_view subtype) {
  if (value.Kind() == FieldKind::Wrapper) {
    // An empty result means that the name gave no subtype; the value is then materialized as its
    // declared type.
    if (const FieldRef made = value.TypeAs<WrapperFieldType>().EmplaceSubtype(value.data, subtype)) return made;
  }
  return value.Materialize();
}

}  // namespace

void FieldReader::ReadRecord(FieldRef record, const ContentElement& element, std::string_view reserved) {
  // Blank text is let through, since the line breaks and indentation between child elements are no
  // content.
  if (!Strings::IsBlank(element.Text)) element.Place.Fail("<" + element.Name + "> holds stray text");
  const Fields fields(record);
  for (const ContentAttribute& attribute : element.Attributes) {
    // Attribute names in XML are not empty, so the default empty `reserved` skips nothing.
    if (attribute.Name == reserved) continue;
    const FieldInfo& field = FindField(fields, element, attribute.Name, attribute.Place);
    // Must be set for each field: reading a nested record leaves the format of its own last field
    // behind.
    format = field.format;
    ReadAttribute(field.value, attribute);
  }
  for (const ContentElement& child : element.Children) {
    const FieldInfo& field = FindField(fields, element, child.Name, child.Place);
    format = field.format;
    ReadElement(field.value, child);
  }
  // Runs after the reading, because Require looks at what the element gave and may fill in a
  // reference that it left out.
  for (const FieldInfo& field : fields) {
    if (field.required) Require(field, element);
  }
  try {
    // Comes last, so the hook sees the required references filled in too.
    fields.RunAfterRead();
  } catch (const ContentError&) {
    throw;
  } catch (const std::exception& error) {
    element.Place.Fail(error.what());
  }
}

void FieldReader::Require(const FieldInfo& field, const ContentElement& element) {
  const std::string name(field.name);
  const ContentAttribute* attribute = element.Find(name);
  // A field counts as given by a non-empty attribute or by a child element of its name. An
  // attribute written as name="" is not enough, and it also rules out the default below.
  if (attribute ? !attribute->Value.empty() : std::ranges::count(element.Children, name, &ContentElement::Name)) return;
  // A reference that is left out means the object named like the field.
  if (!attribute && _owner && IsReference(*field.value.type)) {
    bool exists = true;
    try {
      exists = _owner->FindBelow(name, element.Place.Scope) != nullptr;
    } catch (const FormatException&) {
      // Reading it reports the tie with its place.
    }
    // A required reference field "icon" that is left out is read as if icon="@icon" stood on the
    // element, provided that such an object exists.
    if (exists) return ReadAttribute(field.value, {name, "@" + name, element.Place});
  }
  element.Place.Fail(element.Name + " needs " + name);
}

void FieldReader::ReadAttribute(FieldRef value, const ContentAttribute& attribute) {
  // References are resolved in the scope of the place that wrote them. Text values and inline
  // lists pass through here, so FindNode sees the scope of the current value.
  _scope = attribute.Place.Scope;
  try {
    if (value.type->IsSingleValue()) return value.ReadText(attribute.Value, *this);
    const FieldRef list = value.Materialize();
    // Text can hold a list of single values, such as "1 2 3". Items with fields of their own need
    // elements, and the message says so.
    if (!IsSequence(list) || !list.TypeAs<SequenceFieldType>().Item().IsSingleValue()) {
      throw FormatException("write it as an element, <" + attribute.Name + ">");
    }
    ReadInlineList(list, attribute.Value);
  } catch (const ContentError&) {
    throw;
  } catch (const std::exception& error) {
    attribute.Place.Fail(attribute.Name + ": " + error.what());
  }
}

void FieldReader::ReadInlineList(FieldRef list, std::string_view text) {
  const auto& type = list.TypeAs<SequenceFieldType>();
  // The list in the file replaces the items that the field held before; it does not add to them.
  type.Clear(list.data);
  size_t count = 0;
  const auto add = [&](FunctionRef<void(FieldRef)> fill) {
    if (!type.Add(list.data, count++, [&](FieldRef item) { return fill(item), true; })) {
      throw FormatException("too many items");
    }
  };
  // One comma anywhere makes commas the separator, so that items may contain spaces: "a b, c"
  // gives "a b" and "c", while "a b c" gives three items. Empty items, as in "a,,b", are skipped.
  const bool commas = Strings::Contains(text, ",");
  for (std::string_view item : commas ? Strings::SplitViews(text, ',') : Strings::Words(text)) {
    item = Strings::TrimView(item);
    if (IsReference(type.Item()) && item.starts_with('@') && item.ends_with("/*")) {
      for (const auto& child : FindNode(item.substr(1, item.size() - 3)).Children) {
        add([&](FieldRef added) { added.TypeAs<ReferenceFieldType>().Assign(added.data, *child->Built); });
      }
    } else if (!item.empty()) {
      add([&](FieldRef added) { added.ReadText(item, *this); });
    }
  }
}

void FieldReader::ReadElement(FieldRef value, const ContentElement& element, std::string_view reserved) {
  // A record may have a field of its own called "value".
  const ContentAttribute* inlined = value.Kind() == FieldKind::Record ? nullptr : element.Find("value");
  if (inlined || value.type->IsSingleValue()) {
    // The attributes allowed here are the value and the one that the caller reads. In a map, <item
    // key="a" value="3"/> has both and passes; a third attribute is refused.
    const size_t expected = (inlined ? 1 : 0) + (element.Find(reserved) ? 1 : 0);
    if (element.Attributes.size() > expected || !element.Children.empty()) {
      element.Place.Fail("<" + element.Name + "> holds one value: as its text, or as value=\"...\"");
    }
    // <speed value="3"/> and <speed>3</speed> take the same way from here: the text is dressed up
    // as an attribute with the element's name and place.
    return ReadAttribute(value, inlined ? *inlined : ContentAttribute{element.Name, element.Text, element.Place});
  }
  try {
    // Lists, maps and records are told apart after this step, since a wrapper shows the kind of
    // its content only once that exists.
    value = MaterializeAs(value, element.Name);
  } catch (const std::exception& error) {
    element.Place.Fail(error.what());
  }
  if (IsSequence(value)) return ReadList(value, element);
  if (value.Kind() == FieldKind::Map) return ReadMap(value, element, reserved);
  if (value.Kind() == FieldKind::Record) return ReadRecord(value, element, reserved);
  element.Place.Fail("content cannot hold a " + value.type->Name());
}

void FieldReader::ReadList(FieldRef list, const ContentElement& element) {
  // Without children the text is read as an inline list, so <tags>a, b</tags> gives two items.
  if (element.Children.empty()) return ReadAttribute(list, {element.Name, element.Text, element.Place});
  const auto& type = list.TypeAs<SequenceFieldType>();
  type.Clear(list.data, element.Children.size());
  size_t index = 0;
  for (const ContentElement& child : element.Children) {
    // The child's name is not looked up as a field. For a wrapped item, ReadElement may take it as
    // the name of a subclass.
    if (!type.Add(list.data, index++, [&](FieldRef item) { return ReadElement(item, child), true; })) {
      child.Place.Fail(element.Name + ": too many items");
    }
  }
}

void FieldReader::ReadMap(FieldRef map, const ContentElement& element, std::string_view reserved) {
  const auto& type = map.TypeAs<MapFieldType>();
  type.Clear(map.data);
  const auto add = [&](const ContentAttribute& name, FunctionRef<void(FieldRef)> fill) {
    const auto result = type.Add(map.data, [&](FieldRef key, FieldRef item) {
      // The key is read like any other value, so it may have a type of its own, and a bad key is
      // reported at its place.
      ReadAttribute(key, name);
      fill(item);
      return true;
    });
    // Both ways of writing an entry add to the same map, so a key used once as an attribute and
    // once in a child element is a duplicate too.
    if (result == MapFieldType::AddResult::Duplicate) name.Place.Fail("the key \"" + name.Value + "\" is given twice");
  };
  for (const ContentAttribute& entry : element.Attributes) {
    // The attribute's name is the key and its value the item: sword="5" maps "sword" to 5. The
    // reserved attribute belongs to the map around this one.
    if (entry.Name != reserved)
      add({"key", entry.Name, entry.Place}, [&](FieldRef item) { ReadAttribute(item, entry); });
  }
  for (const ContentElement& entry : element.Children) {
    // An entry without a key fails at its own line. "key" is passed on as reserved, so a record in
    // the map does not take it for a field.
    add(entry.Require("key"), [&](FieldRef item) { ReadElement(item, entry, "key"); });
  }
}

// Throws FormatException for a reader without an owner, as FindNode does.
SceneObject& FieldReader::Owner() const { return *FindNode(".").Built; }

Blueprint& FieldReader::FindNode(std::string_view path) const {
  if (!_owner) throw FormatException("only the components of an object can refer to other objects");
  if (Blueprint* node = _owner->Resolve(path, _scope)) return *node;
  throw FormatException("there is no object \"" + std::string(path) + "\"");
}

Object& FieldReader::FindTarget(std::string_view path) const {
  const size_t colon = path.find(':');
  // Without a colon substr takes the whole path, and the object itself is the target.
  SceneObject& object = *FindNode(path.substr(0, colon)).Built;
  if (colon == path.npos) return object;
  // "Type#2" is the second component of that type on the object, for objects that carry two.
  std::string_view typeName = path.substr(colon + 1);
  int wanted = 1;
  if (const size_t hash = typeName.find('#'); hash != typeName.npos) {
    // An unreadable number becomes 0. The countdown below then starts under 1 and never hits zero,
    // so the search ends in the fault at the bottom; "#0" does the same.
    wanted = Strings::TryParseInt(typeName.substr(hash + 1)).value_or(0);
    typeName = typeName.substr(0, hash);
  }
  const RegisteredType* type = RegisteredType::Find(typeName);
  for (const Ref<Component>& component : object.Components()) {
    // Components of other types do not lower the count, so "Door:Button#2" skips whatever stands
    // between the two buttons. An unregistered type name matches nothing.
    if (type && component->TypeName() == type->Name() && --wanted == 0) return *component;
  }
  throw FormatException("\"" + object.Name() + "\" has no " + std::string(path.substr(colon + 1)));
}

void FieldReader::ReadReference(void* field, const ReferenceFieldType& type, std::string_view text) const {
  text = Strings::TrimView(text);
  if (text.empty()) {
    // Empty text clears the reference. For a required field, Require has the last word and refuses
    // it.
    type.Set(field, nullptr);
  } else if (text.starts_with('@')) {
    // The object exists already, but its fields may not have been read yet.
    type.Assign(field, FindTarget(text.substr(1)));
  } else if (Object* asset = ContentLibrary::Instance().Load(text)) {
    // Load may read further files before it returns, and for files that refer to each other it can
    // return an object that is still being filled.
    type.Assign(field, *asset);
  } else {
    throw FormatException("there is no template or asset \"" + std::string(text) + "\" (objects are written @Name)");
  }
}
