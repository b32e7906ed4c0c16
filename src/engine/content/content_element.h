#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

/// Where something was written.
struct ContentPlace {
  std::shared_ptr<const std::string> File;
  int Line = 0;
  /// Tells the uses of a template apart, so that its references find its own objects first.
  int Scope = 0;

  /// Throws a `ContentError` that names this place.
  [[noreturn]] void Fail(std::string_view text) const;
};

struct ContentAttribute {
  std::string Name;
  std::string Value;
  ContentPlace Place;
};

/// An XML element of a content file that remembers its lines, so that every fault can name one.
struct ContentElement {
  /// Reads a file under the content root. Malformed XML is a `ContentError`.
  static ContentElement Load(std::string_view path);
  static ContentElement Parse(std::string_view xml, std::string_view fileName);

  const ContentAttribute* Find(std::string_view attribute) const;
  /// Fails when it is absent.
  const ContentAttribute& Require(std::string_view attribute) const;

  std::string Name;
  std::vector<ContentAttribute> Attributes;
  std::vector<ContentElement> Children;
  std::string Text;
  ContentPlace Place;
};
