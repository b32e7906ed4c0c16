/*
 * Names a region by its city and its index there, and converts that pair to and from text and XML.
 * An id can be built for a region that is not there, so the questions about existence and order
 * look the city up in the current campaign. Without a campaign no region exists.
 */
#include "ids/region_id.h"

#include <utility>

#include "base/format.h"
#include "base/math.h"
#include "cooking/state/config/city_config.h"
#include "cooking/state/model/cache_custom.h"
#include "cooking/state/model/campaign.h"
#include "framework/xml/xml_node.h"
#include "ids/id_text.h"

using IdText::Prefixed;

namespace {

/// The region's city, if it has that region.
const CityInfo* CityOf(const RegionId& id) {
  const ICampaign* campaign = ICampaign::Current();
  const CityInfo* city = campaign ? campaign->GetCityByName(id.CityName()) : nullptr;
  // Indexes start at 0: in a city with 3 regions, 0 to 2 pass, and -1 and 3 give null.
  return city && id.RegionIndex() >= 0 && id.RegionIndex() < std::ssize(city->Regions) ? city : nullptr;
}

}  // namespace

RegionId RegionId::FromString(std::string_view text) {
  const auto pieces = IdText::Split(text);
  // A wrong number of pieces or an unreadable index gives the default id, never a half-filled one.
  if (pieces.size() != 2) return {};
  const auto index = IdText::ParseIndex(pieces[1]);
  return index ? RegionId(std::string(pieces[0]), *index) : RegionId();
}

std::string RegionId::ToString() const { return Cache_Custom::GetRegionIdString(_cityName, _regionIndex); }

std::string RegionId::ToNonCachedStr() const { return Format("({0},{1})", _cityName, _regionIndex); }

void RegionId::Load(XmlNode node, std::string_view prefix) {
  _cityName = node.GetNotEmptyStringAttr(Prefixed(prefix, "city"));
  _regionIndex = node.GetAttrValue(Prefixed(prefix, "region"), 0);
}

void RegionId::TryLoad(XmlNode node, std::string_view prefix) {
  _cityName = node.GetAttrValue(Prefixed(prefix, "city"), "");
  _regionIndex = node.GetAttrValue(Prefixed(prefix, "region"), 0);
}

void RegionId::Save(XmlNode node, std::string_view prefix) const {
  node.AddAttrValue(Prefixed(prefix, "city"), _cityName);
  node.AddAttrValue(Prefixed(prefix, "region"), _regionIndex);
}

bool RegionId::IsExists() const { return CityOf(*this) != nullptr; }

bool RegionId::IsLess(const RegionId& other) const {
  const CityInfo* city = CityOf(*this);
  const CityInfo* otherCity = CityOf(other);
  // Cities compare first, then regions within one city. If either region does not exist, the
  // answer is false both ways round.
  return city && otherCity && std::pair(city->Index, _regionIndex) < std::pair(otherCity->Index, other._regionIndex);
}

int RegionId::GlobalIndex() const {
  if (!IsExists()) return 0;
  int regionsBefore = 0;
  // IsExists has already shown that there is a campaign. With cities of 3 and 4 regions, region 1
  // of the second gives 3 + 1 = 4.
  for (int i = 0; const CityInfo* city = ICampaign::Current()->GetCityByIndex(i); ++i) {
    if (city->Name == _cityName) return regionsBefore + _regionIndex;
    regionsBefore += static_cast<int>(city->Regions.size());
  }
  return 0;
}

// The index is not checked against the city, so the result may not exist.
RegionId RegionId::operator+(int offset) const { return {_cityName, Math::WrappingAdd(_regionIndex, offset)}; }

void ReadField(RegionId& id, std::string_view text, FieldContext&) { id = RegionId::FromString(text); }
std::string WriteField(const RegionId& id, FieldContext&) { return id.ToString(); }
