/*
 * Indexes the art folder by sprite name and builds a picture when it is first asked for. Instance
 * fills the entries and atlases once; Find then makes an entry's picture from its file or its
 * table element and keeps it there. Layers of a table sprite look up their sources through Find
 * again, so making one sprite can make several others. Emoji pictures are cached apart, by their
 * text. Making a sprite can also raise a request for the late-bound atlases whose folders contain
 * it.
 */
#include "engine/render/sprite_library.h"

#include <algorithm>
#include <optional>

#include "base/console.h"
#include "base/exception.h"
#include "base/format.h"
#include "base/singleton.h"
#include "base/strings.h"
#include "engine/content/content_check.h"
#include "engine/content/content_files.h"
#include "engine/render/art_file.h"
#include "engine/render/font.h"
#include "engine/render/layered_picture.h"
#include "engine/render/sprite_atlas.h"
#include "engine/render/svg_picture.h"

namespace {

constexpr std::string_view ArtFolder = "art";
constexpr float EmojiSide = 128;

std::string FolderPrefixOf(const ArtFile& table) {
  const std::string folder = table.Root().attribute("Folder").value();
  // A folder "shop" becomes the prefix "shop/", and a table without one adds nothing to its names.
  return folder.empty() ? folder : folder + '/';
}

std::shared_ptr<Picture> MakeFromFile(const std::string& path) {
  if (path.ends_with(".svg")) return std::make_shared<SvgPicture>(path);
  Bitmap pixels = Bitmap::Decode(ContentFiles::Read(path));
  if (pixels.IsEmpty()) throw ContentError(path, 0, "this picture cannot be read");
  return std::make_shared<BitmapPicture>(std::move(pixels));
}

const ContentCheck CheckSprites{"sprites", [](ContentReport& report) { SpriteLibrary::Instance().Check(report); }};

}  // namespace

SpriteLibrary::SpriteLibrary() = default;
SpriteLibrary::~SpriteLibrary() = default;

SpriteLibrary& SpriteLibrary::Instance() {
  SpriteLibrary& library = Global<SpriteLibrary>();
  // The flag is set before indexing begins, so a call to Instance from within IndexFiles does not
  // start it again.
  if (!std::exchange(library._isIndexed, true)) library.IndexFiles();
  return library;
}

void SpriteLibrary::IndexFiles() {
  // A faulty file is logged, and the others still serve.
  for (const std::string& path : ContentFiles::List(ArtFolder)) {
    Guarded([&] {
      if (path.ends_with("sprites.xml")) {
        IndexTable(path);
      } else if (path.ends_with(".svg") || path.ends_with(".png") || path.ends_with(".jpg")) {
        const size_t start = ArtFolder.size() + 1;
        // The name is the path without the art folder and the extension: "art/ui/button.png"
        // becomes "ui/button".
        Add(path.substr(start, path.rfind('.') - start), {.File = path});
      }
    });
  }
}

void SpriteLibrary::IndexTable(const std::string& path) {
  // Entries keep pointers to their table, which stay valid as _tables grows because each table is
  // allocated on its own.
  const ArtFile& table = *_tables.emplace_back(std::make_unique<ArtFile>(path, "Sprites"));
  for (const pugi::xml_node node : table.Root().children()) {
    const std::string_view kind = node.name();
    std::string name = node.attribute("Name").value();
    if (kind == "Sprite" && !name.empty()) {
      // The guard is for one sprite, so a duplicate name costs only that element and the rest of
      // the table is still read.
      Guarded([&] { Add(FolderPrefixOf(table) + name, {.Table = &table, .Node = node, .File = path}); });
    } else if (kind == "Atlas") {
      std::string folders;
      bool isLateBound = false;
      Fields fields;
      fields("Name", name).Required();
      fields("Folders", folders).Required();
      fields("LateBound", isLateBound);
      table.Read(node, fields);
      // Elements with the same name are merged: their folders are appended, and one LateBound
      // among them is enough for the whole atlas.
      Atlas& atlas = _atlases[name];
      atlas.IsAwaitingRequest |= isLateBound;
      // The slash also matters to the prefix test in RequestAtlasOf, where "shop/" must not match
      // "shopping/bag".
      for (const std::string_view folder : Strings::Words(folders)) atlas.Folders.push_back(std::string(folder) + '/');
    } else {
      table.Fail(node, "expected <Sprite Name=...> or <Atlas>");
    }
  }
}

