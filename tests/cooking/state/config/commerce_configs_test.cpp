/*
 * Feeds short XML documents to the shop, sale, offer and segment configs and checks the values,
 * defaults and faults that come out. Whole files go through LoadedConfig, or through
 * IsAcceptedConfig where the question is whether loading succeeds, while a single element goes
 * through ParsedXml. A LoggedErrors object counts the errors logged during its lifetime, so it has
 * to be created before the call it watches. Level comparisons also lean on a FakeCampaign, which
 * must know a town before the levels of that town can be ordered.
 */
#include <gtest/gtest.h>

#include <limits>

#include "base/format.h"
#include "cooking/state/config/in_game_sale_config.h"
#include "cooking/state/config/offers_config.h"
#include "cooking/state/config/purchases_config.h"
#include "cooking/state/config/sale_config.h"
#include "cooking/state/config/segment_configs.h"
#include "cooking/utils/utils_platform.h"
#include "support/fake_campaign.h"
#include "support/logged_errors.h"
#include "support/xml_samples.h"

// Loading alone puts the application identifier before a product id; the prefixes in the file come
// into play once ResolveProductIds is called with a store name.
TEST(PurchasesConfig, PutsThePrefixBeforeEveryProduct) {
  auto config = LoadedConfig<PurchasesConfig>(R"(<root>
    <product_id_prefix prefix="no.store"/> <product_id_prefix store="corner" prefix="shop.corner"/>
    <purchase cfg_ver="3" name="Handful" product_id="spoons_1" price_tier="1.99" custom_bundle_pack="true" offer_bundle_pack="true">
      <reward real="120"/>
    </purchase>
    <real_purchase_offer is_fixed="true" min_pack="Handful" max_pack="Sack"/>
  </root>)");
  const auto& purchase = config.Purchases.at(0);
  EXPECT_EQ(purchase.ProductId.Id, std::string(Utils_Platform::ApplicationIdentifier) + ".spoons_1");
  EXPECT_EQ(purchase.Count(), 120);
  // The row sets both pack flags to true, yet with cfg_ver 3 the custom one is taken and
  // offer_bundle_pack stays false.
  EXPECT_TRUE(purchase.IsCustomBundlePack && !purchase.IsOfferBundlePack);
  EXPECT_EQ(config.RealOfferInfo.value().MaxPack, "Sack");

  // The variable purchase is a reference into config, so the check below sees the id that this
  // call rewrites in place. The prefix listed for the store corner wins over the one that names no
  // store, and the second argument leaves no trace in the result.
  config.ResolveProductIds("corner", "unused");
  EXPECT_EQ(purchase.ProductId.Id, "shop.corner.spoons_1");
  // An offer element that lacks its attributes makes the file refused, and the refusal arrives as
  // false, not as an exception.
  EXPECT_FALSE(IsAcceptedConfig<PurchasesConfig>("<root><real_purchase_offer/></root>"));
  // Loading checks no row: twins and clashing flags load without a word.
  const LoggedErrors errors;
  EXPECT_TRUE(IsAcceptedConfig<PurchasesConfig>(R"(<root>
    <purchase name="Twin" product_id="twin" small="true" big="true" bundle_pack="true" spoons_pack="true"/>
    <purchase name="Twin" product_id="twin"/></root>)"));
  EXPECT_EQ(errors.Count(), 0);
}

TEST(PurchasesConfig, BestValueGoesToTheListedPackThatGivesTheMostGemsForADollarWhateverARowSays) {
  // Gems per dollar: Jar 120 / 11.99 = 10.01, Sack 300 / 24.99 = 12.00, Lunch 40 / 4.99 = 8.02,
  // Feast 200 / 19.99 = 10.01. Spoon packs and bundles each get their own winner, so Feast is
  // marked although Sack gives more. Sack_sale would beat them all at about 303, but it is hidden
  // and does not compete, and the is_best that Jar claims for itself is overruled.
  const auto config = LoadedConfig<PurchasesConfig>(R"(<root>
    <purchase name="Jar" product_id="spoons_120" price_tier="11.99" spoons_pack="true" is_best="true"><reward real="120"/></purchase>
    <purchase name="Sack" product_id="spoons_300" price_tier="24.99" spoons_pack="true"><reward real="300"/></purchase>
    <purchase name="Sack_sale" product_id="spoons_300_sale" price_tier="0.99" spoons_pack="true" hidden="true"><reward real="300"/></purchase>
    <purchase name="Lunch" product_id="bundle_1" price_tier="4.99" bundle_pack="true"><reward real="40"/></purchase>
    <purchase name="Feast" product_id="bundle_2" price_tier="19.99" bundle_pack="true"><reward real="200"/></purchase>
  </root>)");
  std::string best;
  // Joins the winners' names in row order with a space after each, so a single comparison shows
  // who won and that no other row is marked.
  for (const auto& purchase : config.Purchases) best += purchase.IsBest ? purchase.Name + " " : "";
  EXPECT_EQ(best, "Sack Feast ");
}

TEST(PurchasesConfig, TheChecksFindEachFault) {
  using namespace Validator_Purchases_Config;
  // Runs all six checks on one row and adds up their boolean results, so the sum is the number of
  // rules the row breaks. The name Seen and the id seen play the part of rows met earlier.
  const auto countFaults = [](const PurchaseInfo& purchase) {
    const LoggedErrors errors;
    const int faults = IsPurchaseNameInvalid("Shop", purchase) + IsPurchaseProductIdInvalid("Shop", purchase) +
                       IsBundleFlagsInvalid("Shop", purchase) + IsPackTypeInvalid("Shop", purchase) +
                       IsPurchasePackDuplicate("Shop", purchase, {"Seen"}) +
                       IsProductIDDuplicate("Shop", purchase, {ProductId{"seen"}});
    // Each check that reports a fault must log exactly one line with the caller's title in front.
    // A check that fails silently, or logs without failing, makes the two numbers differ.
    EXPECT_EQ(errors.Count("Shop error."), faults);
    return faults;
  };
  // One size flag together with one pack type flag is a valid row: the two groups of flags are
  // judged apart.
  EXPECT_EQ(countFaults({.Name = "A", .IsSmall = true, .IsBundlePack = true, .ProductId = {"a"}}), 0);
  // An empty row breaks two rules, the empty name and the empty product id. Having no flags at all
  // is no fault, and the empty strings are not among the values seen.
  EXPECT_EQ(countFaults({}), 2);
  {
    // The counting lambda looks only at the start of the messages; here the full wording is
    // pinned, so a change to a validator's text has to be made here too.
    const LoggedErrors errors;
    EXPECT_TRUE(IsPurchaseNameInvalid("Shop", {.ProductId = {"a"}}));
    EXPECT_EQ(errors.Count("Shop error. Found purchase with empty name."), 1);
    EXPECT_TRUE(IsPurchaseProductIdInvalid("Shop", {.Name = "A"}));
    EXPECT_EQ(errors.Count("Shop error. Found purchase with empty product id: 'A'."), 1);
    EXPECT_TRUE(IsProductIDDuplicate("Shop", {.Name = "B", .ProductId = {"seen"}}, {ProductId{"seen"}}));
    EXPECT_EQ(errors.Count("Shop error. Config contain duplicate product ID: seen."), 1);
    EXPECT_TRUE(IsPurchasePackDuplicate("Shop", {.Name = "Seen"}, {"Seen"}));
    EXPECT_EQ(errors.Count("Shop error. Config contain not disabled duplicate purchase: Seen."), 1);
    // The message lists the state of all six size flags, not just the two that clash.
    EXPECT_TRUE(IsBundleFlagsInvalid("Shop", {.Name = "C", .IsSmall = true, .IsNewMedium = true}));
    EXPECT_EQ(errors.Count("Shop error. Purchase C contain several bundle flags: small = 'True, medium = 'False, "
                           "big = 'False, biggest = 'False', newSmall = 'False', newMedium = 'True'."),
              1);
    EXPECT_TRUE(IsPackTypeInvalid("Shop", {.Name = "D", .IsBundlePack = true, .IsSuperBundlePack = true}));
    EXPECT_EQ(errors.Count("Shop error. Purchase D contain several pack type flags: bundle_pack = 'True, "
                           "spoons_pack = 'False, super_bundle_pack = 'True'."),
              1);
  }
  // The name and the product id are tested for repeats separately, so a row that repeats both
  // counts twice.
  EXPECT_EQ(countFaults({.Name = "Seen", .ProductId = {"seen"}}), 2);
  // Two size flags make one fault and two pack type flags make another, however many flags clash
  // within a group.
  EXPECT_EQ(countFaults({.Name = "A",
                         .IsSmall = true,
                         .IsNewMedium = true,
                         .IsBundlePack = true,
                         .IsSpoonsPack = true,
                         .ProductId = {"a"}}),
            2);
}

TEST(SaleConfig, TargetsPurchasesByPriceWhileABundleRuns) {
  // Two of the bundles are traps: NoRanges has a segment without price ranges and NoSegment has no
  // segment at all. Their long durations keep them running in June, so if either targeted every
  // price, the checks below that expect false would fail.
  const auto config = LoadedConfig<SaleConfig>(R"(<root cfg_ver="1">
    <sales><sale start="2027-11-26" duration="72"><items><item name="Sack"/><item name="Jar" custom_sale_suffix="_x"/></items></sale></sales>
    <bundle_sales>
      <bundle_sale cfg_ver="2" name="Picnic" scroll_type="vanity" start="2027-06-01 10-00" duration="2">
        <user_segment cfg_ver="2"><price_range condition="Greater" value="4.99"/><price_range condition="LessEquals" value="9.99"/></user_segment>
      </bundle_sale>
      <bundle_sale name="NoRanges" start="2027-01-01" duration="9000"><user_segment/></bundle_sale>
      <bundle_sale name="NoSegment" start="2027-01-01" duration="9000"/>
    </bundle_sales>
  </root>)");
  // An item without a suffix of its own points to the purchase named with _sale at the end; a
  // custom suffix takes the place of _sale and is not added to it.
  EXPECT_EQ(config.Sales.at(0).Items.at(0).SalePurchaseName(), "Sack_sale");
  EXPECT_EQ(config.Sales[0].Items.at(1).SalePurchaseName(), "Jar_x");
  // The file spells the type in lower case, so its case does not matter here.
  EXPECT_EQ(config.BundleSales.At("Picnic").ScrollType, ScrollType::Vanity);

  // Asks about a purchase of the given price at a moment counted in minutes from the start of
  // Picnic, 10:00 on 1 June.
  const auto isTargeted = [&](float price, int minutes) {
    return config.IsPurchaseTargeted({.PriceTier = price}, DateTime(2027, 6, 1, 10).AddMinutes(minutes));
  };
  // The ranges must hold together: above 4.99 and up to 9.99 inclusive. So 9.99 is targeted and
  // 4.99 is not.
  EXPECT_TRUE(isTargeted(9.99f, 1));
  EXPECT_FALSE(isTargeted(4.99f, 1));
  // Both ends of the run are outside it: minute 0 is the start itself, and minute 120 is the end
  // of the two hours.
  EXPECT_FALSE(isTargeted(9.99f, 0));
  EXPECT_FALSE(isTargeted(9.99f, 120));

  // The unlock level came with the first layout of the file.
  const char* unlocked = R"x(<root{0}><common unlock_level="(Rome,0,3)"/></root>)x";
  // The literal uses the delimiter x because the level value ends in a bracket followed by a
  // quote, which would close a plain raw string. The placeholder receives either the version
  // attribute or nothing, and without a version the level is ignored and stays at its default.
  EXPECT_EQ(LoadedConfig<SaleConfig>(Format(unlocked, " cfg_ver='1'")).Common.UnlockLevel, LevelId("Rome", 0, 3));
  EXPECT_EQ(LoadedConfig<SaleConfig>(Format(unlocked, "")).Common.UnlockLevel, LevelId());
}

// A bundle's segment reads each field only within its layouts: the payers' favourites went with the first, the price
// ranges came with the second; a bundle reads its scroll only from the second on.
TEST(SaleConfig, EachLayoutReadsOnlyItsOwnFields) {
  // One row per layout version; the flags say which of the fields present in the XML are expected
  // to be read.
  struct Case {
    int version;
    bool favOthers, favourites, ranges, scroll;
  };
  const Case cases[] = {{0, false, true, false, false}, {1, true, true, false, false}, {2, true, false, true, true}};
  for (const Case& c : cases) {
    // The same version number goes into the bundle and into its segment. The rest of the document
    // does not change, so a difference between rounds can come only from the version.
    const auto config = LoadedConfig<SaleConfig>(Format(R"(<root><bundle_sales>
      <bundle_sale cfg_ver="{0}" name="Picnic" scroll_type="Super" scroll_icon="Basket">
        <user_segment cfg_ver="{0}" not_paying="true" fav_others="true"><favorite_purchase name="Jar"/>
          <block_purchase name="Lunch"/><price_range condition="Less" value="5"/></user_segment>
      </bundle_sale></bundle_sales></root>)",
                                                        c.version));
    const SaleConfig::BundleSaleInfo& sale = config.BundleSales.At("Picnic");
    const SaleConfig::UserSegmentInfo& segment = sale.UserSegment.value();
    SCOPED_TRACE(c.version);
    // These two fields belong to every layout tried here, so they carry no flag in the table.
    EXPECT_TRUE(segment.NotPaying);
    EXPECT_EQ(segment.BlacklistedOffers.size(), 1u);
    EXPECT_EQ(segment.FavOthers, c.favOthers);
    EXPECT_EQ(segment.FavoritePurchases.size(), c.favourites ? 1u : 0u);
    EXPECT_EQ(segment.PriceRange.size(), c.ranges ? 1u : 0u);
    // In versions 0 and 1 the scroll attributes are present in the XML but skipped, which leaves
    // None and an empty icon.
    EXPECT_EQ(sale.ScrollType, c.scroll ? ScrollType::Super : ScrollType::None);
    EXPECT_EQ(sale.ScrollIcon, c.scroll ? "Basket" : "");
  }
}

