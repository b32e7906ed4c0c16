/*
 * Loads the catalogue of avatars and frames from two data tables and answers lookups in it. The
 * first call to Dict or DictFrame runs Build for its table, which pairs each usable row with its
 * atlas sprite; later calls return the filled map. Both lookups go through these accessors, so
 * callers need no loading step, and they return null for an id that has no row.
 */
#include "cooking/ui/avatars/holder_tournament_avatars.h"

#include "base/strings.h"
#include "economy/game_data.h"
#include "engine/render/sprite_atlas.h"

REGISTER_COMPONENT(Holder_Tournament_Avatars);

namespace GameData {

/// A row of "AvatarData" or "AvatarFrameData": "City_Index", and whether it counts.
template <const char* Name>
struct AvatarRow final : Row {
  static constexpr std::string_view Schema = Name;
  void Describe(Fields& f) override { f("Valid", Valid); }

  bool Valid = false;
};

// Named arrays, because a string literal cannot be a template argument.
inline constexpr char AvatarDataName[] = "AvatarData";
inline constexpr char AvatarFrameDataName[] = "AvatarFrameData";
using AvatarData = AvatarRow<AvatarDataName>;
using AvatarFrameData = AvatarRow<AvatarFrameDataName>;

namespace {

const Kind<AvatarData> Avatars;
const Kind<AvatarFrameData> Frames;

}  // namespace
}  // namespace GameData

namespace {

/// "New_York_2" is the city "New" in the map and "NewYork" in the item, at index 2.
template <class Table, class Item, class Key>
void Build(std::unordered_map<Key, Item>& map, std::string_view atlas, Key (Item::*key)() const) {
  const SpriteAtlas pictures = SpriteAtlas::Find(atlas);
  for (const auto& row : GameData::All<Table>()) {
    const std::vector<std::string> pieces = Strings::Split(row.Key, '_');
    // A key without an underscore carries no index, so its row is dropped.
    if (pieces.size() < 2) continue;
    Item item;
    // The last piece must be numeric, as stoi throws otherwise: "NewYork_2" gives 2.
    item.Index = std::stoi(pieces.back());
    for (size_t i = 0; i + 1 < pieces.size(); ++i) item.CityName += pieces[i];
    item.Picture = pictures.GetSprite(row.Key);
    item.IsValid = row.Valid;
    Item keyed = item;
    keyed.CityName = pieces.front();
    // When two rows come to the same key, try_emplace keeps the first.
    map.try_emplace((keyed.*key)(), std::move(item));
  }
}

}  // namespace

void Holder_Tournament_Avatars::Describe(Fields& f) {
  f("DefaultAvatar", DefaultAvatar);
  f("DefaultAvatarFrame", DefaultAvatarFrame);
}

const std::unordered_map<AvatarId, Item_Tournament_Avatar>& Holder_Tournament_Avatars::Dict() const {
  // The flag is raised before building, so even an empty table is read only once.
  if (!std::exchange(_built, true)) {
    Build<GameData::AvatarData>(_avatars, "AtlasUIAvatars", &Item_Tournament_Avatar::ID);
  }
  return _avatars;
}

const std::unordered_map<AvatarFrame, Item_Tournament_AvatarFrame>& Holder_Tournament_Avatars::DictFrame() const {
  if (!std::exchange(_builtFrames, true)) {
    Build<GameData::AvatarFrameData>(_frames, "AtlasUIAvatarFrames", &Item_Tournament_AvatarFrame::Frame);
  }
  return _frames;
}

const Item_Tournament_Avatar* Holder_Tournament_Avatars::GetAvatarByID(const AvatarId& id) const {
  // The third field is false because ID() builds the stored keys that way.
  const auto found = Dict().find({id.CityName, id.Index, false});
  return found != Dict().end() ? &found->second : nullptr;
}

const Item_Tournament_AvatarFrame* Holder_Tournament_Avatars::GetAvatarFrameByID(const AvatarFrame& frame) const {
  const auto found = DictFrame().find(frame);
  return found != DictFrame().end() ? &found->second : nullptr;
}
