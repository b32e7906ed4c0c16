#pragma once

#include <initializer_list>
#include <pugixml.hpp>
#include <string>
#include <string_view>

#include "base/fields.h"

/// An XML or SVG file of the art folder, able to say where in it a fault lies.
class ArtFile {
 public:
  /// Throws `ContentError` unless it is well formed and its root element has that name.
  ArtFile(std::string path, std::string_view rootName);

  const std::string& Path() const { return _path; }
  pugi::xml_node Root() const { return _document.document_element(); }
  int LineOf(pugi::xml_node node) const { return LineAt(node.offset_debug()); }
  [[noreturn]] void Fail(pugi::xml_node node, std::string_view text) const;

  /// Reads an element's attributes into the fields. One that no field claims is a fault, and so is a missing required
  /// one.
  void Read(pugi::xml_node node, const Fields& fields) const;
  /// Reads one attribute, if it is there.
  void Read(pugi::xml_node node, const char* attribute, FieldRef value) const;

 private:
  int LineAt(ptrdiff_t offset) const;

  std::string _path;
  std::string _text;
  pugi::xml_document _document;
};
