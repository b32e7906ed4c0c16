/*
 * Walks the objects below this one and turns each text's place in the tree into both a locale id
 * and a path of XML elements. `StartCheckText` loads the earlier document or starts an empty one,
 * lets `CheckText` recurse through the children, then writes the result back. One list of names
 * from `GetSceneObjectPath` feeds both forms: `GetIdPath` joins it with dots, `CreateElement`
 * nests it. `CheckText` and `CreateElement` work on the document held in `_xmlDoc`, which needs
 * its "root" element before they run.
 */
#include "debug/gui/checker_text.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <optional>
#include <sstream>

#include "base/fields.h"
#include "base/strings.h"
#include "cooking/ui/common/locale_text.h"
#include "engine/render/text.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/operations.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "framework/log/log.h"
#include "platform/data_folder.h"
#include "platform/file_system.h"

REGISTER_COMPONENT(Checker_Text);

namespace {

/// Object names become element names; what an element name cannot hold becomes "_".
std::string ElementName(const std::string& name) {
  // "2 Title (old)" gives "2_Title__old_" and then "_2_Title__old_", since an element name cannot
  // begin with a digit. A "/" is replaced too, which lets `FindNode` split a joined path at its
  // slashes.
  std::string element;
  for (const char c : name)
    element += std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.' ? c : '_';
  if (element.empty() || !(std::isalpha(static_cast<unsigned char>(element[0])) || element[0] == '_')) {
    element.insert(0, "_");
  }
  return element;
}

// The whole trimmed text must parse: "12.5" is a number, while "3/5" is not, as `stod` stops after
// one of its three characters. It throws when nothing parses or the value is out of range, and
// both count as words.
bool IsNumber(const std::string& text) {
  const std::string trimmed(Strings::Trim(text));
  if (trimmed.empty()) return false;
  size_t used = 0;
  try {
    std::stod(trimmed, &used);
  } catch (const std::exception&) {
    return false;
  }
  return used == trimmed.size();
}

// Gives a null node as soon as one name is missing. Where siblings share a name, the first is
// taken.
pugi::xml_node FindNode(pugi::xml_document& document, const std::string& nodePath) {
  pugi::xml_node node = document;
  for (const std::string& name : Strings::Split(nodePath, '/')) {
    node = node.child(name.c_str());
    if (!node) break;
  }
  return node;
}

}  // namespace

Checker_Text::Checker_Text() : _xmlDoc(std::make_unique<pugi::xml_document>()) {}
Checker_Text::~Checker_Text() = default;

void Checker_Text::Describe(Fields& f) {
  f("StartPath", StartPath);
  f("IgnorePath", IgnorePath);
}

void Checker_Text::DescribeOperations(Operations& op) { op("StartCheckText", &Checker_Text::StartCheckText); }

std::string Checker_Text::TextsSavePath() { return DataFolder::PathOf("GeneratedXML.xml"); }

void Checker_Text::StartCheckText() {
  _xmlDoc = std::make_unique<pugi::xml_document>();
  const std::optional<std::string> saved = FileSystem::Current().TryRead(TextsSavePath());
  // A missing file, one that does not parse and one without "root" all lead to a new document. The
  // reset clears whatever a failed load left in it.
  if (!saved || !_xmlDoc->load_buffer(saved->data(), saved->size()) || !_xmlDoc->child("root")) {
    _xmlDoc->reset();
    _xmlDoc->append_child("root");
  }
  CheckText(GetTransform());
  std::ostringstream text;
  _xmlDoc->save(text, "  ");
  FileSystem::Current().Write(TextsSavePath(), text.str());
}

void Checker_Text::CheckText(const Transform& parent) {
  for (const Ref<Transform>& child : parent.Children()) {
    if (!child) continue;
    if (const Ref<Text> text = child->GetObject().GetComponent<Text>()) {
      // A number gets no id and no element, but its style is still adjusted below.
      if (!IsNumber(text->GetText())) {
        const std::vector<std::string> path = GetSceneObjectPath(*child);
        const std::string id = GetIdPath(path);
        Log::Write(LogTag::Utils, LogType::Log, {}, "child id_path = " + id);
        child->GetObject().GetOrAddComponent<LocaleText>()->Id = id;
        CreateElement(path, text->GetText());
      }
      // A text that may not shrink is one that overflows in a longer language.
      TextStyleChanges& style = text->OwnStyle();
      if (text->Style().MinScale >= 1) {
        style.Size = text->FontSize();
        style.MinScale = 0.5f;
        style.Wrap = true;
      }
    }
    CheckText(*child);
  }
}

bool Checker_Text::IsIgnored(const std::string& name) const {
  return std::ranges::find(IgnorePath, name) != IgnorePath.end();
}

std::vector<std::string> Checker_Text::GetSceneObjectPath(const Transform& child) const {
  std::vector<std::string> path;
  // The walk goes upwards, so each name goes in at the front. It stops before this object, whose
  // own name is never part of the path.
  for (Ref<Transform> parent = child.Parent(); parent && &*parent != &GetTransform(); parent = parent->Parent()) {
    const std::string& name = parent->GetObject().Name();
    if (!IsIgnored(name)) path.insert(path.begin(), name);
  }
  const Ref<Transform> parent = child.Parent();
  // A text directly under a button leaves out its own name: Panel, Play, Label gives "Panel.Play"
  // when Play holds the button.
  const bool isButtonLabel = parent && parent->GetObject().GetComponent<Button>();
  if (!isButtonLabel && !IsIgnored(child.GetObject().Name())) path.push_back(child.GetObject().Name());
  if (!StartPath.empty()) path.insert(path.begin(), StartPath);
  return path;
}

std::string Checker_Text::GetIdPath(const std::vector<std::string>& path) { return Strings::Join(".", path); }

// `index` is included: for "Shop", "Buy 1" and index 1 the result is "root/Shop/Buy_1".
std::string Checker_Text::GetNodePath(const std::vector<std::string>& path, size_t index) {
  std::string nodePath = "root";
  for (size_t i = 0; i <= index && i < path.size(); ++i) nodePath += "/" + ElementName(path[i]);
  return nodePath;
}

void Checker_Text::CreateElement(const std::vector<std::string>& path, const std::string& value) {
  // Goes from the top down, so the parent of each new element already exists when it is appended
  // to.
  for (size_t i = 0; i < path.size(); ++i) {
    const std::string parentPath = i == 0 ? "root" : GetNodePath(path, i - 1);
    const std::string childPath = GetNodePath(path, i);
    Log::Write(LogTag::Utils, LogType::Log, {},
               "_path = " + path[i] + " parent_path = " + parentPath + " child_path = " + childPath);
    if (FindNode(*_xmlDoc, childPath)) continue;
    pugi::xml_node element = FindNode(*_xmlDoc, parentPath).append_child(ElementName(path[i]).c_str());
    // Only where the element is made: a later run keeps the first words recorded.
    if (i + 1 == path.size()) element.append_attribute("text") = value.c_str();
  }
}