// What a file leaves out: an item is off and labelled by its percent, a bundle and a pack may be bought, and a pack
// shown, without end; a pack with no segment is for those who never paid.
TEST(SaleConfig, WhatAFileLeavesOutTakesItsDefaults) {
  const auto sales = LoadedConfig<SaleConfig>(R"(<root><sales><sale><items><item name="Jar"/></items></sale></sales>
    <bundle_sales><bundle_sale name="Picnic"/></bundle_sales></root>)");
  const SaleConfig::ItemInfo& item = sales.Sales.at(0).Items.at(0);
  EXPECT_FALSE(item.Enabled);
  EXPECT_EQ(item.LabelType, "SalePercent");
  EXPECT_EQ(item.DiscountSize + item.ItemCount, 0);
  const SaleConfig::BundleSaleInfo& sale = sales.BundleSales.At("Picnic");
  // The largest int stands for no limit, so a count compared with it needs no special case.
  EXPECT_EQ(sale.BuyCount, std::numeric_limits<int>::max());
  EXPECT_EQ(sale.ScrollType, ScrollType::None);
  EXPECT_EQ(sale.Start, DateTime());
  EXPECT_EQ(sale.Duration, TimeDelta());
  // A bundle without a segment holds no value here, whereas a pack, checked further down, always
  // has a segment object with a default meaning.
  EXPECT_FALSE(sale.UserSegment.has_value());
  EXPECT_TRUE(sale.Template.empty() && sale.Purchase.empty());

  const auto packs = LoadedConfig<InGameSaleConfig>(R"(<root><packs><pack name="Frosty"/></packs></root>)");
  const InGameSaleConfig::SalePackInfo& pack = *packs.FindPackInfo("Frosty");
  EXPECT_EQ(pack.ShowCount, std::numeric_limits<int>::max());
  EXPECT_EQ(pack.BuyCount, std::numeric_limits<int>::max());
  EXPECT_FALSE(pack.IsSale);
  EXPECT_EQ(pack.Real + pack.SalePercent, 0);
  EXPECT_EQ(pack.Start, DateTime());
  EXPECT_TRUE(pack.Reward.IsEmpty() && pack.Placements.empty());
  EXPECT_TRUE(pack.UserSegment.IsNonPayerSegment());
  // An unknown name gives a null pointer, so a caller has to test the result before using it.
  EXPECT_EQ(packs.FindPackInfo("Snowy"), nullptr);
}

