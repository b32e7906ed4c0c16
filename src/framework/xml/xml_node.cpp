#include "framework/xml/xml_node.h"

#include <pugixml.hpp>

#include "base/exception.h"
#include "base/format.h"
#include "base/geometry.h"

namespace {

/// Compares without measuring `text` first: most names differ in their first letters.
bool IsNamed(const char* text, std::string_view name) {
  for (const char c : name) {
    if (*text++ != c) return false;
  }
  return *text == '\0';
}

XmlNode ElementFrom(pugi::xml_node node, std::string_view name) {
  for (; node; node = node.next_sibling()) {
    // Only elements have names, since declarations and processing instructions are not kept.
    if (name.empty() ? node.type() == pugi::node_element : IsNamed(node.name(), name)) break;
  }
  return XmlNode(node.internal_object());
}

pugi::xml_node Readable(XmlNode node) { return pugi::xml_node(node.Native()); }

pugi::xml_node Writable(XmlNode node) {
  if (!node) throw NullReferenceException("Cannot change an absent XML node");
  return Readable(node);
}

pugi::xpath_node_set Select(XmlNode node, std::string_view xpath) {
  try {
    return Readable(node).select_nodes(std::string(xpath).c_str());
  } catch (const pugi::xpath_exception& error) {
    throw FormatException(Format("Bad XPath expression '{0}': {1}", xpath, error.what()));
  }
}

struct StringWriter final : pugi::xml_writer {
  void write(const void* data, std::size_t size) override { text.append(static_cast<const char*>(data), size); }

  std::string text;
};

std::string Print(XmlNode node, unsigned flags) {
  StringWriter writer;
  Readable(node).print(writer, "  ", flags, pugi::encoding_utf8);
  return std::move(writer.text);
}

}  // namespace

std::string_view XmlNode::Name() const { return Readable(*this).name(); }

std::string XmlNode::InnerText() const { return Readable(*this).text().get(); }

std::string XmlNode::OuterXml() const { return Print(*this, pugi::format_raw); }

std::string XmlNode::IndentedXml() const { return Print(*this, pugi::format_indent); }

XmlNode XmlNode::Parent() const { return XmlNode(Readable(*this).parent().internal_object()); }

XmlChildren XmlNode::Children(std::string_view name) const {
  return {ElementFrom(Readable(*this).first_child(), name), name};
}

XmlNode XmlNode::SelectFirstNode(std::string_view name) const { return name.empty() ? XmlNode() : *Children(name); }

XmlNode XmlNode::SelectFirstNode(std::string_view parentName, std::string_view name) const {
  return SelectFirstNode(parentName).SelectFirstNode(name);
}

XmlNode XmlNode::NextSibling(std::string_view name) const { return ElementFrom(Readable(*this).next_sibling(), name); }

std::vector<XmlNode> XmlNode::SelectNodes(std::string_view xpath) const {
  pugi::xpath_node_set found = Select(*this, xpath);
  found.sort();
  std::vector<XmlNode> elements;
  for (const pugi::xpath_node& item : found) {
    if (item.node().type() == pugi::node_element) elements.emplace_back(item.node().internal_object());
  }
  return elements;
}

void XmlNode::ForEachAttr(FunctionRef<void(std::string_view, std::string_view)> visit) const {
  for (const pugi::xml_attribute attribute : Readable(*this).attributes()) visit(attribute.name(), attribute.value());
}

XmlNode XmlNode::AddChild(std::string_view name) const {
  return XmlNode(Writable(*this).append_child(std::string(name).c_str()).internal_object());
}

XmlNode XmlNode::AddCopy(XmlNode source) const {
  return XmlNode(Writable(*this).append_copy(Readable(source)).internal_object());
}

void XmlNode::AddContentOf(XmlNode source) const {
  pugi::xml_node target = Writable(*this);
  for (const pugi::xml_attribute attribute : Readable(source).attributes()) target.append_copy(attribute);
  for (const pugi::xml_node child : Readable(source).children()) target.append_copy(child);
}

void XmlNode::MoveToEnd(XmlNode child) const { Writable(*this).append_move(Readable(child)); }

void XmlNode::RemoveChild(XmlNode child) const { Writable(*this).remove_child(Readable(child)); }

void XmlNode::RemoveAttr(std::string_view name) const { Writable(*this).remove_attribute(std::string(name).c_str()); }

int XmlNode::SetValuesAt(std::string_view xpath, std::string_view value) const {
  const std::string text(value);
  int count = 0;
  for (const pugi::xpath_node& item : Select(*this, xpath)) {
    if (item.attribute().set_value(text.c_str()) || item.node().set_value(text.c_str())) ++count;
  }
  return count;
}

std::optional<std::string_view> XmlNode::FindAttr(std::string_view name) const {
  // Past the last attribute the name is empty, which spares a call into the library for each one.
  pugi::xml_attribute attribute = Readable(*this).first_attribute();
  for (const char* text; *(text = attribute.name()); attribute = attribute.next_attribute()) {
    if (IsNamed(text, name)) return attribute.value();
  }
  return std::nullopt;
}

std::string XmlNode::GetNotEmptyStringAttr(std::string_view name) const {
  const std::string_view value = FindAttr(name).value_or("");
  if (value.empty())
    throw InvalidOperationException(Format("GetNotEmptyStringAttr: string attribute wrong({0})", name));
  return std::string(value);
}

Vector2 XmlNode::CreateVectorFromNode() const { return {GetAttrValue("x", 0.f), GetAttrValue("y", 0.f)}; }

void XmlNode::SaveVectorToNode(const Vector2& vector) const {
  AddAttrValue("x", vector.x);
  AddAttrValue("y", vector.y);
}

std::vector<std::string> XmlNode::LoadNodeList(std::string_view name, std::string_view attrName,
                                               const char* fallback) const {
  return LoadNodeList(name, attrName, std::string(fallback));
}

std::vector<std::string> XmlNode::LoadNodeList(std::string_view name, std::string_view attrName) const {
  return LoadNodeRawList(name, [&](XmlNode child) { return child.GetNotEmptyStringAttr(attrName); });
}

OrderedMap<std::string, std::string> XmlNode::LoadNodeDict(std::string_view name, const char* fallback) const {
  return LoadNodeDict(name, std::string(fallback));
}

void XmlNode::AddAttrText(std::string_view name, const std::string& text) const {
  const std::string terminated(name);
  pugi::xml_node element = Writable(*this);
  element.remove_attribute(terminated.c_str());
  element.append_attribute(terminated.c_str()).set_value(text.c_str());
}

void XmlNode::SetAttrText(std::string_view name, const std::string& text) const {
  Writable(*this).attribute(std::string(name).c_str()).set_value(text.c_str());
}

std::size_t XmlChildren::Count() const {
  std::size_t count = 0;
  for (XmlNode node = _current; node; node = node.NextSibling(_name)) ++count;
  return count;
}
