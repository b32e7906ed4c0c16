/*
 * Loads a folder of XML descriptions into maps of instruments and sounds, and reads their
 * attributes with errors that name a file and line. Elements are light handles into the parsed
 * documents, so the library keeps every document and its text for as long as it lives. The names
 * in `with` and `sound` are looked up on use, not while loading, so files may refer to one another
 * in any order.
 */
#include "library.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "notation.h"

namespace Synth {

std::vector<Element> Element::Children() const {
  std::vector<Element> children;
  for (pugi::xml_node child : _node.children()) children.emplace_back(*_library, child);
  return children;
}

std::string_view Element::Text(const char* attribute) const {
  // An absent attribute reads as empty text, so absent and blank end in the same error. The view
  // points into the document and must not outlive the library.
  const std::string_view text = _node.attribute(attribute).value();
  if (SplitWords(text).empty()) Fail(std::string("'") + attribute + "' is missing");
  return text;
}

float Element::Number(const char* attribute, float fallback) const {
  // Only an absent attribute takes the fallback; a blank or malformed one is an error.
  return Has(attribute) ? Placing([&] { return ParseNumber(Text(attribute)); }) : fallback;
}

float Element::Positive(const char* attribute, float fallback) const {
  const float value = Number(attribute, fallback);
  // The fallback is checked as well, so it too must be above 0.
  if (value <= 0) Fail(std::string("'") + attribute + "' must be above 0");
  return value;
}

std::vector<float> Element::Frequencies(const char* attribute) const {
  std::vector<float> frequencies;
  // `Text` has refused blank text, so the result holds at least one frequency.
  for (std::string_view word : SplitWords(Text(attribute))) {
    frequencies.push_back(Placing([&] { return ParseFrequency(word); }));
  }
  return frequencies;
}

void Element::Allow(const std::string& names) const {
  const std::vector<std::string_view> allowed = SplitWords(names);
  for (pugi::xml_attribute attribute : _node.attributes()) {
    // Catches a misspelt name, which would otherwise go unnoticed and leave the default in force.
    if (std::ranges::find(allowed, attribute.name()) == allowed.end()) {
      Fail(std::string("<") + _node.name() + "> has no attribute '" + attribute.name() + "'");
    }
  }
}

void Element::Fail(const std::string& message) const {
  // Relies on the element's document being in `_files`; `Load` puts it there before making any
  // element.
  const auto file = std::ranges::find_if(_library->_files, [&](const auto& f) { return f.Document == _node.root(); });
  throw DescriptionError(file->Place(_node.offset_debug()) + message);
}

std::string Library::File::Place(ptrdiff_t offset) const {
  const auto end = Text.begin() + std::clamp<ptrdiff_t>(offset, 0, std::ssize(Text));
  return Path + ":" + std::to_string(1 + std::count(Text.begin(), end, '\n')) + ": ";
}

Library::Library(const std::filesystem::path& folder) {
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (entry.path().extension() == ".xml") Load(entry.path());
  }
}

void Library::Load(const std::filesystem::path& path) {
  // A list never moves its entries, so elements of earlier files stay valid as more are loaded.
  File& file = _files.emplace_back();
  file.Path = path.string();
  file.Text = (std::ostringstream() << std::ifstream(path).rdbuf()).str();
  const pugi::xml_parse_result parsed = file.Document.load_string(file.Text.c_str());
  if (!parsed) throw DescriptionError(file.Place(parsed.offset) + parsed.description());

  for (const Element& element : Element(*this, file.Document.document_element()).Children()) {
    if (element.Name() == "Item") continue;  // Only the game's catalogue reads these.
    const bool isSound = element.Name() == "Sound" || element.Name() == "Music";
    if (!isSound && element.Name() != "Instrument")
      element.Fail("unknown element <" + std::string(element.Name()) + ">");
    const std::string id(element.Text("id"));
    // The id becomes the name of the WAV file, and a space would also split its entry in the
    // fingerprint record, which is read word by word.
    if (id.find_first_of("/. ") != std::string::npos) element.Fail("'" + id + "' cannot be a file's name");
    // `Sound` and `Music` share one map and so cannot share an id; an instrument may have the same
    // id as a sound.
    if (!(isSound ? _sounds : _instruments).emplace(id, element).second) element.Fail("'" + id + "' is defined twice");
  }
}

size_t Library::Fingerprint(const Element& sound) const {
  std::ostringstream text;
  Spell(sound, 0, text);
  return std::hash<std::string>()(text.str());
}

void Library::Spell(const Element& element, int depth, std::ostream& out) const {
  constexpr int DeepestUse = 8;
  // A sound that uses itself would recurse for ever; it is stopped on reaching depth 9, as is any
  // chain that deep.
  if (depth > DeepestUse) element.Fail("this sound uses itself");
  // Prints the parsed tree, children included, so a change of mere indentation or of an XML
  // comment does not count as a new sound.
  element._node.print(out);
  for (const Element& layer : element.Children()) {
    if (layer.Has("with")) InstrumentOf(layer)._node.print(out);
    if (layer.Has("sound")) Spell(SoundOf(layer), depth + 1, out);
  }
}

const Element& Library::Find(const std::map<std::string, Element>& among, const Element& user, const char* attribute) {
  const std::string id(user.Text(attribute));
  const auto found = among.find(id);
  if (found == among.end()) user.Fail("'" + id + "' is not defined");
  return found->second;
}

}  // namespace Synth
