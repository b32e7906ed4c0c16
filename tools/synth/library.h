#pragma once

#include <filesystem>
#include <list>
#include <map>
#include <pugixml.hpp>
#include <stdexcept>
#include <string>
#include <vector>

namespace Synth {

class Library;

/// A fault in a description; its text starts with the file and line.
struct DescriptionError : std::runtime_error {
  using runtime_error::runtime_error;
};

/// An XML element of a description, read strictly.
class Element {
 public:
  Element(const Library& library, pugi::xml_node node) : _library(&library), _node(node) {}

  std::string_view Name() const { return _node.name(); }
  std::vector<Element> Children() const;
  bool Has(const char* attribute) const { return !_node.attribute(attribute).empty(); }
  /// Fails when the attribute is missing or blank.
  std::string_view Text(const char* attribute) const;
  float Number(const char* attribute, float fallback) const;
  float Positive(const char* attribute, float fallback) const;
  std::vector<float> Frequencies(const char* attribute) const;
  /// Fails on any attribute that is not among the space-separated `names`.
  void Allow(const std::string& names) const;
  [[noreturn]] void Fail(const std::string& message) const;

  /// Runs `read`, and gives this element's place to any error that has none yet.
  auto Placing(auto read) const {
    try {
      return read();
    } catch (const DescriptionError&) {
      throw;
    } catch (const std::runtime_error& error) {
      Fail(error.what());
    }
  }

 private:
  friend class Library;
  const Library* _library;
  pugi::xml_node _node;
};

/// All the instruments and sounds described in one folder.
class Library {
 public:
  explicit Library(const std::filesystem::path& folder);
  Library(const Library&) = delete;

  /// The `Sound` and `Music` elements by id.
  const std::map<std::string, Element>& Sounds() const { return _sounds; }
  /// What the `with` of `user` names.
  const Element& InstrumentOf(const Element& user) const { return Find(_instruments, user, "with"); }
  /// What the `sound` of `user` names.
  const Element& SoundOf(const Element& user) const { return Find(_sounds, user, "sound"); }
  /// Changes whenever the sound's description does, or that of anything it uses.
  size_t Fingerprint(const Element& sound) const;

 private:
  friend class Element;

  struct File {
    std::string Path;
    std::string Text;
    pugi::xml_document Document;

    std::string Place(ptrdiff_t offset) const;
  };

  void Load(const std::filesystem::path& path);
  void Spell(const Element& element, int depth, std::ostream& out) const;
  static const Element& Find(const std::map<std::string, Element>& among, const Element& user, const char* attribute);

  std::list<File> _files;
  std::map<std::string, Element> _instruments;
  std::map<std::string, Element> _sounds;
};

}  // namespace Synth
