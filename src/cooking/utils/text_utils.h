#pragma once

#include <string>
#include <string_view>

#include "base/ordered_map.h"
#include "cooking/state/config/sale_config.h"

struct BoosterPackInfo;
class RegionId;

/// The names of generated players, and of cities.
namespace Utils_Locale {

/// The key of a generated name, from the numbers of its two parts.
inline constexpr std::string_view NameFormat = "stdname_{0}_{1}";
inline constexpr std::string_view StdNameLocKey = "Common.Tournaments.StdName_{0}";
inline constexpr std::string_view StdLastNameLocKey = "Common.Tournaments.StdLastName_{0}";
inline constexpr std::string_view DefaultPlayerName = "Common.Tournaments.DefaultName";
inline constexpr std::string_view StdNameFormatKey = "Common.Tournaments.NameFormat";
/// After a city's id, the term of the name that players know it by.
inline constexpr const char* CityNameTermEnd = "_name";

/// The numbers below `estimatedCount` that make `locKey` a key with a translation.
OrderedSet<int> GetIndexesAvailableInLocale(int estimatedCount, std::string_view locKey);
/// Anything that is not the key of a generated name is a player's own, and comes back as it is.
std::string GetStandardNameLocalized(std::string_view nameKey);
/// The first city stands in for a region that does not exist.
std::string CityNameLocalizedOrDefault(const RegionId& regionId);

}  // namespace Utils_Locale

/// The label of something on sale; empty for anything else.
namespace TextUtils {

inline constexpr std::string_view SaleLocKeyBase = "CommonUI.SaleLabels.";
inline constexpr std::string_view SaleLocKeyFormat = "CommonUI.SaleFormat";
inline constexpr std::string_view SaleLocKey = "CommonUI.SaleLabels.Sale";

std::string GetSaleText(bool isSale, int saleValue);
std::string GetSaleText(const BoosterPackInfo* boosterInfo);
std::string GetSaleText(const SaleConfig::ItemInfo* saleItemInfo);

}  // namespace TextUtils

/// A number that is set every frame, and whose text is made only when it has changed.
class FloatHolder {
 public:
  /// `format` is a pattern such as "+{0:F1}".
  explicit FloatHolder(std::string format = {}) : _format(std::move(format)) {}

  const std::string& ToString() const;

  float CurrentValue = 0;

 private:
  std::string _format;
  mutable float _lastValue = 0;
  mutable std::string _strCached;
};
