/*
 * Checks the look-ups, list parsers, price and chance calculators, icons and rewards that read the
 * game's tables. Tests start from the built-in tables, and several call GameData::Load with a
 * small JSON text, after which the same static calls answer from the new rows. Logged errors
 * gather until TakeErrors fetches them, so a test that provokes some takes them before checking
 * for silence. Seeded draws are repeated over many seeds to show which results can occur at all.
 */
#include "lobby/data/data_item.h"

#include <set>

#include "base/exception.h"
#include "base/format.h"
#include "lobby/data/currencies_data.h"
#include "lobby/data/item_calculators.h"
#include "lobby/data/reward_data.h"
#include "lobby/data/rows/event_rows.h"
#include "lobby/data/rows/item_rows.h"
#include "lobby/data/rows/producer_rows.h"
#include "lobby/delivery/atlas_config.h"
#include "support/engine_test.h"
#include "utils/lobby/game_time.h"
#include "utils/lobby/term_format.h"

namespace {

using enum ItemType;
using GameData::ItemData;
using DataItemTest = EngineTest;

TEST_F(DataItemTest, LookUpsFollowAReloadAndOldRowsStayReadable) {
  // Fetched before the reload on purpose: the pointer is read again at the end, after its table
  // has been replaced.
  const ItemData* coin = DataItem::GetDataByName("gold_01");
  ASSERT_TRUE(coin);
  EXPECT_EQ(DataItem::GetDataMergeItem(Gold_01)->ItemType(), Gold_02);
  EXPECT_FALSE(DataItem::IsMaxLevel(Gold_02));

  // The new table holds a single row. The unknown top-level name beside it must not stop the load.
  GameData::Load(R"({"Item": [{"Key": "32", "Type": 30, "Level": 2, "Name": "Penny"}], "FromANewerBuild": 1})");
  EXPECT_EQ(DataItem::GetItemType("Gold_01"), None);
  // The key, 32, decides the type, so the renamed row is still Gold_02; the name matches in any
  // case.
  EXPECT_EQ(DataItem::GetItemType("PENNY"), Gold_02);
  // With no third level in the new table, the second is now the last, though it was not before the
  // reload.
  EXPECT_TRUE(DataItem::IsMaxLevel(Gold_02));
  EXPECT_EQ(coin->Name, "Gold_01");
}

TEST_F(DataItemTest, NumbersAndNameListsFollowTheirRules) {
  // An item's number is its category's plus its level: 31 is category 30, level 1. The bare 30
  // further down therefore has level 0.
  EXPECT_EQ(std::pair(DataItem::GetCategory(Gold_01), DataItem::GetLevel(Gold_01)), std::pair(ItemCategory::Gold, 1));
  EXPECT_EQ(DataItem::GetCategory(hua_dongtian_05), ItemCategory::hua_dongtian);
  EXPECT_EQ(DataItem::GetLevel(static_cast<ItemType>(30)), 0);
  // The garden's numbers run from 33000 to 65999, both included; the cases stand on each edge and
  // just outside it.
  for (const auto& [type, isGarden] :
       {std::pair(32999, false), {33000, true}, {65999, true}, {66000, false}, {-1, false}})
    EXPECT_EQ(DataItem::IsFlowerGardenItem(static_cast<ItemType>(type)), isGarden) << type;
  EXPECT_TRUE(DataItem::IsFlowerGardenFixedItem(hua_shui_chanpin_01) &&
              DataItem::IsFlowerGardenFixedItem(hua_guang_chanpin_01));
  EXPECT_FALSE(DataItem::IsFlowerGardenFixedItem(hua_shenmidai_01));
  EXPECT_EQ(DataItem::GetItemLevelTextPoint(Gold_03), 4);

  // Names and amounts pair by position. The unknown name takes its 6 away with it, so XP_02 still
  // gets 7.
  EXPECT_EQ(DataItem::Parser({"Gold_01", "nothing", "XP_02"}, {5, 6, 7}),
            (std::vector<std::pair<ItemType, int>>{{Gold_01, 5}, {XP_02, 7}}));
  // With only two amounts the third name has none and is dropped, rather than paid with a default.
  EXPECT_EQ(DataItem::Parser({"Gold_01", "nothing", "XP_02"}, {5, 6}),
            (std::vector<std::pair<ItemType, int>>{{Gold_01, 5}}));
  EXPECT_EQ(CurrenciesData::Parser({"coin", "nothing", "Star"}, {100, 5, 2}),
            (std::vector<std::pair<Currencies, int>>{{Currencies::Coin, 100}, {Currencies::Star, 2}}));
  // Takes whatever the unknown names logged; its wording is not this test's concern.
  TakeErrors();
}

// A name or a chain that is not there is logged and answers nothing; a name is a category's only when it is its
// member's name; only the lemon board's items are event items here.
TEST_F(DataItemTest, MissingNamesAndChainsAreLoggedAndNamesMapToTheirKeys) {
  EXPECT_EQ(DataItem::GetDataByName("nothing"), nullptr);
  // TakeErrors also empties the log, which is why the check three lines on can expect nothing.
  EXPECT_EQ(TakeErrors(), std::vector<std::string>{"not found ItemData by name : nothing"});
  EXPECT_EQ(DataItem::GetDataByName(""), nullptr);
  EXPECT_EQ(DataItem::FindDataByName("nothing"), nullptr);
  EXPECT_TRUE(TakeErrors().empty()) << "the quiet look-up and an empty name log nothing";
  EXPECT_TRUE(DataItem::GetItemTypes(static_cast<ItemCategory>(29970)).empty());
  EXPECT_EQ(TakeErrors(), std::vector<std::string>{"not found ItemCategory : 29970"});
  // Counted in the built-in tables, so it has to come before the load below.
  EXPECT_EQ(DataItem::GetItemTypeCount(ItemCategory::Gold), 6);

  EXPECT_EQ(DataItem::GetItemCategoryInfo("Gold"), ItemCategory::Gold);
  EXPECT_EQ(DataItem::GetItemCategoryInfo("nothing"), ItemCategory());
  EXPECT_EQ(DataItem::GetNameLocKey(Gold_01), "ItemName_Gold_01");
  EXPECT_EQ(DataItem::GetFirstData(ItemCategory::XP)->ItemType(), XP_01);
  EXPECT_FALSE(DataItem::HasNextLevelData(Gold_06));

  GameData::Load(R"({"Item": [{"Key": "6091", "Type": 6090, "Level": 1, "Name": "Lemon_01", "EventKey": "Lemon"},
      {"Key": "8011", "Type": 8010, "Level": 1, "Name": "chengshi_jianzao_01", "EventKey": "CityMan"},
      {"Key": "600", "Type": 600, "Level": 0, "Name": "Tile_00"}]})");
  EXPECT_TRUE(DataItem::IsEventItem(Lemon_01));
  EXPECT_FALSE(DataItem::IsEventItem(chengshi_jianzao_01));
  EXPECT_EQ(DataItem::GetItemLevelTextPoint(static_cast<ItemType>(600)), 1) << "a level below the first counts one";

  // Names are told apart without regard to case, so two that differ only in it are an error of the tables.
  GameData::Load(R"({"Item": [{"Key": "31", "Type": 30, "Level": 1, "Name": "Penny"},
      {"Key": "32", "Type": 30, "Level": 2, "Name": "PENNY"}]})");
  // The load itself goes through; the clash only surfaces when an item is first sought by name.
  EXPECT_THROW(DataItem::GetItemType("penny"), ArgumentException);
}

