#include "lobby/delivery/atlas_config.h"

#include "engine/content/resources.h"
#include "engine/scene/application.h"
#include "framework/delivery/addressables.h"
#include "framework/log/debug.h"

REGISTER_ASSET(AtlasConfig);

namespace {

void RequestAtlas(const std::string& tag, Action<const SpriteAtlas&> bind) {
  const SpriteAtlas atlas = AtlasBundleManager::GetAtlas(tag);
  if (!atlas) Debug::LogWarning("[RequestAtlas] " + tag + " is null.");
  bind(atlas);
}

const BootHook AnswerAtlasRequests{BootStage::AfterFirstScene, [] { SpriteAtlas::Requested().Add(RequestAtlas); }};

}  // namespace

SpriteAtlas AtlasBundleManager::GetAtlas(const std::string& tag) {
  Debug::Log("AtlasBundleManager.GetAtlas : " + tag);
  for (const Addressables::Location& location : Addressables::Locate({tag})) Addressables::Open(location);
  return SpriteAtlas::Find(tag);
}

AtlasConfig& AtlasConfig::Instance() { return *Resources::Get<AtlasConfig>("lobby/AtlasConfig"); }

void AtlasConfig::Describe(Fields& f) { f("Atlas", _atlas); }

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
  SpriteAtlasLibrary* atlas = name.empty() ? nullptr : GetAtlas(type);
  return atlas ? atlas->GetSprite(name) : nullptr;
}

Sprite AtlasConfig::GetProfileIcon(int index) {
  return GetSprite(AtlasType::AtlasProfile, Format("yonghu_tupian_{0}", index));
}
