/*
 * Converts between a list of texts by region and nested city and region elements. The caller
 * chooses the attribute that holds the text, and `Load` and `Save` must be given the same one.
 */
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/ordered_map.h"
#include "framework/xml/xml_node.h"
#include "ids/region_id.h"

/// One text for each region, saved as `<city name="Paris"><region index="2" ATTRIBUTE="text"/></city>`.
namespace RegionElements {

inline std::vector<std::pair<RegionId, std::string>> Load(XmlNode node, std::string_view attribute) {
  std::vector<std::pair<RegionId, std::string>> texts;
  for (const XmlNode city : node.Children("city")) {
    for (const XmlNode region : city.Children("region")) {
      // Missing attributes become an empty name, index 0 or an empty text, so the caller has to
      // sort out incomplete elements.
      texts.emplace_back(RegionId(city.GetAttrValue("name", ""), region.GetAttrValue("index", 0)),
                         region.GetAttrValue(attribute, ""));
    }
  }
  return texts;
}

inline void Save(XmlNode node, std::string_view attribute, const OrderedMap<RegionId, std::string>& texts) {
  OrderedMap<std::string, XmlNode> cities;
  for (const auto& [id, text] : texts) {
    // A reference into the map, so that the node made for a city's first region is found again by
    // its later ones.
    XmlNode& city = cities[id.CityName()];
    if (!city) {
      city = node.AddChild("city");
      city.AddAttrValue("name", id.CityName());
    }
    const XmlNode region = city.AddChild("region");
    region.AddAttrValue("index", id.RegionIndex());
    region.AddAttrValue(attribute, text);
  }
}

}  // namespace RegionElements
