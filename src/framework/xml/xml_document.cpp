#include "framework/xml/xml_document.h"

#include <algorithm>
#include <new>
#include <pugixml.hpp>

#include "base/format.h"

namespace {

/// Records load their children recursively, so hostile nesting must stop before the stack does.
constexpr int MaxDepth = 200;

[[noreturn]] void ThrowAt(std::string_view text, std::ptrdiff_t offset, std::string_view reason) {
  const std::string_view before = text.substr(0, static_cast<std::size_t>(std::max<std::ptrdiff_t>(offset, 0)));
  const std::size_t lineStart = before.rfind('\n') + 1;
  throw XmlException(reason, static_cast<int>(std::ranges::count(before, '\n')) + 1,
                     static_cast<int>(before.size() - lineStart));
}

/// The parser accepts more around the top element than XML allows.
void CheckTopLevel(const pugi::xml_document& document, std::string_view text) {
  bool hasElement = false;
  for (const pugi::xml_node node : document.children()) {
    if (node.type() == pugi::node_doctype) ThrowAt(text, node.offset_debug(), "A document type is not allowed");
    if (node.type() != pugi::node_element) ThrowAt(text, node.offset_debug(), "Text outside the top element");
    if (std::exchange(hasElement, true)) ThrowAt(text, node.offset_debug(), "More than one top element");
  }
  if (!hasElement) ThrowAt(text, 0, "No top element");
}

void CheckDepth(pugi::xml_node parent, int depth, std::string_view text) {
  if (depth > MaxDepth) ThrowAt(text, parent.offset_debug(), "Elements are nested too deeply");
  for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling())
    CheckDepth(child, depth + 1, text);
}

}  // namespace

XmlException::XmlException(std::string_view reason, int line, int column)
    : FormatException(Format("{0}. Line {1}, position {2}.", reason, line, column + 1)), _line(line), _column(column) {}

XmlDocument::XmlDocument() : _document(std::make_shared<pugi::xml_document>()) {}

XmlDocument XmlDocument::Parse(std::string_view text) {
  XmlDocument document;
  constexpr unsigned Options = pugi::parse_default | pugi::parse_doctype | pugi::parse_fragment;
  const pugi::xml_parse_result result =
      document._document->load_buffer(text.data(), text.size(), Options, pugi::encoding_utf8);
  // Running out of memory says nothing of the text, so it is not reported as a fault in it.
  if (result.status == pugi::status_out_of_memory) throw std::bad_alloc();
  if (!result) ThrowAt(text, result.offset, result.description());
  CheckTopLevel(*document._document, text);
  CheckDepth(*document._document, 0, text);
  return document;
}

XmlNode XmlDocument::Node() const { return XmlNode(_document->internal_object()); }

XmlDocument XmlDocument::Clone() const {
  XmlDocument copy;
  copy._document->reset(*_document);
  return copy;
}

std::string XmlDocument::IndentedXml() const {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n" + Node().IndentedXml();
}
