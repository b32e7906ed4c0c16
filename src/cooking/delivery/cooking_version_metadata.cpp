/*
 * Maps the parsed metadata to its named fields, then answers lookups from it. OnAfterParsing
 * builds the city dictionary from the parsed list, so GetCity finds nothing before it has run.
 * Pictures stay as Base64 text until one is asked for; the decoded bytes then go into a mutable
 * cache, which lets the const getters fill it. GetContentFiles goes through the same getters.
 */
#include "cooking/delivery/cooking_version_metadata.h"

#include "framework/config/config.h"
#include "platform/encoding.h"

void RegionMetaInfo::Describe(Fields& f) {
  f("level_count", LevelCount);
  f("kit", Kits).In("kits");
  f("upgrade", Upgrades).In("upgrades");
  f("alias", Aliases).In("aliases");
}

void CityMetaInfo::Describe(Fields& f) {
  f("name", CityName);
  f("is_event", IsEventCity);
  f("region", Regions);
}

void CustomUIContentData::Describe(Fields& f) {
  f("name", Name);
  f("has_preview", HasPreview);
}

void CookingVersionMetadata::Describe(Fields& f) {
  GameMetadata::Describe(f);
  f("city", Cities).In("cities");
  f("avatar", Avatars).In("avatars");
  f("image", AvatarImagesRawData).In("avatar_images");
  f("image", BoosterImagesRawData).In("booster_images");
  f("dish", ChefCardDishes).In("chef_card_dishes");
  f("ingredient", ChefCardIngredients).In("chef_card_ingredients");
  f("ingredient", ChefCardAdditionalIngredients).In("chef_card_additional_ingredients");
  f("content", CustomUIContentNames).In("custom_ui_content");
  f("label", SaleLabels).In("sale_labels");
  f("template", BundleSaleTemplates).In("bundle_sale_templates");
}

namespace {

// Looks in the cache, then decodes the raw text and keeps the result. Only non-empty bytes are
// stored, so an absent or undecodable picture is tried again on the next call.
std::string CachedPicture(OrderedMap<std::string, std::string>& cache, const OrderedMap<std::string, std::string>& raw,
                          std::string_view key) {
  if (const std::string* cached = cache.Find(key)) return *cached;
  const std::string text = raw.GetOr(key);
  if (text.empty()) return {};
  std::string bytes = Base64::Decode(text);
  if (!bytes.empty()) cache.Set(std::string(key), bytes);
  return bytes;
}

}  // namespace

void CookingVersionMetadata::OnAfterParsing() {
  // Cleared first because Add throws on a name it already holds: parsing a second time would
  // otherwise fail on its first repeated city.
  _cityDict.Clear();
  for (const CityMetaInfo& city : Cities) _cityDict.Add(city.CityName, city);
}

const CityMetaInfo* CookingVersionMetadata::GetCity(std::string_view cityName) const {
  // Null for an unknown name. The pointer leads into the dictionary, so don't keep it across
  // another parsing, which clears that.
  return _cityDict.Find(cityName);
}

std::string CookingVersionMetadata::GetAvatarImage(std::string_view avatarId) const {
  return CachedPicture(_avatarImgCache, AvatarImagesRawData, avatarId);
}

std::string CookingVersionMetadata::GetBoosterImage(std::string_view boosterName) const {
  return CachedPicture(_boosterImgCache, BoosterImagesRawData, boosterName);
}

OrderedMap<std::string, std::string> CookingVersionMetadata::GetContentFiles() const {
  OrderedMap<std::string, std::string> files;
  if (AvatarImagesRawData.empty() || BoosterImagesRawData.empty()) return files;
  for (const AvatarId& avatar : Avatars) {
    // TryAdd lets an avatar listed twice pass, keeping the first entry. An avatar without a
    // picture still gets its path, with empty bytes.
    files.TryAdd(Format("avatars/{0}.png", avatar.URLString()), GetAvatarImage(avatar.ToString()));
  }
  // The keys of a map are unique, so plain Add can't meet a duplicate here.
  for (const std::string& booster : BoosterImagesRawData.Keys())
    files.Add("boosters/" + booster + ".png", GetBoosterImage(booster));
  return files;
}
