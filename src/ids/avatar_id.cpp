/*
 * Turns avatar ids into one bracketed text and back; the XML form keeps that whole text in a
 * single attribute, so Load and Save rest on FromString and ToString.
 */
#include "ids/avatar_id.h"

#include "base/format.h"
#include "base/strings.h"
#include "ids/id_text.h"

AvatarId AvatarId::FromString(std::string_view text) {
  const auto pieces = IdText::Split(text);
  if (pieces.size() != 3) return {};
  const auto index = IdText::ParseIndex(pieces[1]);
  if (!index) return {};
  // An unreadable flag only falls back to false, while a bad index above discards the whole id.
  return {std::string(pieces[0]), *index, Strings::TryParseBool(pieces[2]).value_or(false)};
}

std::string AvatarId::ToString() const {
  return Format("({0},{1},{2})", CityName, Index, PreferRave ? "True" : "False");
}

std::string AvatarId::URLString() const { return Format("{0}-{1}", CityName, Index); }

void AvatarId::Load(XmlNode node) { *this = FromString(node.GetAttrValue("name", "")); }

void AvatarId::Save(XmlNode node) const { node.AddAttrValue("name", ToString()); }

void AvatarId::Describe(Fields& f) {
  f.Record("avatar");
  f("prefer_rave", PreferRave);
  f("city_name", CityName);
  f("index", Index);
}
