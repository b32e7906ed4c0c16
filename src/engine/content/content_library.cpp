/*
 * Builds objects from parsed content files. FindSource parses a file once and keeps its tree; Load
 * keeps one shared object for each path, while BuildScene makes new objects on each call and does
 * not keep them. Templates and scenes are expanded into a Blueprint, and Build then runs two
 * passes over it: BuildShape makes the objects and components, FillFields sets their values, so a
 * reference can name an object further down the file. Reading a field can call Load again, so
 * loads nest. The check at the end of the anonymous namespace sends the XML files through the same
 * path.
 */
#include "engine/content/content_library.h"

#include <algorithm>

#include "base/exception.h"
#include "base/singleton.h"
#include "base/strings.h"
#include "engine/content/blueprint.h"
#include "engine/content/content_check.h"
#include "engine/content/content_files.h"
#include "engine/content/data_asset.h"
#include "engine/content/field_reader.h"
#include "engine/content/shorthand.h"
#include "engine/scene/lifecycle.h"

namespace {

// Without a slash rfind gives npos, and npos + 1 is 0, so the whole path is returned. "ui/Panel"
// gives "Panel".
std::string_view FileNameOf(std::string_view path) { return path.substr(path.rfind('/') + 1); }

// Only the lengths are used, so the caller must know that the file ends in the suffix.
// Without(".xml", "ui/Panel.xml") gives "ui/Panel".
std::string_view Without(std::string_view suffix, std::string_view file) {
  return file.substr(0, file.size() - suffix.size());
}

/// Runs `work`, and blames `place` for a failure that names no place of its own.
void At(const ContentPlace& place, std::string_view subject, FunctionRef<void()> work) {
  try {
    work();
  } catch (const ContentError&) {
    throw;
  } catch (const std::exception& error) {
    place.Fail(std::string(subject) + ": " + error.what());
  }
}

// An unknown name and a registered type of the wrong kind end alike: `created` stays empty and the
// element is blamed. An exception from Create is reported at the same place by At.
template <class T>
Ref<T> CreateRegistered(const ContentElement& element, std::string_view kind) {
  Ref<T> created;
  At(element.Place, element.Name, [&] {
    if (const RegisteredType* type = RegisteredType::Find(element.Name)) created = type->Create().As<T>();
  });
  if (!created) element.Place.Fail("there is no " + std::string(kind) + " \"" + element.Name + "\"");
  return created;
}

/// Makes every object and component first, so that any reference can then be resolved at once.
void BuildShape(Blueprint& node, SceneObject& object) {
  // References are resolved to blueprint nodes and then followed through Built, so it must be set
  // in the whole tree before FillFields starts.
  node.Built = &object;
  for (const ContentElement& element : node.Components) {
    const Ref<Component> component = CreateRegistered<Component>(element, "component");
    if (const ContentAttribute* enabled = element.Find("enabled")) {
      const std::optional<bool> value = Strings::TryParseBool(enabled->Value);
      if (!value) enabled->Place.Fail("enabled takes true or false");
      component->SetEnabled(*value);
    }
    // Components are attached in file order, and FillFields finds them again by index.
    object.Attach(*component);
  }
  for (const auto& child : node.Children) BuildShape(*child, *SceneObject::Create(child->Name, &object.GetTransform()));
}

void FillFields(Blueprint& node) {
  SceneObject& object = *node.Built;
  // Parents are filled before their children, so a layer set on a parent is already final here and
  // passes down. The node's own "layer" attribute is applied below and overrides it.
  if (node.Parent) object.SetLayer(node.Parent->Built->Layer());
  for (size_t i = 0; i < node.Components.size(); ++i) {
    // The object has one component before those of the file are attached, so component i of the
    // node is at i + 1. BuildShape has already read "enabled", which is therefore skipped.
    FieldReader(&node).ReadRecord(FieldRefOf(*object.Components()[i + 1]), node.Components[i], "enabled");
  }
  // Some shorthands build on the result of others, so Order decides and not the order in the file.
  // With margin="8" stretch="both", stretch (-1) runs before margin (0), which needs the stretched
  // anchors. The sort is stable, so equal orders keep the order of the file. Find is not tested
  // for null: a name in Shorthands must be a registered one.
  std::ranges::stable_sort(node.Shorthands, {},
                           [](const ContentAttribute& each) { return ObjectShorthand::Find(each.Name)->Order; });
  for (const ContentAttribute& each : node.Shorthands) {
    At(each.Place, each.Name, [&] { ObjectShorthand::Find(each.Name)->Apply(object, each.Value); });
  }
  for (const auto& child : node.Children) FillFields(*child);
}

void Build(Blueprint& blueprint, SceneObject& root) {
  try {
    BuildShape(blueprint, root);
    FillFields(blueprint);
  } catch (...) {
    // The objects made so far hang below the root, so discarding it covers a tree that was left
    // half built by either pass.
    Lifecycle::Discard(root);
    throw;
  }
}

void CheckFile(ContentLibrary& library, std::string_view file) {
  if (file.starts_with("Configs/")) return;  // Not objects; they have a check of their own.
  // Scene and asset files also end in ".xml", so the longer suffixes must be tested before the
  // template suffix is cut off. A file with another root element than <Object> matches no branch
  // and passes without a build.
  if (file.ends_with(library.SceneSuffix)) {
    Lifecycle::Discard(*library.BuildScene(FileNameOf(Without(library.SceneSuffix, file))));
  } else if (file.ends_with(library.AssetSuffix)) {
    library.Load(Without(library.AssetSuffix, file));
  } else if (const ContentElement* source = library.FindTemplateSource(Without(library.TemplateSuffix, file))) {
    // An abstract template has gaps that its users fill, so it is built only as a part of them.
    if (source->Find("abstract")) {
      // The result is dropped; the expansion runs for the faults that it raises.
      Blueprint::Expand(*source, "", library);
    } else {
      library.Load(Without(library.TemplateSuffix, file));
    }
  }
}

const ContentCheck Objects{"templates, scenes and assets", [](ContentReport& report) {
                             for (const std::string& file : ContentFiles::List("", ".xml")) {
                               report.Check(file, [&] { CheckFile(ContentLibrary::Instance(), file); });
                             }
                           }};

}  // namespace