TEST_F(DataItemTest, ABubbleLastsAMinuteAndCostsWhatItsRowSays) {
  const DateTime created = AppUtils::GetGameTime().AddSeconds(-20);
  // 60 seconds less the 20 already gone. The exact match needs the game time to stand still
  // between the two readings.
  EXPECT_EQ(BubbleCalculator::BubbleLeftTime(created), TimeSpan::FromSeconds(40));
  EXPECT_FALSE(BubbleCalculator::BubbleTimeout(created));
  EXPECT_TRUE(BubbleCalculator::BubbleTimeout(created.AddMinutes(-2)));
  // Created 140 seconds ago, the bubble is 80 over its time, yet the rest stops at zero instead of
  // going negative.
  EXPECT_EQ(BubbleCalculator::BubbleLeftTime(created.AddMinutes(-2)), TimeSpan::Zero());

  // Both rows have a spawn chance of 100, so only the missing unlock price can keep Tile_01 from
  // being bubbled.
  GameData::Load(R"({"Item": [{"Key": "601", "Type": 600, "Level": 1, "Name": "Tile_01", "BubbleSpawnPer": 100},
                              {"Key": "602", "Type": 600, "Level": 2, "Name": "Tile_02", "BubbleSpawnPer": 100,
                               "BubbleUnlockJewel": 3, "BubbleSpeedUpAd": 99}]})");
  for (int seed = 0; seed < 20; ++seed) {
    EXPECT_FALSE(BubbleCalculator::SpawnBubble(Tile_01, seed)) << "it has no price, so it is never bubbled";
    EXPECT_TRUE(BubbleCalculator::SpawnBubble(Tile_02, seed));
    // A draw wins when it is not above the chance, so with draws from 0 to 99 a chance of 99 is
    // already certain.
    EXPECT_TRUE(BubbleCalculator::BubbleSpeedAd(Tile_02));
  }
  EXPECT_EQ(BubbleCalculator::BubbleUnlockJewel(Tile_02), 3);

  // A chance of none still wins the draw of 0, about once in a hundred.
  GameData::Load(R"({"Item": [{"Key": "601", "Type": 600, "Level": 1, "Name": "Tile_01", "BubbleSpeedUpAd": 0}]})");
  int offered = 0;
  // One win in a hundred makes about 20 in 2000 draws; the bounds below leave wide room on both
  // sides of that.
  for (int draw = 0; draw < 2000; ++draw) offered += BubbleCalculator::BubbleSpeedAd(Tile_01) ? 1 : 0;
  EXPECT_GT(offered, 0);
  EXPECT_LT(offered, 60);
}

