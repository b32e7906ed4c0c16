#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/content_element.h"

class ContentLibrary;
class SceneObject;

/// An object as content describes it, once `use`, parameters and edits have been worked out.
struct Blueprint {
  /// Works out the root element of a template or scene.
  static std::unique_ptr<Blueprint> Expand(const ContentElement& root, std::string_view defaultName,
                                           ContentLibrary& library);

  /// The descendant whose path ends in `path`: one written in `scope` if possible, and then the shallowest.
  /// Null if there is none; a tie is a `FormatException`.
  Blueprint* FindBelow(std::string_view path, int scope);
  /// What "@path" means here: it looks below this object, then below each ancestor in turn.
  Blueprint* Resolve(std::string_view path, int scope);

  std::string Name;
  ContentPlace Place;
  /// The shorthands that run a function.
  std::vector<ContentAttribute> Shorthands;
  std::vector<ContentElement> Components;
  std::vector<std::unique_ptr<Blueprint>> Children;
  Blueprint* Parent = nullptr;
  /// Set while the objects are being built.
  SceneObject* Built = nullptr;

  /// Whether the children of whoever uses the template go here.
  enum class Slot { No, Inherited, Own } IsSlot = Slot::No;
};
