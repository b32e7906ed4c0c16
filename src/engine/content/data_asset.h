#pragma once

#include "base/fields.h"
#include "base/object.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/reference_field.h"

/// Shared settings that live in a file of their own, Name.asset.xml, whose root element names the class.
/// Register a subclass with `REGISTER_ASSET(Type);`. Everyone who loads the file gets the same object.
class DataAsset : public Object {
 public:
  virtual void Describe(Fields& f) = 0;

  /// The file's name without folders and extension.
  const std::string& Name() const { return _name; }

 protected:
  /// Runs once the fields are set. It may throw to refuse them.
  virtual void OnLoaded() {}

 private:
  friend class ContentLibrary;

  std::string _name;
};
