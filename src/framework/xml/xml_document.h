#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "base/exception.h"
#include "framework/xml/xml_node.h"

namespace pugi {
class xml_document;
}

/// Text that is not well-formed XML.
class XmlException : public FormatException {
 public:
  XmlException(std::string_view reason, int line, int column);

  /// Counted from 1.
  int Line() const { return _line; }
  /// Counted from 0, in bytes.
  int Column() const { return _column; }

 private:
  int _line;
  int _column;
};

/// An XML document. Copies share one tree, which only one thread may use at a time.
class XmlDocument {
 public:
  /// An empty document.
  XmlDocument();
  /// Throws XmlException. Comments are dropped; a document type, and with it every external entity, is refused.
  static XmlDocument Parse(std::string_view text);

  /// A document whose "root" element holds what the object saves.
  template <XmlNodeSaveable T>
  static XmlDocument CreateFrom(T&& object) {
    XmlDocument document;
    object.Save(document.CreateRoot());
    return document;
  }
  /// A new T that has loaded the "root" element, if there is one.
  template <XmlNodeLoadable T>
  T LoadAs() const {
    return Node().LoadFromXPath("root", T());
  }

  /// The document itself, as the parent of its top element.
  XmlNode Node() const;
  /// The top element if it is named "root".
  XmlNode Root() const { return Node().SelectFirstNode("root"); }
  XmlNode CreateRoot() const { return Node().AddChild("root"); }

  XmlDocument Clone() const;
  std::string OuterXml() const { return Node().OuterXml(); }
  /// With a declaration and indentation, for files that people read.
  std::string IndentedXml() const;

 private:
  std::shared_ptr<pugi::xml_document> _document;
};
