/*
 * Maps the art packs to XML and tells the packs of mixed content from the simple ones.
 */
#include "cooking/state/config/custom_content_info.h"

bool CustomUIContentItem::IsComplexPack() const {
  // Each kind present adds 1, so a chef with effects gives 2 and is complex, while a chef alone is
  // not. OverrideVisitors does not count.
  return HasChef + HasEffects + HasDecorations + VisitorsRegionInfo::IsValid(AdditionalVisitors) > 1;
}

void CustomUIContentItem::Describe(Fields& f) {
  f.Record("content", 3);
  f("name", Name);
  f("hasEffects", HasEffects).IntroducedIn(2);
  f("hasChef", HasChef).IntroducedIn(2);
  f("hasDecorations", HasDecorations).IntroducedIn(2);
  f("additional_visitors", AdditionalVisitors).IntroducedIn(1);
  f("override_visitors", OverrideVisitors).IntroducedIn(1);
  f("contains_pack", ReplacingPacks).IntroducedIn(2);
  f("main_bundle", MainBundle).IntroducedIn(3);
}

void CustomUIInfo_Content::Describe(Fields& f) {
  f.Record("custom_ui_packs");
  f("item", Items);
}
