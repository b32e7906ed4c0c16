/*
 * Turns keys, ids and sale data into text for the player, through the locale's translations.
 * Generated names are translated part by part and joined, city names go through a term, and sale
 * labels depend on whether there is a size to show. FloatHolder stands apart from these and keeps
 * the text of a changing number between calls.
 */
#include "cooking/utils/text_utils.h"

#include "base/format.h"
#include "base/math.h"
#include "base/strings.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/config/booster_info.h"
#include "cooking/state/config/city_config.h"
#include "cooking/state/core/controller_locale.h"
#include "utils/lobby/term_format.h"

namespace Utils_Locale {

OrderedSet<int> GetIndexesAvailableInLocale(int estimatedCount, std::string_view locKey) {
  OrderedSet<int> indexes;
  for (int i = 0; i < estimatedCount; ++i) {
    // Each number is tried, so gaps in the translated keys do not end the search.
    if (Controller_Locale::Instance()->CanTrans(Format(locKey, i))) indexes.Add(i);
  }
  return indexes;
}

std::string GetStandardNameLocalized(std::string_view nameKey) {
  const auto parts = Strings::SplitViews(nameKey, '_');
  // "stdname_3_12" splits into three parts, and 3 and 12 pick the first and last name. With fewer
  // parts there is no last name to look up, so the text comes back unchanged.
  if (!Strings::Contains(nameKey, "stdname") || parts.size() <= 2) return std::string(nameKey);
  const std::string first = Controller_Locale::Trans(Format(StdNameLocKey, parts[1]));
  const std::string last = Controller_Locale::Trans(Format(StdLastNameLocKey, parts[2]));
  if (!Controller_Locale::Instance()->CanTrans(StdNameFormatKey)) return first + " " + last;
  return Controller_Locale::TransFormat(StdNameFormatKey, first, last);
}

std::string CityNameLocalizedOrDefault(const RegionId& regionId) {
  const CityInfo* standIn = regionId.IsExists() ? nullptr : Controller_City::Instance()->FirstCity();
  return AppUtils::TermFormat((standIn ? standIn->Name : regionId.CityName()) + CityNameTermEnd);
}

}  // namespace Utils_Locale

namespace TextUtils {

std::string GetSaleText(bool isSale, int saleValue) {
  if (!isSale) return {};
  return saleValue < 1 ? Controller_Locale::Trans(SaleLocKey)
                       : Controller_Locale::TransFormat(SaleLocKeyFormat, saleValue);
}

std::string GetSaleText(const BoosterPackInfo* boosterInfo) {
  return boosterInfo ? GetSaleText(boosterInfo->IsSale, boosterInfo->SaleValue) : "";
}

std::string GetSaleText(const SaleConfig::ItemInfo* saleItemInfo) {
  return saleItemInfo ? Format("+{0}%", saleItemInfo->DiscountSize) : "";
}

}  // namespace TextUtils

const std::string& FloatHolder::ToString() const {
  // The empty cache makes the first call format even a value of 0, which equals the initial
  // _lastValue. The result refers to the cache, so a later call may change the text behind it.
  if (_strCached.empty() || !Math::Approximately(CurrentValue, _lastValue)) {
    _lastValue = CurrentValue;
    _strCached = _format.empty() ? ToText(CurrentValue) : Format(_format, CurrentValue);
  }
  return _strCached;
}