// A bundle or a pack named twice spoils its file.
TEST(SaleConfig, ANameGivenTwiceSpoilsTheFile) {
  // A repeated name raises an exception instead of returning false, unlike a file whose version is
  // too new.
  EXPECT_ANY_THROW(IsAcceptedConfig<SaleConfig>(
      "<root><bundle_sales><bundle_sale name='A'/><bundle_sale name='A'/></bundle_sales></root>"));
  EXPECT_ANY_THROW(IsAcceptedConfig<InGameSaleConfig>("<root><packs><pack name='A'/><pack name='A'/></packs></root>"));
  EXPECT_TRUE(IsAcceptedConfig<InGameSaleConfig>("<root><packs><pack name='A'/><pack name='B'/></packs></root>"));
}

TEST(InGameSaleConfig, ReadsPacks) {
  const auto config = LoadedConfig<InGameSaleConfig>(R"(<root><packs show_interval="60000">
    <pack name="Frosty" real="25" buy_count="0">
      <reward><booster name="Freeze" value="3"/></reward> <placements><placement type="ShopBoosters"/></placements>
      <user_segment><favorite_purchase name="Sack"/></user_segment>
    </pack>
  </packs></root>)");
  const auto& pack = *config.FindPackInfo("Frosty");
  // The interval is written in milliseconds: 60000 make one minute.
  EXPECT_EQ(config.SalePacks.ShowInterval, TimeDelta::FromMin(1));
  EXPECT_EQ(pack.Name, "Frosty");
  EXPECT_EQ(pack.Price(), PriceInfo::FromReal(25));
  EXPECT_EQ(pack.Placements.at(0).Type, InGameSalePlacement::ShopBoosters);
  // A single favourite purchase is enough to take the segment away from its default meaning of
  // players who never paid. The flag any_purchase_suitable does the same with no purchase listed.
  EXPECT_TRUE(pack.UserSegment.Contains("Sack") && !pack.UserSegment.IsNonPayerSegment());
  EXPECT_FALSE(ParsedXml<InGameSaleConfig::SaleUserSegmentInfo>(R"(<user_segment any_purchase_suitable="true"/>)")
                   .IsNonPayerSegment());
}