void SpriteLibrary::Add(std::string name, Entry entry) {
  // The first definition stays and the later one is reported. The entry is copied in, since the
  // error message still needs it.
  const auto [known, isNew] = _entries.emplace(std::move(name), entry);
  if (isNew) return;
  throw ContentError(entry.File, entry.Table ? entry.Table->LineOf(entry.Node) : 0,
                     Format("the sprite \"{0}\" is also defined in {1}", known->first, known->second.File));
}

Sprite SpriteLibrary::Find(std::string_view name) {
  const auto found = _entries.find(name);
  if (found == _entries.end()) return {};
  Entry& entry = found->second;
  // Only a finished picture is kept, so a faulty sprite is tried again, and throws again, at each
  // lookup.
  if (entry.Made) return entry.Made;

  // A sprite whose layers lead back to it arrives here a second time while its mark is still set;
  // without this check the recursion would not end.
  if (entry.IsBeingMade) entry.Table->Fail(entry.Node, Format("the sprite \"{0}\" is made from itself", name));
  // The destructor clears the mark on exceptions too, so a sprite that failed once is not later
  // reported as made from itself.
  struct Unmark {
    bool& Mark;
    ~Unmark() { Mark = false; }
  } unmark{entry.IsBeingMade = true};
  const std::shared_ptr<Picture> picture = entry.Table ? MakeFromTable(entry) : MakeFromFile(entry.File);
  picture->Name = name;
  entry.Made = Sprite(picture);
  // The request follows the caching, so a listener that looks up this same sprite gets the
  // finished one.
  RequestAtlasOf(name);
  return entry.Made;
}

std::shared_ptr<Picture> SpriteLibrary::MakeFromTable(const Entry& entry) {
  std::string name;
  std::optional<Vector2> size, pivot;
  std::optional<SpriteBorder> border;
  std::optional<float> pixelsPerUnit;
  Fields fields;
  fields("Name", name);
  fields("Size", size);
  fields("Pivot", pivot);
  fields("Border", border);
  fields("Ppu", pixelsPerUnit);

  // The element may be its own first layer.
  std::vector<PictureLayer> layers;
  if (entry.Node.attribute("From") || entry.Node.attribute("Emoji")) {
    // The sprite's own fields are already in `fields`; ReadLayer adds those of the layer, and the
    // element is read once for both.
    layers.push_back(ReadLayer(entry, entry.Node, fields));
  } else {
    entry.Table->Read(entry.Node, fields);
  }
  for (const pugi::xml_node node : entry.Node.children()) {
    if (std::string_view(node.name()) != "Layer") entry.Table->Fail(node, "expected <Layer>");
    Fields layerFields;
    layers.push_back(ReadLayer(entry, node, layerFields));
  }
  if (layers.empty()) entry.Table->Fail(entry.Node, "a sprite needs From, Emoji or layers");

  // An emoji that is the sprite itself is fitted into a smaller canvas, as its author means, rather than cut to it.
  PictureLayer& own = layers.front();
  if (size && entry.Node.attribute("Emoji") && !entry.Node.attribute("Scale")) {
    // With a Size of 64 by 64 and no outline the scale is 64 / 128 = 0.5; an outline of 8 widens
    // the extent to 144 and gives about 0.44. A larger canvas leaves the scale at 1.
    const float extent = EmojiSide + 2 * own.Outline;
    own.Scale = Vector2(1, 1) * std::min(1.f, std::min(size->x, size->y) / extent);
  }
  // Copied before the layers are moved into the picture, because the defaults below come from it.
  // `own` must not be used after that move.
  const Sprite first = own.Source;
  auto picture = std::make_shared<LayeredPicture>(std::move(layers));
  picture->Size = size.value_or(first.Size());
  picture->Pivot = pivot.value_or(first.Pivot());
  // A sprite that states its Size does not inherit the first layer's border, and has none unless
  // it gives one.
  picture->Border = border.value_or(size ? SpriteBorder() : first.Border());
  picture->PixelsPerUnit = pixelsPerUnit.value_or(first.PixelsPerUnit());
  // Testing for the good case and negating it also rejects values that are not numbers.
  if (!(picture->Size.x > 0 && picture->Size.y > 0 && picture->PixelsPerUnit > 0)) {
    entry.Table->Fail(entry.Node, "Size and Ppu must be positive");
  }
  return picture;
}