TEST_F(DataItemTest, TheBookShowsAChainsFifthItemOrItsLast) {
  const auto covers = DataItem::GetBookTagMap(BookTagType::Other);
  // Gold has six levels, so its cover is the fifth; the Bank chain ends before a fifth and shows
  // its third.
  EXPECT_EQ(std::ranges::count(covers, Gold_05) + std::ranges::count(covers, Bank_03), 2);
}

TEST_F(DataItemTest, BuiltInChainsAreWholeAndTapsPayWhatRewardsDo) {
  for (const ItemData& item : GameData::All<ItemData>()) {
    const ItemType type = item.ItemType();
    if (type == star) continue;
    // The next level is looked for among the enum's values, not in the tables. A new level added
    // to the enum therefore fails here until the row below it names it in Merge.
    const auto next = DataItem::OfLevel(DataItem::GetCategory(type), item.Level + 1);
    // Gold_01 must name Gold_02, for instance, while the top of a chain must leave Merge empty.
    EXPECT_EQ(item.Merge, IsDefined(next) ? EnumName(next) : "");
    // Not every item has a tap row. Where one exists, its four amounts must equal what CalcItem
    // works out from the type alone.
    if (const auto* tap = item.ItemTap.Get()) {
      EXPECT_EQ(std::tuple(tap->Gold, tap->XP, tap->Jewel, tap->Energy),
                std::tuple(CalcItem::GetGold(type), CalcItem::GetExp(type), CalcItem::GetJewel(type),
                           CalcItem::GetEnergy(type)));
    }
  }
}