TEST(OffersConfig, ReadsOffersAndRefusesANewerFile) {
  const auto config = LoadedConfig<OffersConfig>(R"(<root cfg_ver="1"><offers>
    <offer cfg_ver="2" name="Cosy" segment="Regulars" duration="24" delay="1.5"><layout icon="Mug"/></offer>
  </offers></root>)");
  const auto& offer = config.Offers.At("Cosy");
  // The delay is written in hours and may be a fraction: 1.5 gives 90 minutes.
  EXPECT_EQ(offer.Delay, TimeDelta::FromMin(90));
  EXPECT_EQ(offer.Layout.value().Icon, "Mug");
  // A layout that names only its icon still gets a content, the text Default.
  EXPECT_EQ(offer.Layout->Content, "Default");
  // The root and each offer are versioned apart: above, an offer of version 2 sits in a root of
  // version 1, but a root of version 2 is refused.
  EXPECT_FALSE(IsAcceptedConfig<OffersConfig>("<root cfg_ver='2'/>"));
}

TEST(SegmentConfigs, ConditionsHoldAsWritten) {
  FakeCampaign campaign;
  // Rome has to be registered before the level condition is tested, because levels of an unknown
  // town have no order.
  campaign.AddCity("Rome", {10});
  const auto segment = ParsedXml<OfferSegmentsConfig::SegmentAttributes>(R"xml(<attributes cfg_ver="2">
    <player_age condition="Greater" value="3"/> <player_age condition="Less" value="10"/>
    <player_max_level condition="GreaterEquals" value="((Rome,0),5)"/>
    <country_code condition="Contains" value="IT,FR, CZ"/> <country_code condition="NotContains" value="FR"/>
    <spoon_balance condition="Contains" value="1"/> <spoon_usage value="1"/>
    <boost_balance_separate><boost name="Freeze"><expression condition="LessEquals" value="2"/></boost></boost_balance_separate>
  </attributes>)xml");
  // Several conditions on one attribute must all hold. Greater than 3 and less than 10 leaves the
  // ages 4 to 9.
  for (int age = 0; age < 12; ++age) EXPECT_EQ(AllHold(segment.PlayerAge, age), age >= 4 && age <= 9) << age;
  for (int level = 3; level < 8; ++level)
    EXPECT_EQ(AllHold(segment.PlayerMaxLevel, LevelId("Rome", 0, level)), level >= 5);
  // FR is in the first list but shut out by the second condition. CZ fails because the blank after
  // the comma stays part of the entry, and DE is not listed at all. The loop variable is a
  // std::string so that == compares text and not pointers.
  for (const std::string country : {"IT", "FR", "CZ", "DE"})
    EXPECT_EQ(AllHold(segment.PlayerCountryCode, country), country == "IT") << country;
  // Contains is no test for a number, so it fails even though the balance equals the value.
  EXPECT_FALSE(AllHold(segment.SpoonBalance, 1));
  // With no condition given the value is not compared, so 99 passes against 1.
  EXPECT_TRUE(AllHold(segment.SpoonUsage, 99));
  EXPECT_TRUE(AllHold(segment.BoostersSeparate.value().At(BoosterName::Freeze).Expression, 2));

  // A text list knows only its own two tests: an unknown condition always holds, a comparison never does.
  const auto texts = ParsedXml<OfferSegmentsConfig::SegmentAttributes>(R"xml(<attributes cfg_ver="2">
    <country_code condition="Among" value="IT"/> <last_raveID_char condition="Less" value="z"/>
  </attributes>)xml");
  EXPECT_TRUE(AllHold(texts.PlayerCountryCode, std::string("DE")));
  // The letter a does come before z, so a real comparison would have held.
  EXPECT_FALSE(AllHold(texts.PlayerLastRaveIdChar, std::string("a")));
}

