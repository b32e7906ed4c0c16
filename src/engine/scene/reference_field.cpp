/*
 * Fills a reference field from an object, trying the object itself and then its components, and
 * writes the field back as "@" and a path.
 */
#include "engine/scene/reference_field.h"

#include "base/exception.h"
#include "engine/content/field_reader.h"
#include "engine/scene/scene_object.h"

void ReferenceFieldType::Assign(void* data, Object& target) const {
  if (Set(data, &target)) return;
  const auto* object = dynamic_cast<SceneObject*>(&target);
  // Only a scene object is searched further; a component of the wrong type does not lead to its
  // neighbours.
  if (!object) throw FormatException("a " + TypeName(typeid(target)) + " is no " + TypeName(Target()));
  for (const Ref<Component>& component : object->Components()) {
    if (Set(data, component.Get())) return;
  }
  throw FormatException("\"" + object->Name() + "\" has no " + TypeName(Target()));
}

void ReferenceFieldType::Read(void* data, std::string_view text, FieldContext& context) const {
  context.As<FieldReader>().ReadReference(data, *this, text);
}

std::optional<std::string> ReferenceFieldType::Write(const void* data, FieldContext&) const {
  const Object* target = Get(data);
  // A null target fails both casts, so an empty field ends up with no text.
  if (const auto* object = dynamic_cast<const SceneObject*>(target)) return "@" + object->Path();
  if (const auto* component = dynamic_cast<const Component*>(target)) return "@" + component->GetObject().Path();
  return std::nullopt;
}