TEST_F(DataItemTest, AProducersChoiceDependsOnlyOnTheSeedAndOnItemsWithAChance) {
  // The weights belong to the names by position: Gold_01 has 1 part in 4, Jewel_01 has 3, and
  // XP_01 has none.
  const GameData::IProductsByProbability row{{"Gold_01", "XP_01", "Jewel_01"}, {1, 0, 3}};
  std::set<ItemType> seen;
  for (int seed = 0; seed < 100; ++seed) {
    const ItemType picked = ProductCalculator::RandomSelectProduct(row, seed);
    // The same seed is asked twice, so a draw that also used some shared random state would differ
    // here.
    EXPECT_EQ(picked, ProductCalculator::RandomSelectProduct(row, seed));
    seen.insert(picked);
  }
  // An exact set checks both sides: each item with a weight does turn up, and the one with weight
  // 0 never does.
  EXPECT_EQ(seen, (std::set{Gold_01, Jewel_01}));
}

TEST_F(DataItemTest, SkippingATimerCostsItsRemainingShareRoundedUp) {
  // Each case is price, time done, total time and expected cost. With 29 of 60 done, 10 * 31 / 60
  // is 5.17 and costs 6. A finished timer and one of no length still cost 1, and negative progress
  // costs no more than the full 7. The last case guards the rounding: in floating point 0.07 * 100
  // comes out a shade above 7, which would round up to 8.
  const int cases[][4] = {{10, 30, 60, 5}, {10, 31, 60, 5}, {10, 29, 60, 6},  {7, 60, 60, 1},
                          {7, -5, 60, 7},  {7, 0, 0, 1},    {100, 93, 100, 7}};
  for (const auto& [jewel, done, total, price] : cases)
    EXPECT_EQ(CalcFund::CalcJewelProgressTime(jewel, done, total), price);
}

// By dates, the share left runs from the start to the end; before its start a timer costs its whole price.
TEST_F(DataItemTest, SkippingATimerByItsDatesCostsTheShareLeftAfterTheProgressDate) {
  const DateTime start(2027, 1, 4, 10);
  const DateTime end = start.AddSeconds(60);
  // At 29 seconds 31 of 60 are left, so 5.17 becomes 6; at 30 exactly half is left. Past the end,
  // at 90, the least price of 1 remains.
  for (const auto& [progress, price] : {std::pair{29, 6}, std::pair{30, 5}, std::pair{-10, 10}, std::pair{90, 1}})
    EXPECT_EQ(CalcFund::CalcJewelProgressTime(10, start, end, start.AddSeconds(progress)), price) << progress;
}

// A producer's charges each have their own wait and price; what a used-up one leaves is drawn by its own weights.
TEST_F(DataItemTest, AProducersChargesAndWhatItLeavesFollowTheirOwnLists) {
  GameData::ReachingProductData recharger;
  recharger.ChargeTime = {60, 120, 300};
  recharger.SpeedUpJewel = {2, 5, 9};
  // The number of charges is the length of the list, and charges count from 0, so index 1 is the
  // second wait and price.
  EXPECT_EQ(recharger.MaxOrderCount(), 3);
  EXPECT_EQ(std::pair(recharger.GetChargeTime(1), recharger.GetSpeedUpJewel(1)), std::pair(120, 5));
  EXPECT_EQ(recharger.GetSpeedUpJewel(2), 9);

  GameData::DisposableProductData box;
  box.Items = {"Gold_01"};
  box.Probability = {1};
  // Gold_01 stands in both lists on purpose: drawn with the weights for Items it could come out,
  // with its own weight of 0 it cannot.
  box.Consumed = {"Gold_01", "XP_01"};
  box.ConsumedProbability = {0, 1};
  for (int seed = 0; seed < 50; ++seed) EXPECT_EQ(ProductCalculator::RandomSelectConsume(box, seed), XP_01) << seed;
}

