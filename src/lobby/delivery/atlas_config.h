#pragma once

#include <map>
#include <string_view>

#include "base/cancellation.h"
#include "base/enum.h"
#include "base/ordered_map.h"
#include "engine/content/data_asset.h"
#include "engine/render/sprite.h"
#include "utils/core/game_validor.h"
#include "utils/lobby/image_tool.h"

DECLARE_NAMED_ENUM(ItemType);
struct RewardData;

/// Each name is also the tag of an `<Atlas>` in a sprite table.
NAMED_ENUM(AtlasType, AtlasMissionGame, AtlasShop, AtlasProfile, AtlasEventCustomer, AtlasSceneGame, AtlasLobby,
           AtlasPeriodicalPass, AtlasGuildUI, AtlasUI, AtlasUIAvatars, AtlasUIAvatarFrames, AtlasUIPack);

/// The lobby's icons by name: content/lobby/AtlasConfig.asset.xml. A missing one is an empty sprite.
class AtlasConfig final : public DataAsset {
 public:
  static AtlasConfig& Instance();

  void Describe(Fields& f) override;

  /// Logs a missing atlas and gives null.
  SpriteAtlasLibrary* GetAtlas(AtlasType type);
  Sprite GetSprite(AtlasType type, std::string_view name);

  Sprite GetShopIcon(std::string_view key) { return GetSprite(AtlasType::AtlasShop, key); }
  Sprite GetEventCustomer(std::string_view key) { return GetSprite(AtlasType::AtlasEventCustomer, key); }
  Sprite GetSceneGameIcon(std::string_view key) { return GetSprite(AtlasType::AtlasSceneGame, key); }
  Sprite GetQuestIcon(std::string_view areaKey) { return GetSceneGameIcon(areaKey); }
  Sprite GetLobbyObject(std::string_view key) { return GetSprite(AtlasType::AtlasLobby, key); }
  Sprite GetOnUIAtlas(std::string_view key) { return GetSprite(AtlasType::AtlasUI, key); }
  Sprite GetSubjectPackIcon(std::string_view pack) { return GetSprite(AtlasType::AtlasUIPack, pack); }
  Sprite GetProfileIcon(int index);
  /// Logs a missing one.
  Sprite GetItemIcon(ItemType type);
  /// By the key of a decoration's row.
  Sprite GetLobbyObjectIcon(std::string_view key);
  Sprite GetLobbyItemIcon(std::string_view key) { return GetLobbyObjectIcon(key); }
  Sprite GetIcon(const RewardData& reward);

  /// Both act at the end of the frame. The first shrinks the icon to fit the image's parent.
  void SetItemIcon(ItemType type, const Ref<Image>& image, CancellationToken token = {});
  void SetItemIcon2(ItemType type, const Ref<Image>& image, bool nativeSize);
  /// Forgets the sprites found so far, so that a check of the data sees the atlases afresh.
  void ClearBeforeGDEValid() { _dictAtlasSpriteCache.clear(); }
  /// Every atlas that the config names is there.
  static bool Valid(const OrderedMap<AtlasType, SpriteAtlas>& atlas) { return GameValidor::Valid(atlas); }
  /// No city has a currency of its own.
  Sprite GetCityGoldSprite(std::string_view /*cityName*/) { return {}; }

 private:
  /// Atlases that stand in for the ones of the same type in the sprite tables.
  OrderedMap<AtlasType, SpriteAtlas> _atlas;
  std::map<AtlasType, SpriteAtlasLibrary> _dictAtlasSpriteCache;
};

/// Finds atlases by tag, also for the sprites that the engine binds late.
namespace AtlasBundleManager {

SpriteAtlas GetAtlas(const std::string& tag);

}  // namespace AtlasBundleManager
