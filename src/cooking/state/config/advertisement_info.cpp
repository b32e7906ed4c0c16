/*
 * Maps the advert settings to their config fields: keys for two networks, and places that each
 * hold a list of placements with their conditions. Only placements need work after reading, to
 * normalise their text.
 */
#include "cooking/state/config/advertisement_info.h"

#include "base/strings.h"

void AdvertisementInfo::IronSourceInfo::Describe(Fields& f) {
  f.Record("ironsource");
  f("ios", IOS);
  f("google", Google);
  f("amazon", Amazon);
}

void AdvertisementInfo::TapjoyInfo::Describe(Fields& f) {
  f.Record("tapjoy");
  f("ios", IOS);
  f("google", Google);
  f("amazon", Amazon);
}

void AdvertisementInfo::LimitInfo::Describe(Fields& f) {
  f.Record("limit");
  f("per_day", PerDay);
}

void AdvertisementInfo::PlacementInfo::Describe(Fields& f) {
  f.Record("placement");
  f("payer", PayerInfo);
  f("cohorts", Cohorts);
  f("min_level", MinLevel);
  f("limit", Limit);
  f("min_days_since_purchase", MinDaysSincePurchase);
  f("min_days_since_install", MinDaysSinceInstall);
  f.AfterRead([this] {
    Cohorts = Strings::ToUpper(Cohorts);
    const std::string payer = Strings::ToUpper(PayerInfo);
    // `front` must not be called on an empty string; the null character matches none of the
    // letters below.
    const char first = payer.empty() ? '\0' : payer.front();
    // "no" and "False" give `NonPayer`, "yes" and "true" give `Payer`. An empty text or another
    // first letter, as in "all", gives 3.
    Payer = first == 'F' || first == 'N'   ? PayerType::NonPayer
            : first == 'T' || first == 'Y' ? PayerType::Payer
                                           : PayerType{3};
  });
}

void AdvertisementInfo::PlaceInfo::Describe(Fields& f) {
  f.Record("place");
  f("placement", Placements);
}

void AdvertisementInfo::Describe(Fields& f) {
  f.Record("advertisement");
  f("ironsource", IronSource);
  f("tapjoy", Tapjoy);
  f("place", Places);
}