TEST_F(DataItemTest, EndDatesAreTheLastSecondOfTheirDayAndEachIsReadOnce) {
  EXPECT_EQ(GameData::EndOfDay(20231231), DateTime(2023, 12, 31, 23, 59, 59));
  // A row whose date was never set answers with the end of the calendar's first day and does not
  // throw.
  EXPECT_EQ(GameData::LobbyEventData().GetMultipleEndDate(), DateTime(1, 1, 1, 23, 59, 59));
  // A thirteenth month is refused, not carried over into the next year.
  EXPECT_THROW(GameData::StartOfDay(20231301), FormatException);
  GameData::SeasonPassData pass;
  pass.EndDate = 20231231;
  EXPECT_EQ(pass.GetEndDate(), DateTime(2023, 12, 31, 23, 59, 59));
  // The date is worked out once per row object, so a later change to EndDate has no effect on a
  // row that was already asked.
  pass.EndDate = 20240131;
  EXPECT_EQ(pass.GetEndDate(), DateTime(2023, 12, 31, 23, 59, 59)) << "kept from the first reading";
}

// The seasons' point items have fixed worths; any other item pays what its tap row says, and never less than none.
TEST_F(DataItemTest, AnEventPointItemIsWorthItsLevelsShareOrItsTapRows) {
  GameData::Load(R"({"Item": [{"Key": "7264", "Type": 7260, "Level": 4, "Name": "chuntian_22_jingyanzhi_04",
        "ItemTap": "Plus"}, {"Key": "601", "Type": 600, "Level": 1, "Name": "Tile_01", "ItemTap": "Minus"},
        {"Key": "602", "Type": 600, "Level": 2, "Name": "Tile_02"}],
      "ItemTap": [{"Key": "Plus", "LobbyEventXP": 7}, {"Key": "Minus", "LobbyEventXP": -3}]})");
  // 7204, 7235 and 7263 have no rows in the tables just loaded, so their worth comes from the
  // number alone. 7264 takes the 7 of its tap row, 601 has its -3 raised to 0, and 602 has no tap
  // row at all.
  const std::pair<int, int> cases[] = {{7204, 20}, {7235, 50}, {7263, 8}, {7264, 7}, {601, 0}, {602, 0}};
  for (const auto& [type, worth] : cases)
    EXPECT_EQ(CalcItem::GetLobbyEventExp(static_cast<ItemType>(type)), worth) << type;
}

TEST_F(DataItemTest, ADialogueQuestDrawsEachSlotsItemOnceAndAPlainDialogueHasNone) {
  GameData::LocalEventDialogueQuestData quest;
  quest.NeedItem = {"Tile_01"};
  int draws = 0;
  // The nth draw gives item 600 + n, so the item returned tells which draw it came from.
  const auto draw = [&] { return static_cast<ItemType>(600 + ++draws); };
  EXPECT_EQ(quest.GetItemType(0, draw), Tile_01);
  // A second draw would have given Tile_02; the slot remembers its first.
  EXPECT_EQ(quest.GetItemType(0, draw), Tile_01);
  // Slot 1 lies beyond the single name in NeedItem and is still drawn for.
  EXPECT_EQ(quest.GetItemType(1, draw), Tile_02);
  EXPECT_EQ(draws, 2);
  quest.SetCurrent({3});
  EXPECT_EQ(quest.CurrentItemCount, std::vector{3});
  quest.NeedItem.clear();
  // Without needed items no draw is made. The Tile_03 at the end, the third draw, confirms it.
  EXPECT_EQ(quest.GetItemType(0, draw), ItemType::None);
  quest.SetCurrent({3});
  // A quest that needs nothing keeps no counts, and the 3 stored earlier is gone as well.
  EXPECT_TRUE(quest.CurrentItemCount.empty());
  quest.NeedItem = {"Tile_01"};
  EXPECT_EQ(quest.GetItemType(0, draw), Tile_03) << "the slots were cleared";
}