ContentLibrary& ContentLibrary::Instance() { return Global<ContentLibrary>(); }

ContentLibrary::~ContentLibrary() {
  for (const auto& [path, loaded] : _loaded) {
    // Other holders may still have references to these objects, so they are ended explicitly and
    // not just released. Scene holders are not listed in _loaded and are left to whoever asked
    // BuildScene for them.
    if (const Ref<SceneObject> root = loaded.As<SceneObject>()) Lifecycle::Discard(*root);
    if (const Ref<DataAsset> asset = loaded.As<DataAsset>()) asset->MarkDestroyed();
  }
}

const ContentElement* ContentLibrary::FindSource(const std::string& file) {
  if (const auto found = _sources.find(file); found != _sources.end()) return &found->second;
  // A miss is not remembered, so a file that is mounted later is found by the next call. A file
  // that was parsed once is not read again, even if another is mounted over it.
  if (!ContentFiles::Exists(file)) return nullptr;
  // Nodes of a std::map do not move, so the returned pointer stays good while nested loads add
  // more files.
  return &_sources.emplace(file, ContentElement::Load(file)).first->second;
}

const ContentElement* ContentLibrary::FindTemplateSource(std::string_view path) {
  const ContentElement* source = FindSource(std::string(path).append(TemplateSuffix));
  // Another root element counts as no template, which lets Load go on to the asset of that path.
  return source && source->Name == "Object" ? source : nullptr;
}

Object* ContentLibrary::Load(std::string_view path) {
  // An entry whose reference tests as empty does not count, and its path is loaded again.
  if (const auto found = _loaded.find(path); found != _loaded.end() && found->second) return found->second.Get();
  // A template is preferred when a path has both a template and an asset.
  if (const ContentElement* source = FindTemplateSource(path)) return LoadTemplate(path, *source);
  if (const ContentElement* source = FindSource(std::string(path).append(AssetSuffix))) return LoadAsset(path, *source);
  return nullptr;
}

// Both kinds are listed before their fields are read, so that two files can refer to each other.
Object* ContentLibrary::LoadTemplate(std::string_view path, const ContentElement& source) {
  const std::unique_ptr<Blueprint> blueprint = Blueprint::Expand(source, FileNameOf(path), *this);
  const Ref<SceneObject> root = Lifecycle::CreateDetached(blueprint->Name);
  // A nested Load of this path during Build returns this root, whose components and fields may not
  // be complete yet.
  _loaded[std::string(path)] = root;
  Build(*blueprint, *root);
  return root.Get();
}

Object* ContentLibrary::LoadAsset(std::string_view path, const ContentElement& source) {
  const Ref<DataAsset> asset = CreateRegistered<DataAsset>(source, "data asset");
  // The name is set before OnLoaded, which can therefore use Name().
  asset->_name = FileNameOf(path);
  _loaded[std::string(path)] = asset;
  try {
    FieldReader().ReadRecord(FieldRefOf(*asset), source);
    // Whatever OnLoaded throws without a place of its own is reported at the root element.
    At(source.Place, source.Name, [&] { asset->OnLoaded(); });
  } catch (...) {
    // A file loaded from within ReadRecord may already refer to this asset, so it is marked and
    // not merely dropped.
    asset->MarkDestroyed();
    throw;
  }
  return asset.Get();
}

const std::string* ContentLibrary::FindSceneFile(std::string_view name) {
  // Listed again on a miss, since a bundle may have brought more.
  if (!_sceneFiles.contains(name)) {
    std::map<std::string, std::string, std::less<>> files;
    for (const std::string& file : ContentFiles::List("", SceneSuffix)) {
      const auto [entry, added] = files.emplace(FileNameOf(Without(SceneSuffix, file)), file);
      // Scenes are known by file name alone, so "a/Menu.scene.xml" and "b/Menu.scene.xml" clash
      // although their folders differ.
      if (!added) throw ContentError(file, 0, "this scene has the same name as " + entry->second);
    }
    // Replaced only once the whole listing has passed; a clash leaves the former map as it was.
    _sceneFiles = std::move(files);
  }
  const auto found = _sceneFiles.find(name);
  return found == _sceneFiles.end() ? nullptr : &found->second;
}

bool ContentLibrary::HasScene(std::string_view name) { return FindSceneFile(name) != nullptr; }

Ref<SceneObject> ContentLibrary::BuildScene(std::string_view name) {
  const std::string* file = FindSceneFile(name);
  const ContentElement* source = file ? FindSource(*file) : nullptr;
  if (!source) throw ArgumentException("There is no scene \"" + std::string(name) + "\"");
  if (source->Name != "Scene") source->Place.Fail("the root element of a scene is <Scene>");
  const std::unique_ptr<Blueprint> blueprint = Blueprint::Expand(*source, name, *this);
  // The <Scene> element itself becomes the holder, so a component written directly in it has no
  // object of the scene to belong to.
  if (!blueprint->Components.empty()) blueprint->Components.front().Place.Fail("a component belongs in an <Object>");
  Ref<SceneObject> holder = Lifecycle::CreateDetached(std::string(name));
  Build(*blueprint, *holder);
  return holder;
}
