/*
 * Binds personal offers and their window variants to config fields, passing on the parser's
 * verdict as the result of loading.
 */
#include "cooking/state/config/offers_config.h"

void OffersConfig::OfferLayout::Describe(Fields& f) {
  f.Record("layout");
  f("content", Content);
  f("icon", Icon);
  f("title_node", TitleNode);
  f("description", Description);
}

void OffersConfig::OfferInfo::Describe(Fields& f) {
  f.Record("offer", 2);
  f("name", Name);
  f("segment", Segment);
  f("purchase", Purchase);
  f("duration", Duration).Format("hr");
  f("delay", Delay).Format("hr");
  f("discount_size", DiscountSize).AlwaysWritten().Range(0, 100);
  f("layout", Layout).IntroducedIn(2);
}

bool OffersConfig::Load(XmlNode root) { return CustomXmlParser::ParseConfig(*this, root); }

void OffersConfig::Describe(Fields& f) {
  f.Record("root", 1);
  f("common", Common).IntroducedIn(1);
  f("offer", Offers).In("offers");
  // The map's key is the authority for an offer's name, so it is copied into each offer once the
  // whole map has been read.
  f.AfterRead([this] {
    for (auto& [name, offer] : Offers) offer.Name = name;
  });
}
