#pragma once

#include <map>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/sprite.h"

class ArtFile;
class ContentReport;
class Fields;
struct PictureLayer;

/// Every sprite and atlas that content/art/ defines. Names are gathered at first use, and pictures made on demand.
class SpriteLibrary {
 public:
  struct Atlas {
    std::vector<std::string> Folders;
    bool IsAwaitingRequest = false;
  };

  static SpriteLibrary& Instance();
  SpriteLibrary();
  ~SpriteLibrary();

  /// None for an unknown name; throws `ContentError` for a faulty sprite.
  Sprite Find(std::string_view name);
  Sprite FindEmoji(std::string_view emoji);
  /// Sorted.
  std::vector<std::string> Names(std::string_view prefix = {}) const;
  const Atlas* FindAtlas(std::string_view tag) const;

  void Check(ContentReport& report);

 private:
  struct Entry {
    /// Where a table defines it; without a table it is a picture file.
    const ArtFile* Table = nullptr;
    pugi::xml_node Node;
    std::string File;
    Sprite Made;
    bool IsBeingMade = false;
  };

  void IndexFiles();
  void IndexTable(const std::string& path);
  void Add(std::string name, Entry entry);
  std::shared_ptr<Picture> MakeFromTable(const Entry& entry);
  PictureLayer ReadLayer(const Entry& entry, pugi::xml_node node, Fields& fields);
  void RequestAtlasOf(std::string_view name);

  std::map<std::string, Entry, std::less<>> _entries;
  std::map<std::string, Atlas, std::less<>> _atlases;
  std::map<std::string, Sprite, std::less<>> _emoji;
  std::vector<std::unique_ptr<ArtFile>> _tables;
  bool _isIndexed = false;
};
