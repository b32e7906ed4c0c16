/*
 * Reads a city, numbers its regions by their place, and maps the entries of the campaign's list.
 * The check of the customer lists is separate, and Load does not run it.
 */
#include "cooking/state/config/city_config.h"

#include <typeinfo>

#include "base/exception.h"
#include "framework/log/log.h"

void CityInfo::Describe(Fields& f) {
  f.Record("city");
  f("name", Name);
  f("grind", GrindInfo).SkipDefault();
  f("region", Regions);
  f("lose_money_coeff", CityLoseMoneyCoeff).AlwaysWritten();
  f("spoons_upgrade", HasSpoonsUpgrade);
  f.AfterRead([this] {
    // An id is the city's name and the region's position from 0, so the second region gets 1.
    // Reordering the regions in the file changes their ids.
    for (int i = 0; i < std::ssize(Regions); ++i) Regions[i].SetRegionId({Name, i});
  });
}

bool CityConfig::Load(XmlNode root) {
  CustomXmlParser::ParseConfig(*this, root);
  return true;
}

bool CityConfig::IsVisitorsListValid() const {
  for (const RegionInfo& region : Info.Regions) {
    // A region without a list passes; only a list that is present and invalid fails.
    if (!region.VisitorTypes || region.VisitorTypes->IsValid()) continue;
    // Gives the dynamic type, so an ExtraCityConfig is logged under its own name.
    Log::TraceErrorFormat(LogTag::Configs, "{0} error. Not enough visitors for region {1}: {2}.",
                          TypeName(typeid(*this)), region.Id, region.VisitorTypes->VisitorNames.size());
    return false;
  }
  return true;
}

void CityConfig::Describe(Fields& f) {
  f.Record("root");
  f("city", Info);
}

void MetaCityInfo::Describe(Fields& f) {
  f.Record("city");
  f("name", Name);
  f("shortName", ShortName);
}
