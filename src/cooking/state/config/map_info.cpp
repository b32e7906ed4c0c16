/*
 * Binds the side bar's icons and the tree of map buildings to config fields. The building types
 * nest, from cities through regions and slots to items, and each describes only its own fields and
 * leaves its children to describe themselves.
 */
#include "cooking/state/config/map_info.h"

#include "base/fields.h"
#include "framework/enums/enum_factory.h"

void CityUIIcons::UIIcon::Describe(Fields& f) {
  f.Record("icon", 1);
  f("type", TypeRaw);
  f("pinned", Pinned).AlwaysWritten();
  f("priority", Priority).AlwaysWritten();
  f("use_alternative_bar", UseAlternativeBar).IntroducedIn(1).SkipDefault("false");
  // The enum is derived once reading is done, since it needs the text in `TypeRaw`; changing
  // `TypeRaw` later does not update it.
  f.AfterRead([this] { Type = EnumFactory<UIIconType>::Parse(TypeRaw); });
}

void CityUIIcons::Describe(Fields& f) {
  f.Record("city_ui_icons");
  f("icon", Icons);
}

void MapBuildItemInfo::Describe(Fields& f) {
  f.Record("item");
  f("name", Name);
  f("level", Level).AlwaysWritten();
  f("cost", Cost).AlwaysWritten();
}

void MapBuildSlotInfo::Describe(Fields& f) {
  f.Record("slot");
  f("name", Name);
  f("item", Items).In("items");
}

void MapRegion_BuildInfo::Describe(Fields& f) {
  f.Record("region");
  f("name", Name);
  f("index", Index).AlwaysWritten();
  f("slot", Slots).In("slots");
}

void BuildCityInfo::Describe(Fields& f) {
  f.Record("city");
  f("name", City);
  f("bundle", BundleName);
  f("region", Regions).In("regions");
}

void MapBuildInfo::Describe(Fields& f) {
  f.Record("build_info");
  f("city", Cities).In("cities");
}
