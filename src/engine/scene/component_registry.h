#pragma once

#include <string_view>
#include <typeinfo>

#include "base/object.h"

/// A class that content can name: a component or a data asset.
class RegisteredType {
 public:
  using Factory = Ref<Object> (*)();

  /// Content may leave the namespace out, unless two classes then share the name; it writes "Space.Name" for those.
  RegisteredType(std::string_view name, const std::type_info& type, Factory create, std::string_view file);

  static const RegisteredType* Find(std::string_view name);
  static const RegisteredType* Find(const std::type_info& type);

  std::string_view Name() const { return _name; }
  /// The source file that registered it, which tells its layer.
  std::string_view File() const { return _file; }
  Ref<Object> Create() const { return _create(); }

 private:
  std::string_view _name;
  std::string_view _file;
  Factory _create;
};

#define REGISTRATION_NAME_(counter) RegisteredType##counter
#define REGISTRATION_NAME(counter) REGISTRATION_NAME_(counter)

/// Lets content name a component, and `Instantiate` copy it. One line in its .cpp file: `REGISTER_COMPONENT(DoorSign);`
#define REGISTER_COMPONENT(Type) REGISTER_COMPONENT_AS(Type, #Type)
#define REGISTER_ASSET(Type) REGISTER_COMPONENT_AS(Type, #Type)
#define REGISTER_COMPONENT_AS(Type, name)                                         \
  static const RegisteredType REGISTRATION_NAME(__COUNTER__) {                    \
    name, typeid(Type), []() -> Ref<Object> { return MakeRef<Type>(); }, __FILE__ \
  }
