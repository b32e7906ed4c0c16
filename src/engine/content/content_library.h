#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/object.h"
#include "engine/content/content_element.h"

class SceneObject;

/// Turns content files into objects, reading each file once. Game code goes through `Resources` and `Scenes`.
class ContentLibrary {
 public:
  static constexpr std::string_view TemplateSuffix = ".xml";
  static constexpr std::string_view AssetSuffix = ".asset.xml";
  static constexpr std::string_view SceneSuffix = ".scene.xml";

  static ContentLibrary& Instance();
  ~ContentLibrary();

  /// The template or data asset at a path without extension; null when there is neither.
  Object* Load(std::string_view path);
  /// The root element of a template; null when the file is missing or holds something else.
  const ContentElement* FindTemplateSource(std::string_view path);

  bool HasScene(std::string_view name);
  /// New objects for a scene, as the children of a detached holder.
  Ref<SceneObject> BuildScene(std::string_view name);

 private:
  const ContentElement* FindSource(const std::string& file);
  const std::string* FindSceneFile(std::string_view name);
  Object* LoadTemplate(std::string_view path, const ContentElement& source);
  Object* LoadAsset(std::string_view path, const ContentElement& source);

  std::map<std::string, ContentElement, std::less<>> _sources;
  std::map<std::string, Ref<Object>, std::less<>> _loaded;
  std::map<std::string, std::string, std::less<>> _sceneFiles;
};