PictureLayer SpriteLibrary::ReadLayer(const Entry& entry, pugi::xml_node node, Fields& fields) {
  PictureLayer layer;
  std::string from, emoji;
  fields("From", from);
  fields("Emoji", emoji);
  layer.Describe(fields);
  const ArtFile& table = *entry.Table;
  table.Read(node, fields);

  // The two are equal in emptiness when both are given or both are missing, and either case is an
  // error.
  if (from.empty() == emoji.empty()) table.Fail(node, "a layer needs either From or Emoji");
  if (from.empty()) {
    layer.Source = FindEmoji(emoji);
    if (!layer.Source) table.Fail(node, Format("the emoji font has no single picture for \"{0}\"", emoji));
  } else {
    // A full name wins over one relative to the table's folder. In a table for "shop", "icon"
    // means the sprite "icon" if there is one, and "shop/icon" otherwise.
    layer.Source = Find(_entries.contains(from) ? from : FolderPrefixOf(table) + from);
    if (!layer.Source) table.Fail(node, Format("there is no sprite \"{0}\"", from));
  }
  return layer;
}

Sprite SpriteLibrary::FindEmoji(std::string_view emoji) {
  // The empty sprite goes into the cache at once, so text without a picture is not rendered again
  // at the next lookup.
  const auto [found, isNew] = _emoji.try_emplace(std::string(emoji));
  if (!isNew) return found->second;
  const Bitmap glyph = Font::RenderEmoji(found->first);
  if (glyph.IsEmpty()) return {};

  // The font pads its square pictures at the sides.
  const int side = glyph.Height();
  // Takes the square in the middle: a glyph of 136 by 128 is cropped from x = 4 to a width of 128.
  auto picture = std::make_shared<BitmapPicture>(glyph.Cropped({(glyph.Width() - side) / 2, 0, side, side}));
  picture->Name = emoji;
  picture->Size = {EmojiSide, EmojiSide};
  return found->second = Sprite(picture);
}

std::vector<std::string> SpriteLibrary::Names(std::string_view prefix) const {
  std::vector<std::string> names;
  // The map is sorted, so names with a common prefix lie together and the loop can stop at the
  // first that differs. An empty prefix lists them all.
  for (auto it = _entries.lower_bound(prefix); it != _entries.end() && it->first.starts_with(prefix); ++it) {
    names.push_back(it->first);
  }
  return names;
}

const SpriteLibrary::Atlas* SpriteLibrary::FindAtlas(std::string_view tag) const {
  const auto found = _atlases.find(tag);
  return found == _atlases.end() ? nullptr : &found->second;
}

void SpriteLibrary::RequestAtlasOf(std::string_view name) {
  for (auto& [tag, atlas] : _atlases) {
    const auto holdsIt = [&](const std::string& folder) { return name.starts_with(folder); };
    if (!atlas.IsAwaitingRequest || std::ranges::none_of(atlas.Folders, holdsIt)) continue;
    // Cleared before the signal is raised, so sprites that a listener makes meanwhile do not
    // request the atlas again.
    atlas.IsAwaitingRequest = false;
    // Without an answer, the next of its sprites asks again.
    const auto answer = [tag](const SpriteAtlas& bound) { Instance()._atlases[tag].IsAwaitingRequest = !bound; };
    // The answer holds its own copy of the tag and looks the atlas up anew, so it does not depend
    // on this loop's variables. Answering with an empty atlas leaves the request open.
    SpriteAtlas::Requested()(tag, answer);
  }
}

void SpriteLibrary::Check(ContentReport& report) {
  for (const auto& [name, entry] : _entries) {
    // Looking a sprite up builds its picture, which brings out faults that indexing does not see,
    // such as an unreadable image or an unknown layer source.
    report.Check(entry.File, [&] { Find(name); });
  }
}
