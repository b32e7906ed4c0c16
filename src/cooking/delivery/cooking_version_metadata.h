#pragma once

#include <string>
#include <vector>

#include "base/ordered_map.h"
#include "framework/config/game_metadata.h"
#include "ids/avatar_id.h"

struct RegionMetaInfo {
  void Describe(Fields& f);

  int LevelCount = 0;
  std::vector<std::string> Kits;
  /// The highest level of each.
  OrderedMap<std::string, int> Upgrades;
  std::vector<std::string> Aliases;
};

struct CityMetaInfo {
  void Describe(Fields& f);

  std::string CityName;
  bool IsEventCity = false;
  std::vector<RegionMetaInfo> Regions;
};

struct CustomUIContentData {
  void Describe(Fields& f);

  std::string Name;
  bool HasPreview = false;
};

/// What a build's cooking content consists of, for the tools that author events. The game does not read it.
struct CookingVersionMetadata final : GameMetadata {
  void Describe(Fields& f) override;
  /// Throws for two cities of one name.
  void OnAfterParsing() override;
  /// The pictures, unless either kind is missing altogether.
  OrderedMap<std::string, std::string> GetContentFiles() const override;

  const CityMetaInfo* GetCity(std::string_view cityName) const;
  /// The cities by name, as last parsed.
  const OrderedMap<std::string, CityMetaInfo>& CityDict() const { return _cityDict; }
  /// Bytes, decoded once; empty for a missing picture, which is not kept, so that one added later is found.
  std::string GetAvatarImage(std::string_view avatarId) const;
  std::string GetBoosterImage(std::string_view boosterName) const;

  std::vector<CityMetaInfo> Cities;
  std::vector<AvatarId> Avatars;
  // In Base64.
  OrderedMap<std::string, std::string> AvatarImagesRawData;
  OrderedMap<std::string, std::string> BoosterImagesRawData;
  std::vector<std::string> ChefCardDishes;
  std::vector<std::string> ChefCardIngredients;
  std::vector<std::string> ChefCardAdditionalIngredients;
  std::vector<CustomUIContentData> CustomUIContentNames;
  std::vector<std::string> SaleLabels;
  std::vector<std::string> BundleSaleTemplates;

 private:
  OrderedMap<std::string, CityMetaInfo> _cityDict;
  mutable OrderedMap<std::string, std::string> _avatarImgCache;
  mutable OrderedMap<std::string, std::string> _boosterImgCache;
};
