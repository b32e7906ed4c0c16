#pragma once

#include <typeinfo>

#include "base/field_type_of.h"
#include "base/object.h"

/// Describes a `Ref<T>` field. T must be a complete type where the field is described.
class ReferenceFieldType : public TextFieldType {
 public:
  virtual Object* Get(const void* data) const = 0;
  /// False, with the field unchanged, when the object is not a T. Null empties the field.
  virtual bool Set(void* data, Object* object) const = 0;
  virtual const std::type_info& Target() const = 0;

  /// Points the field at `target`, or at its first component that fits. Throws `FormatException` when nothing does.
  void Assign(void* data, Object& target) const;

  void Read(void* data, std::string_view text, FieldContext& context) const final;
  std::optional<std::string> Write(const void* data, FieldContext& context) const final;
  void Copy(const void* from, void* to) const final { Set(to, Get(from)); }

 protected:
  using TextFieldType::TextFieldType;
};

template <class T>
struct FieldTypeFor<Ref<T>> {
  struct Type final : field_types::Typed<Ref<T>, ReferenceFieldType> {
    constexpr Type() : field_types::Typed<Ref<T>, ReferenceFieldType>(FieldKind::Text) {}

    Object* Get(const void* data) const override {
      const Ref<T>& field = this->Of(data);
      return field ? const_cast<Object*>(dynamic_cast<const Object*>(field.Get())) : nullptr;
    }
    bool Set(void* data, Object* object) const override {
      T* target = dynamic_cast<T*>(object);
      if (object && !target) return false;
      this->Of(data) = target;
      return true;
    }
    const std::type_info& Target() const override { return typeid(T); }
  };
};