// Levels of a town that nothing knows cannot be ordered: only equality holds for them.
TEST(SegmentConfigs, LevelsThatNothingKnowsAreOnlyEqual) {
  FakeCampaign campaign;
  campaign.AddCity("Rome", {10});
  const LevelId far("Atlantis", 0, 3), farther("Atlantis", 0, 7), known("Rome", 0, 5);
  for (const auto condition : {ConditionAttribute::Less, ConditionAttribute::Greater}) {
    // The extra brackets keep the comma inside the braces from being taken as a separator of macro
    // arguments.
    EXPECT_FALSE((LevelIDRangeAttribute{condition, far}.Holds(farther))) << EnumName(condition);
    EXPECT_FALSE((LevelIDRangeAttribute{condition, far}.Holds(known))) << EnumName(condition);
  }
  for (const auto condition : {ConditionAttribute::LessEquals, ConditionAttribute::GreaterEquals}) {
    // Equality is tested without asking for an order, so a level matches itself even in an unknown
    // town. Level 7 against level 3 fails in both directions.
    EXPECT_TRUE((LevelIDRangeAttribute{condition, far}.Holds(far))) << EnumName(condition);
    EXPECT_FALSE((LevelIDRangeAttribute{condition, far}.Holds(farther))) << EnumName(condition);
  }
}