TEST_F(DataItemTest, IconsGrowAtTheirBounds) {
  using enum Currencies;
  // Amounts below the first tier, such as -1, still get the first icon, and a currency without an
  // icon answers with an empty name.
  const std::tuple<Currencies, int, std::string_view> cases[] = {
      {Coin, 1590, "yingbi_dengji_1"},    {Coin, 1591, "yingbi_dengji_2"},
      {Coin, 1000000, "yingbi_dengji_6"}, {Diamond, 3101, "zuanshi_dengji_6"},
      {Energy, -1, "huoli_01"},           {XP, 9, "XP_04"},
      {Star, 1, "icon_token_star"},       {EventCoin, 1, "shijian_yingbi_dengji_1"},
      {CookEnergy, 1, "icon_heart"},      {LobbyEventPoint, 1, ""}};
  for (const auto& [currency, amount, icon] : cases)
    EXPECT_EQ(CurrenciesData::GetCurrencyIcon(currency, amount).ShortName(), icon);

  // These icons are borrowed from item chains, so each is compared with the atlas icon of the item
  // it should show: 8 diamonds look like Jewel_03, 9 like Jewel_04.
  const std::tuple<Sprite (*)(int), int, ItemType> items[] = {
      {CurrenciesData::GetDiamondIcon, 1, Jewel_01},
      {CurrenciesData::GetDiamondIcon, 8, Jewel_03},
      {CurrenciesData::GetDiamondIcon, 9, Jewel_04},
      {CurrenciesData::GetCoinIcon, 121, Gold_06},
      {CurrenciesData::GetEnergyIcon, 0, huoli_01},
      {CurrenciesData::GetHalloweenXPIcon, 20, wanshengjie_jingyanzhi_04}};
  for (const auto& [icon, amount, item] : items)
    EXPECT_EQ(icon(amount).ShortName(), AtlasConfig::Instance().GetItemIcon(item).ShortName()) << EnumName(item);
  // The text keys say Jewel where the enum says Diamond, so a key cannot be built from the enum's
  // name.
  EXPECT_EQ(CurrenciesData::GetLocalizeKey(Currencies::Diamond), "CurrencyName_Jewel");
  EXPECT_EQ(CurrenciesData::GetLocalizeKey(Currencies::Star), "");
}

