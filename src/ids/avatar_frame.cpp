#include "ids/avatar_frame.h"

#include "ids/region_id.h"

// A frame is written just like a region: a city and an index.
AvatarFrame AvatarFrame::FromString(std::string_view text) {
  const RegionId parsed = RegionId::FromString(text);
  return parsed.IsEmpty() ? Empty() : AvatarFrame{parsed.CityName(), parsed.RegionIndex()};
}

// Built afresh: the empty frame's index -1 would be logged as a wrong region.
std::string AvatarFrame::ToString() const { return RegionId(CityName, Index).ToNonCachedStr(); }

void AvatarFrame::Load(XmlNode node) { *this = FromString(node.GetAttrValue("name", "")); }

void AvatarFrame::Save(XmlNode node) const {
  node.AddAttrValue("name", ToString());
  node.AddAttrValue("index", Index);
}
