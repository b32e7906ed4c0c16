#pragma once

#include <initializer_list>
#include <string_view>
#include <vector>

class SceneObject;

/// Adds an attribute to `<Object>`, from the file that owns the component behind it.
struct ObjectShorthand {
  /// Stands for a field: `const ObjectShorthand Sprite{"sprite", {"Image.Sprite", "SpriteRenderer.Sprite"}};`.
  /// It sets the first listed component that the object has. With none of them it adds the first, unless
  /// `whenAbsent` is Fail; shorthands that add are applied before those that don't. A `companion` component
  /// is added too when absent.
  enum class WhenAbsent { AddFirst, Fail };
  ObjectShorthand(std::string_view attribute, std::initializer_list<std::string_view> fields,
                  WhenAbsent whenAbsent = WhenAbsent::AddFirst, std::string_view companion = {});

  /// Runs `apply` once the object's components have their fields, lower orders first (the placement
  /// attributes have order 0). It throws to refuse a value; the loader adds the file and line.
  ObjectShorthand(std::string_view attribute, void (*apply)(SceneObject&, std::string_view value), int order = 10);

  static const ObjectShorthand* Find(std::string_view attribute);

  std::string_view Attribute;
  std::vector<std::string_view> Targets;
  std::string_view Companion;
  WhenAbsent Absent = WhenAbsent::AddFirst;
  void (*Apply)(SceneObject&, std::string_view) = nullptr;
  int Order = 0;
};
