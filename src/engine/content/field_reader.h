#pragma once

#include <string_view>

#include "base/fields.h"
#include "engine/content/content_element.h"

class Object;
class ReferenceFieldType;
class SceneObject;
struct Blueprint;

/// Fills described fields from an XML element, strictly: every fault is a `ContentError` with its file and line.
/// A `ReadField` overload reaches it with `context.As<FieldReader>()`.
class FieldReader final : public FieldContext {
 public:
  /// Without an owner, as in a data asset, references can only name files.
  explicit FieldReader(Blueprint* owner = nullptr) : _owner(owner) {}

  /// Attributes and child elements name the record's fields. `reserved` is an attribute that the caller reads itself.
  void ReadRecord(FieldRef record, const ContentElement& element, std::string_view reserved = {});

  /// The object whose component is being read.
  SceneObject& Owner() const;
  /// The object at "Path", or its component at "Path:Type". Throws `FormatException` when there is none.
  Object& FindTarget(std::string_view path) const;
  /// "@Path" is an object nearby; anything else the path of a template or data asset.
  void ReadReference(void* field, const ReferenceFieldType& type, std::string_view text) const;

 private:
  Blueprint& FindNode(std::string_view path) const;
  void ReadAttribute(FieldRef value, const ContentAttribute& attribute);
  void ReadInlineList(FieldRef list, std::string_view text);
  void ReadElement(FieldRef value, const ContentElement& element, std::string_view reserved = {});
  void ReadList(FieldRef list, const ContentElement& element);
  void ReadMap(FieldRef map, const ContentElement& element, std::string_view reserved);
  void Require(const FieldInfo& field, const ContentElement& element);

  Blueprint* _owner;
  int _scope = 0;
};