TEST(SegmentConfigs, ABoosterIsNamedWithItsCaseOrByNumberAndAnUnknownOneCountsAsCakes) {
  LoggedErrors errors;
  // Freeze matches by name and 2 is read as the number of Overtime. The lower case waiter matches
  // nothing, so it lands on Cakes and is logged.
  const auto segment = ParsedXml<OfferSegmentsConfig::SegmentAttributes>(R"(<attributes cfg_ver="2">
    <boost_balance_separate><boost name="Freeze"/><boost name="2"/><boost name="waiter"/></boost_balance_separate>
  </attributes>)");
  const auto& boosters = segment.BoostersSeparate.value();
  EXPECT_TRUE(boosters.Contains(BoosterName::Freeze));
  EXPECT_TRUE(boosters.Contains(BoosterName::Overtime));
  EXPECT_TRUE(boosters.Contains(BoosterName::Cakes));
  EXPECT_FALSE(boosters.Contains(BoosterName::Waiter));
  EXPECT_GE(errors.Count(), 1);
}

TEST(SegmentConfigs, OnlyAttributesOfTheRightVersionAreComplete) {
  const char* xml = R"(<root><segments>
    <segment name="Bare"/> <segment name="One"><attributes cfg_ver="1"/><ad_units><placement name="Lives" limit="3"/></ad_units></segment>
    <segment name="Two"><attributes cfg_ver="2"/></segment>
  </segments></root>)";
  // Both segment configs read this same document, but offers need attributes of version 2 and
  // players need version 1. Bare has no attributes and is complete for neither.
  for (const auto& segment : LoadedXml<OfferSegmentsConfig>(xml).Segments) {
    EXPECT_EQ(segment.SegmentAttributes.IsComplete(), segment.Name == "Two") << segment.Name;
  }
  const auto players = LoadedXml<PlayerSegmentsConfig>(xml).Segments;
  for (const auto& segment : players)
    EXPECT_EQ(segment.SegmentAttributes.IsComplete(), segment.Name == "One") << segment.Name;
  // Index 1 is the segment One, the one that carries the ad units.
  EXPECT_EQ(players.at(1).SegmentPlacings.Placings.at(0).Limit, 3);
}