// Every bound of every tier table: one below it keeps the tier, the bound itself starts the next.
TEST_F(DataItemTest, EachIconTierEndsJustBelowItsBound) {
  const struct {
    const char* Family;
    std::vector<int> Bounds;
    Sprite (*Icon)(int);
  } shops[] = {{"yingbi", {1591, 3251, 5341, 7821, 10626}, CurrenciesData::GetCoinShopIcon},
               {"zuanshi", {126, 331, 801, 1661, 3101}, CurrenciesData::GetDiamondShopIcon}};
  for (const auto& shop : shops) {
    for (size_t k = 0; k < shop.Bounds.size(); ++k) {
      // Bound k closes tier k + 1 and opens tier k + 2. For the first coin bound, 1590 shows
      // yingbi_dengji_1 and 1591 yingbi_dengji_2; five bounds thus make six tiers.
      const int b = shop.Bounds[k];
      EXPECT_EQ(shop.Icon(b - 1).ShortName(), Format("{0}_dengji_{1}", shop.Family, k + 1)) << b - 1;
      EXPECT_EQ(shop.Icon(b).ShortName(), Format("{0}_dengji_{1}", shop.Family, k + 2)) << b;
    }
  }
  const struct {
    ItemCategory Chain;
    std::vector<int> Bounds;
    Sprite (*Icon)(int);
  } items[] = {{ItemCategory::Gold, {4, 9, 21, 51, 121}, CurrenciesData::GetCoinIcon},
               {ItemCategory::Jewel, {2, 4, 9}, CurrenciesData::GetDiamondIcon},
               {ItemCategory::XP, {2, 4, 9, 21}, CurrenciesData::GetXPIcon},
               {ItemCategory::huoli, {2, 6, 16, 41}, CurrenciesData::GetEnergyIcon},
               {ItemCategory::wanshengjie_jingyanzhi, {2, 4, 9, 21}, CurrenciesData::GetHalloweenXPIcon}};
  for (const auto& item : items) {
    // The expected icon comes from the chain's nth item, so the bounds must be one fewer than the
    // levels they choose between: three for Jewel give Jewel_01 to Jewel_04.
    const auto level = [&](int n) { return AtlasConfig::Instance().GetItemIcon(DataItem::OfLevel(item.Chain, n)); };
    for (size_t k = 0; k < item.Bounds.size(); ++k) {
      const int b = item.Bounds[k];
      EXPECT_EQ(item.Icon(b - 1).ShortName(), level(static_cast<int>(k) + 1).ShortName()) << EnumName(item.Chain) << b;
      EXPECT_EQ(item.Icon(b).ShortName(), level(static_cast<int>(k) + 2).ShortName()) << EnumName(item.Chain) << b;
    }
  }
  EXPECT_EQ(CurrenciesData::GetCurrencyIcon(Currencies::VipPoint, 1).ShortName(), "teammerge_colletion");
  EXPECT_EQ(CurrenciesData::Gethuoli_wuqiongIcon().ShortName(), "huoli_wuqiong");
  for (const auto& [currency, key] : {std::pair{Currencies::Coin, "CurrencyName_Gold"},
                                      {Currencies::XP, "CurrencyName_XP"},
                                      {Currencies::Energy, "CurrencyName_Energy"},
                                      {Currencies::EventCoin, "CurrencyName_EventCoin"},
                                      {Currencies::VipPoint, ""}}) {
    EXPECT_EQ(CurrenciesData::GetLocalizeKey(currency), key) << EnumName(currency);
  }
  EXPECT_EQ(CurrenciesData::GetLocalize(Currencies::Coin), AppUtils::TermFormat("CurrencyName_Gold"));
  EXPECT_EQ(CurrenciesData::GetLocalize(Currencies::Star), "");
  // Unlike the parser, this check minds the case, so "coin" fails; XP fails too, although it is a
  // currency.
  for (const auto& [name, known] :
       {std::pair{"Diamond", true}, {"Coin", true}, {"Energy", true}, {"XP", false}, {"coin", false}}) {
    EXPECT_EQ(CurrenciesData::CheckCurrency(name), known) << name;
  }
}

TEST_F(DataItemTest, RewardListsAreSortedByKind) {
  using enum LobbyRewardType;
  // The result is grouped by kind, whatever the order of the names: currencies, items, the endless
  // energy, then decorations.
  const std::vector<RewardData> expected{{Currency, Currencies::Coin, 100},
                                         {MissionGameItem, Tile_01, 2},
                                         {huoli_wuqiong, {}, 30},
                                         {LobbyItem, "Coins", 1}};
  // "Coins" is neither a currency nor an item and so counts as a decoration. "Star" has no fifth
  // amount and is dropped.
  EXPECT_EQ(RewardData::Parse({"Coins", "coin", "huoli_wuqiong", "Tile_01", "Star"}, {1, 100, 30, 2}), expected);
  EXPECT_EQ(RewardData::Parse({"HUOLI_WUQIONG"}, {5}), (std::vector<RewardData>{{huoli_wuqiong, {}, 5}}));

  std::vector<std::string> names;
  for (const RewardData& reward : expected) names.push_back(reward.GetRewardStr());
  // Each reward gives back its proper name, so the "coin" that was parsed reads "Coin".
  EXPECT_EQ(names, (std::vector<std::string>{"Coin", "Tile_01", "huoli_wuqiong", "Coins"}));
  EXPECT_EQ(RewardData({Currency, Currencies::Diamond, 1}).GetRewardStr(), "Diamond");

  // A name that is a currency's and an item's both is both rewards, and no decoration.
  GameData::Load(R"({"Item": [{"Key": "32", "Type": 30, "Level": 2, "Name": "Coin"}], "FromANewerBuild": 1})");
  EXPECT_EQ(RewardData::Parse({"Coin"}, {3}),
            (std::vector<RewardData>{{Currency, Currencies::Coin, 3}, {MissionGameItem, Gold_02, 3}}));
}

}  // namespace
