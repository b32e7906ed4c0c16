/*
 * Parses an XML file of the art and turns faults in it into errors that carry path and line. The
 * constructor checks the syntax and the root, after which the Read methods fill fields from
 * attributes. The raw text is kept beside the parsed document because LineAt counts line breaks in
 * it.
 */
#include "engine/render/art_file.h"

#include <algorithm>

#include "base/exception.h"
#include "base/format.h"
#include "engine/content/content_files.h"

ArtFile::ArtFile(std::string path, std::string_view rootName)
    : _path(std::move(path)), _text(ContentFiles::Read(_path)) {
  const pugi::xml_parse_result result = _document.load_buffer(_text.data(), _text.size());
  if (!result) throw ContentError(_path, LineAt(result.offset), result.description());
  if (Root().name() != rootName) Fail(Root(), Format("the root element must be <{0}>", rootName));
}

int ArtFile::LineAt(ptrdiff_t offset) const {
  if (offset < 0) return 0;
  const std::string_view before = std::string_view(_text).substr(0, offset);
  return 1 + static_cast<int>(std::ranges::count(before, '\n'));
}

void ArtFile::Fail(pugi::xml_node node, std::string_view text) const { throw ContentError(_path, LineOf(node), text); }

void ArtFile::Read(pugi::xml_node node, const Fields& fields) const {
  for (const pugi::xml_attribute attribute : node.attributes()) {
    const FieldInfo* field = fields.Find(attribute.name());
    if (!field) Fail(node, Format("<{0}> has no attribute {1}", node.name(), attribute.name()));
    Read(node, attribute.name(), field->value);
  }
  // A second pass, since the first sees only attributes that are present.
  for (const FieldInfo& field : fields) {
    if (field.required && !node.attribute(std::string(field.name).c_str())) {
      Fail(node, Format("<{0}> needs {1}", node.name(), field.name));
    }
  }
}

void ArtFile::Read(pugi::xml_node node, const char* attribute, FieldRef value) const {
  const pugi::xml_attribute found = node.attribute(attribute);
  if (!found) return;
  try {
    FieldContext context;
    value.ReadText(found.value(), context);
  } catch (const ContentError&) {
    // This error already names its place, and going through Fail would wrap it again.
    throw;
  } catch (const Exception& error) {
    Fail(node, Format("{0}: {1}", attribute, error.what()));
  }
}
