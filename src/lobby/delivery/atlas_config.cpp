/*
 * Finds sprites by atlas and name for the lobby's icons. Most getters end in GetSprite, which asks
 * GetAtlas; that looks in the cache, then in the config's own atlases, then in the bundles under
 * the type's name. Atlases that the engine requests by tag skip the cache and the config and go
 * straight to AtlasBundleManager.
 */
#include "lobby/delivery/atlas_config.h"

#include "base/scheduler.h"
#include "engine/content/resources.h"
#include "engine/render/image.h"
#include "engine/scene/application.h"
#include "framework/delivery/addressables.h"
#include "framework/log/debug.h"
#include "lobby/data/currencies_data.h"
#include "lobby/data/data_item.h"
#include "lobby/data/reward_data.h"
#include "lobby/data/rows/decoration_rows.h"

REGISTER_ASSET(AtlasConfig);

namespace {

// The request is answered even when no atlas was found; bind then gets the empty one.
void RequestAtlas(const std::string& tag, Action<const SpriteAtlas&> bind) {
  const SpriteAtlas atlas = AtlasBundleManager::GetAtlas(tag);
  if (!atlas) Debug::LogWarning("[RequestAtlas] " + tag + " is null.");
  bind(atlas);
}

const BootHook AnswerAtlasRequests{BootStage::AfterFirstScene, [] { SpriteAtlas::Requested().Add(RequestAtlas); }};

}  // namespace

SpriteAtlas AtlasBundleManager::GetAtlas(const std::string& tag) {
  Debug::Log("AtlasBundleManager.GetAtlas : " + tag);
  // The bundles are opened before the search by tag, so that an atlas they bring can be found.
  for (const Addressables::Location& location : Addressables::Locate({tag})) Addressables::Open(location);
  return SpriteAtlas::Find(tag);
}

AtlasConfig& AtlasConfig::Instance() { return *Resources::Get<AtlasConfig>("lobby/AtlasConfig"); }

void AtlasConfig::Describe(Fields& f) { f("Atlas", _atlas); }

// Only atlases that were found are cached, so a missing one is searched for and logged again on
// the next call. The pointer leads into the cache and is valid until ClearBeforeGDEValid empties
// it.
SpriteAtlasLibrary* AtlasConfig::GetAtlas(AtlasType type) {
  if (const auto cached = _dictAtlasSpriteCache.find(type); cached != _dictAtlasSpriteCache.end())
    return &cached->second;

  SpriteAtlas atlas = _atlas.GetOr(type);
  if (!atlas) atlas = AtlasBundleManager::GetAtlas(EnumName(type));
  if (atlas) return &_dictAtlasSpriteCache.emplace(type, atlas).first->second;
  Debug::LogErrorFormat("[GetAtlas] {0} is null.", type);
  return nullptr;
}

Sprite AtlasConfig::GetSprite(AtlasType type, std::string_view name) {
  // An empty name returns early, without loading an atlas for it.
  SpriteAtlasLibrary* atlas = name.empty() ? nullptr : GetAtlas(type);
  return atlas ? atlas->GetSprite(name) : nullptr;
}

Sprite AtlasConfig::GetProfileIcon(int index) {
  return GetSprite(AtlasType::AtlasProfile, Format("yonghu_tupian_{0}", index));
}

Sprite AtlasConfig::GetItemIcon(ItemType type) {
  const std::string name = DataItem::GetName(type);
  Sprite icon = GetSprite(AtlasType::AtlasMissionGame, name);
  if (!icon) Debug::LogError("not found item sprite : " + (name.empty() ? EnumName(type) : name));
  return icon;
}

Sprite AtlasConfig::GetLobbyObjectIcon(std::string_view key) {
  const auto* decoration = GameData::Find<GameData::LobbyObjectData>(key);
  return decoration ? GetLobbyObject(decoration->IconKey) : nullptr;
}

Sprite AtlasConfig::GetIcon(const RewardData& reward) {
  // The kind must match what Reward holds, as std::get throws on a mismatch. A value outside these
  // cases falls through to the exception below.
  switch (reward.RewardType) {
    case LobbyRewardType::Currency:
      return CurrenciesData::GetCurrencyIcon(std::get<Currencies>(reward.Reward), reward.Count);
    case LobbyRewardType::MissionGameItem: return GetItemIcon(std::get<ItemType>(reward.Reward));
    case LobbyRewardType::LobbyItem: return GetLobbyItemIcon(reward.GetRewardStr());
    case LobbyRewardType::huoli_wuqiong: return CurrenciesData::Gethuoli_wuqiongIcon();
  }
  throw ArgumentOutOfRangeException("The reward is of no known kind.");
}

void AtlasConfig::SetItemIcon(ItemType type, const Ref<Image>& image, CancellationToken token) {
  ImageTool::FitInParent(image, GetItemIcon(type), token);
}

void AtlasConfig::SetItemIcon2(ItemType type, const Ref<Image>& image, bool nativeSize) {
  // The icon is looked up now; only showing it waits for the end of the frame.
  const auto show = [image, nativeSize, icon = GetItemIcon(type)] {
    image->SetSprite(icon);
    if (!icon) return;
    if (nativeSize) return image->SetNativeSize();
    // With the sprite's own pivot and a zero position, that pivot point lies on the anchor.
    image->GetTransform().SetPivot(icon.Pivot());
    image->GetTransform().SetAnchoredPosition({});
  };
  if (image) Scheduler::AtEndOfFrame({image, show});
}
