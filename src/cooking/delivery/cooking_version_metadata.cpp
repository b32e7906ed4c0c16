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

void CookingVersionMetadata::OnAfterParsing() {
  _cityPositions.Clear();
  for (size_t i = 0; i < Cities.size(); ++i) _cityPositions.Add(Cities[i].CityName, i);
}

const CityMetaInfo* CookingVersionMetadata::GetCity(std::string_view cityName) const {
  const size_t* position = _cityPositions.Find(cityName);
  return position ? &Cities.at(*position) : nullptr;
}

std::string CookingVersionMetadata::GetAvatarImage(std::string_view avatarId) const {
  return Base64::Decode(AvatarImagesRawData.GetOr(avatarId));
}

std::string CookingVersionMetadata::GetBoosterImage(std::string_view boosterName) const {
  return Base64::Decode(BoosterImagesRawData.GetOr(boosterName));
}

OrderedMap<std::string, std::string> CookingVersionMetadata::GetContentFiles() const {
  OrderedMap<std::string, std::string> files;
  if (AvatarImagesRawData.empty() || BoosterImagesRawData.empty()) return files;
  for (const AvatarId& avatar : Avatars) {
    files.TryAdd(Format("avatars/{0}.png", avatar.URLString()), GetAvatarImage(avatar.ToString()));
  }
  for (const std::string& booster : BoosterImagesRawData.Keys())
    files.Add("boosters/" + booster + ".png", GetBoosterImage(booster));
  return files;
}
