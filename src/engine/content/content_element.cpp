/*
 * Turns one XML text into a tree of elements that know their file and line. Converter takes its
 * own copy of the text, records where the lines end, lets pugixml parse the copy in place and then
 * walks the nodes, mapping the address of each name back to a line. The tree copies its strings,
 * so it outlives the parser and the buffer; the file name is one string that the places share.
 * Faults leave through Fail as a ContentError.
 */
#include "engine/content/content_element.h"

#include <algorithm>
#include <pugixml.hpp>

#include "base/exception.h"
#include "engine/content/content_files.h"

namespace {

/// Far beyond any real file, and far below what the recursive readers could take.
constexpr int MaxDepth = 100;

class Converter {
 public:
  Converter(std::string_view xml, std::string_view fileName)
      : _buffer(xml), _file(std::make_shared<const std::string>(fileName)) {
    // The offsets are collected in rising order, which the binary search in PlaceAt depends on.
    for (size_t at = xml.find('\n'); at != xml.npos; at = xml.find('\n', at + 1)) _lineEnds.push_back(at);
  }

  ContentElement Parse() {
    // Parsed in place, so that the address of a name tells its line.
    pugi::xml_document document;
    const pugi::xml_parse_result result =
        document.load_buffer_inplace(_buffer.data(), _buffer.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!result) PlaceAt(result.offset).Fail(std::string("malformed XML: ") + result.description());
    const pugi::xml_node root = document.document_element();
    if (const pugi::xml_node extra = root.next_sibling(); extra.type() == pugi::node_element) {
      PlaceOf(extra.name()).Fail("a file has one root element");
    }
    return Convert(root, 0);
  }

 private:
  ContentPlace PlaceAt(size_t offset) const {
    return {_file, static_cast<int>(std::ranges::lower_bound(_lineEnds, offset) - _lineEnds.begin()) + 1};
  }
  // The name must point into _buffer, as the names of nodes parsed in place do; the subtraction
  // means nothing for other pointers.
  ContentPlace PlaceOf(const char* name) const { return PlaceAt(name - _buffer.data()); }

  ContentElement Convert(pugi::xml_node node, int depth) const {
    ContentElement element{.Name = node.name(), .Place = PlaceOf(node.name())};
    // The root has depth 0, so 101 nested levels pass and the next one fails before its children
    // are visited.
    if (depth > MaxDepth) element.Place.Fail("the elements nest too deeply");
    for (const pugi::xml_attribute attribute : node.attributes()) {
      const ContentPlace place = PlaceOf(attribute.name());
      // pugixml itself accepts a repeated attribute, so the repeat has to be caught here.
      if (element.Find(attribute.name())) place.Fail(std::string(attribute.name()) + " is given twice");
      element.Attributes.push_back({attribute.name(), attribute.value(), place});
    }
    for (const pugi::xml_node child : node.children()) {
      if (child.type() == pugi::node_element) {
        element.Children.push_back(Convert(child, depth + 1));
      } else {
        // Pieces of text around child elements are joined: <a>x<b/>y</a> has the text "xy".
        element.Text += child.value();
      }
    }
    return element;
  }

  std::string _buffer;
  std::shared_ptr<const std::string> _file;
  std::vector<size_t> _lineEnds;
};

}  // namespace

void ContentPlace::Fail(std::string_view text) const { throw ContentError(File ? *File : "", Line, text); }

ContentElement ContentElement::Load(std::string_view path) { return Parse(ContentFiles::Read(path), path); }

ContentElement ContentElement::Parse(std::string_view xml, std::string_view fileName) {
  return Converter(xml, fileName).Parse();
}

// The pointer leads into Attributes, so it holds until that vector changes.
const ContentAttribute* ContentElement::Find(std::string_view attribute) const {
  const auto found = std::ranges::find(Attributes, attribute, &ContentAttribute::Name);
  return found == Attributes.end() ? nullptr : &*found;
}

const ContentAttribute& ContentElement::Require(std::string_view attribute) const {
  if (const ContentAttribute* found = Find(attribute)) return *found;
  // Fail does not return, so no path ends without a reference.
  Place.Fail("<" + Name + "> needs " + std::string(attribute) + "=\"...\"");
}
