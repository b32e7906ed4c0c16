/*
 * Reports how jewels, coins and stars are gained, spent and found lacking. Firebase gets events
 * sorted by reason, while ThinkingData gets changes with the balance before and after; the two
 * come from separate functions, and calling one doesn't send the other. The ThinkingData changes
 * read the current balance themselves, so they must be called after it has changed. A further
 * report links spending to the last purchase: the first spending that the purchase can pay for is
 * sent, and the stored purchase is then cleared.
 */
#include "analytics/events/currency_reports.h"

#include <algorithm>

#include "analytics/report.h"
#include "base/math.h"
#include "ids/item_type.h"

namespace AnalyticsController {
namespace {

// Decides both the word in the report and the sign used to work back to the earlier balance.
enum class Change { Obtain, Consume };

std::string_view DetailOr(const Details& args, size_t index, std::string_view fallback) {
  // Callers may pass fewer details than a report has room for. A detail that is present but empty
  // is returned as it is, without the fallback.
  return index < args.size() ? args[index] : fallback;
}

/// The board, if that is what the player is looking at.
Entries ShownBoard() {
  const MergeBoardIdent board = Sources().Board();
  // Having a board isn't enough, as another screen may be in front of it. The empty list means
  // that the event gets no TYPE entry, rather than one that says None.
  if (board == MergeBoardIdent::None || !Sources().IsBoardScreenShown()) return {};
  return {{"TYPE", board}};
}

CoinGenerated SourceOfCoins(ItemType producer) {
  using enum ItemType;
  if (producer == lansede_xiongbu_01 || producer == lansede_xiongbu_02) return CoinGenerated::Blue_Chest;
  if (producer == jinzi_xiongbu_01) return CoinGenerated::Gold_Chest;
  // Relies on the bank kinds standing together in ItemType; a kind declared between Bank_01 and
  // Bank_03 would count as a bank too.
  return producer >= Bank_01 && producer <= Bank_03 ? CoinGenerated::Bank : CoinGenerated::ETC;
}

void LogItemChange(std::string_view type, Change change, int count, int balance, std::string_view where) {
  // The balance handed in is the one after the change, and the one before is worked back from it.
  // A gain of 30 that leaves 130 gives 130 - 30 = 100; spending 30 and keeping 70 gives 70 + 30 =
  // 100. The sum wraps on overflow instead of running into undefined behaviour.
  const bool isGain = change == Change::Obtain;
  ToThinkingData("item_change", {{"change_type", type},
                                 {"obtain_or_consume", isGain ? "obtain" : "consume"},
                                 {"change_num", count},
                                 {"change_before", Math::WrappingAdd(balance, isGain ? -count : count)},
                                 {"change_after", balance},
                                 {"change_reason", where}});
}

void LogNoConsume(std::string_view type, int balance, std::string_view where) {
  // Here change_num carries a balance, where item_change puts an amount under the same key, so the
  // two events can't be added up together.
  ToThinkingData("no_consume_new", {{"change_type", type}, {"change_num", balance}, {"change_reason", where}});
}

void LogJewelChange(Change change, int count, std::string_view where) {
  // The change must already be in the profile. With 100 jewels, reporting a gain of 30 too early
  // would send 70 to 100 instead of 100 to 130. Without a profile nothing is sent.
  if (HasProfile()) LogItemChange("Jewel", change, count, Player().Jewel, where);
}

void LogStarChange(Change change, int count, std::string_view where) {
  if (HasProfile()) LogItemChange("Star", change, count, Player().Star, where);
}

void LogCityCoinChange(Change change, int count, std::string_view where, std::string_view city) {
  // The city is part of the currency's name, so the service sees a separate currency for each
  // city. The balance comes from Sources, and as with jewels it must already include the change.
  LogItemChange("CityCoin_" + std::string(city), change, count, Sources().CookingGold(city), where);
}

template <class Reason>
CurrencyUsed UseOf(Reason reason) {
  // Matches the two enums by the spelling of their names, not by their numbers:
  // CoinSpent::Flash_Sale finds CurrencyUsed::Flash_Sale. A name renamed in just one of them no
  // longer matches and silently becomes ETC.
  return ParseEnum<CurrencyUsed>(EnumName(reason)).value_or(CurrencyUsed::ETC);
}

/// Whether the purchase brought a currency that pays for this.
bool PaysFor(const ReportSources::PricedProduct& purchase, CurrencyUsed use) {
  using enum CurrencyUsed;
  const auto holds = [&](std::string_view key) { return std::ranges::count(purchase.ItemKey, key) > 0; };
  // Flash_Sale stands in both groups, so a purchase with either currency can pay for it, while
  // Inventory and Boxes need one that brought coins.
  const bool takesCoins = use == Inventory || use == Flash_Sale || use == Boxes;
  // The range depends on the order of CurrencyUsed: a use declared between Energy and ShopRefresh
  // is taken as one paid in jewels.
  const bool takesJewels =
      (use >= Energy && use <= ShopRefresh) || use == Flash_Sale || use == FlowerGardenFactory_Unlock;
  return (takesCoins && holds("Coin")) || (takesJewels && holds("Diamond"));
}

}  // namespace

std::string_view GetEarnedByStr(JewelEarnedBy earnedBy) {
  using enum JewelEarnedBy;
  // These texts are what the reports carry. They follow no single pattern, as "LocalEvent" and
  // "Missiongame Board" show, so they can't be made from the names of the enum.
  return TextOf(earnedBy,
                {{Purchased_with_Money, "Purchased with Money"},
                 {Object_Collection_Reward, "Object Collection Reward"},
                 {Missiongame_Board, "Missiongame Board"},
                 {LocalEvent, "LocalEvent"},
                 {Friend, "Friend"},
                 {FlowerBoardQuest, "FlowerBoardQuest"},
                 {LobbyEvent, "LobbyEvent"},
                 {Quest, "Quest"},
                 {SeasonPass, "SeasonPass"},
                 {MailBox, "MailBox"}},
                "ETC");
}

std::string_view GetEarnedByStr(CoinEarnedBy earnedBy) {
  using enum CoinEarnedBy;
  return TextOf(earnedBy,
                {{Purchased_with_Money, "Purchased with Money"},
                 {Object_Level_Reward, "Object Level Reward"},
                 {Missiongame_Board, "Missiongame Board"},
                 {Object_Sell, "Object Sell"},
                 {LobbyAds, "LobbyAds"},
                 {FlowerBoardQuest_Complete, "FlowerBoardQuest Complete"},
                 {ItemInfo_Unlock, "ItemInfo Unlock"}},
                "ETC");
}

std::string_view GetSpentStr(JewelSpent spent) {
  using enum JewelSpent;
  // The fallback is "Etc" here and for energy, but "ETC" for coins. Making them alike would split
  // one category of the collected data into two.
  return TextOf(spent,
                {{Energy, "Energy"},
                 {Object_Bubble_Unlock, "Object Bubble Unlock"},
                 {Time_Skip, "Time Skip"},
                 {Web_Unlock, "Web Unlock"},
                 {Shop, "Shop"},
                 {ShopRefresh, "ShopRefresh"},
                 {FlowerGardenFactory_Unlock, "FlowerGardenFactory Unlock"},
                 {FlowerBoardQuest_Refresh, "FlowerBoardQuest Refresh"},
                 {MysteryIsland_ChestUnlock, "MysteryIsland ChestUnlock"},
                 {SeasonPass, "Season Pass"},
                 {PeriodicalPass, "Periodical Pass"},
                 {CreateGuild, "Create Guild"}},
                "Etc");
}

std::string_view GetSpentStr(EnergySpent spent) {
  using enum EnergySpent;
  return TextOf(spent,
                {{ItemReachingProduct, "ReachingProduct Item Product"},
                 {ItemDisposableProduct, "Disposable Item Product"},
                 {MysteryIsland_ChestUnlock, "MysteryIsland Chest Unlock"},
                 {Cheat, "Cheat"}},
                "Etc");
}

std::string_view GetSpentStr(CoinSpent spent) {
  using enum CoinSpent;
  return TextOf(spent, {{Inventory, "Inventory"}, {Flash_Sale, "Flash Sale"}, {Boxes, "Boxes"}}, "ETC");
}

std::string_view GetGeneratedStr(CoinGenerated generated) {
  using enum CoinGenerated;
  return TextOf(generated, {{Bubble, "Bubble"}, {Bank, "Bank"}, {Blue_Chest, "Blue Chest"}, {Gold_Chest, "Gold Chest"}},
                "ETC");
}

std::string_view GetCurrencyUsedStr(CurrencyUsed used) {
  using enum CurrencyUsed;
  // ETC has a row of its own, so a reason that UseOf couldn't match is sent as "ETC", while "Etc"
  // marks a value that has no row. The season pass is written without a space here, unlike in the
  // jewel spending report.
  return TextOf(used,
                {{Energy, "Energy"},
                 {Object_Bubble_Unlock, "Object Bubble Unlock"},
                 {Time_Skip, "Time Skip"},
                 {Web_Unlock, "Web Unlock"},
                 {Shop, "Shop"},
                 {ShopRefresh, "ShopRefresh"},
                 {Inventory, "Inventory"},
                 {Flash_Sale, "Flash Sale"},
                 {Boxes, "Boxes"},
                 {FlowerGardenFactory_Unlock, "FlowerGardenFactory Unlock"},
                 {SeasonPass, "SeasonPass"},
                 {PeriodicalPass, "Periodical Pass"},
                 {CreateGuild, "Create Guild"},
                 {ETC, "ETC"}},
                "Etc");
}

void LogEvent_Currency_JewelEarned(int count, JewelEarnedBy earnedBy, const Details& args) {
  Entries entries{
      {"valueToSum", count}, UserLevel, {"EARNED_BY", GetEarnedByStr(earnedBy)},    {"HOW_MANY_JEWELS", count},
      ConnectedDays,         EverPaid,  {"CATEGORY_DETAIL", DetailOr(args, 0, "-")}};
  // The board is added just for the two sources that are played on a board; for the others it
  // would only show where the player happened to be.
  if (earnedBy == JewelEarnedBy::FlowerBoardQuest || earnedBy == JewelEarnedBy::Missiongame_Board)
    entries += ShownBoard();
  ToFirebase("JEWEL_EARNED", entries);
}

void LogEvent_Currency_JewelSpent(int count, JewelSpent spent, const Details& args) {
  Entries entries{{"valueToSum", count},
                  {"HOW_MANY_JEWELS", count},
                  {"CATEGORY", GetSpentStr(spent)},
                  UserLevel,
                  ConnectedDays,
                  EverPaid,
                  {"CATEGORY_DETAIL", DetailOr(args, 0, "-")}};
  // Depends on the order of JewelSpent: a reason declared between these two gets the board as
  // well, one declared outside them doesn't.
  if (spent >= JewelSpent::Energy && spent <= JewelSpent::FlowerBoardQuest_Refresh) entries += ShownBoard();
  // The details go by position: the category's detail, the time, then the time remaining. With
  // fewer than three, neither time is sent, which keeps the pair together and the indexes in
  // range.
  if (spent == JewelSpent::Time_Skip && args.size() > 2) entries += {{"TIME", args[1]}, {"REMAIN_TIME", args[2]}};
  ToFirebase("JEWEL_SPENT", entries);
}

void LogEvent_Currency_CoinEarned(int count, CoinEarnedBy earnedBy) {
  ToFirebase("COIN_EARNED", {{"valueToSum", count},
                             UserLevel,
                             {"REWARD_TYPE", GetEarnedByStr(earnedBy)},
                             {"HOW_MANY_COINS", count},
                             ConnectedDays,
                             EverPaid});
}

void LogEvent_Currency_CoinSpent(int count, CoinSpent spent) {
  ToFirebase("COIN_SPENT", {{"valueToSum", count},
                            {"HOW_MANY_COINS", count},
                            {"CATEGORY", GetSpentStr(spent)},
                            UserLevel,
                            ConnectedDays,
                            EverPaid});
}

void LogEvent_Currency_CoinGenerated(int count, CoinGenerated generated) {
  ToFirebase("COIN_GENERATED", {{"valueToSum", count},
                                {"HOW_MANY_COINS", count},
                                {"CATEGORY", GetGeneratedStr(generated)},
                                UserLevel,
                                ConnectedDays});
}

void TryLogEvent_Currency_CoinGenerated(ItemType fromType, ItemType itemType) {
  // The caller can pass any item that was produced; whatever lies outside the six gold kinds is
  // dropped here without a report.
  if (itemType < ItemType::Gold_01 || itemType > ItemType::Gold_06) return;
  const auto coin = Sources().Item(itemType);
  // Either the item or its tap data may be absent, and then nothing is sent. The amount is what
  // the table gives for a tap on the item, not a change in the player's balance.
  if (coin && coin->Tapped) LogEvent_Currency_CoinGenerated(coin->Tapped->Gold, SourceOfCoins(fromType));
}

void LogEvent_Currency_JewelEarned_Ta(int count, std::string_view where) {
  LogJewelChange(Change::Obtain, count, where);
}
void LogEvent_Currency_JewelSpent_Ta(int count, std::string_view where) {
  LogJewelChange(Change::Consume, count, where);
}
void LogEvent_Currency_StarEarned_Ta(int count, std::string_view where) { LogStarChange(Change::Obtain, count, where); }
void LogEvent_Currency_StarSpent_Ta(int count, std::string_view where) { LogStarChange(Change::Consume, count, where); }

void LogEvent_NoConsume_CoinSpent_Ta(int balance, std::string_view where) { LogNoConsume("Coin", balance, where); }
void LogEvent_NoConsume_JewelSpent_Ta(int balance, std::string_view where) { LogNoConsume("Jewel", balance, where); }

// Coins are kept by city, so unlike the jewel and star reports this one needs to be told which
// balance to read.
void LogEvent_Currency_CoinEarned_Ta(int count, std::string_view where, std::string_view city) {
  LogCityCoinChange(Change::Obtain, count, where, city);
}

void LogEvent_Currency_CoinSpent_Ta(int count, std::string_view where, std::string_view city) {
  LogCityCoinChange(Change::Consume, count, where, city);
}

void LogEvent_CURRENCY_USED_AFTER_PURCHASE(CoinSpent coinSpent, int used) {
  // The use decides whether a report goes out; "Coin" is only the label sent as TYPE.
  LogEvent_CURRENCY_USED_AFTER_PURCHASE(UseOf(coinSpent), "Coin", used);
}

void LogEvent_CURRENCY_USED_AFTER_PURCHASE(JewelSpent jewelSpent, int used) {
  LogEvent_CURRENCY_USED_AFTER_PURCHASE(UseOf(jewelSpent), "Jewel", used);
}

void LogEvent_CURRENCY_USED_AFTER_PURCHASE(CurrencyUsed currencyUsed, std::string_view useType, int useVar) {
  const auto payments = Sources().Payments();
  // An empty name means that no purchase is waiting to be matched, either because none is stored
  // or because an earlier spending has used it up.
  if (payments.LastPayItem.empty()) return;
  const auto purchase = Sources().InAppProduct(payments.LastPayItem);
  // Spending that the purchase can't pay for leaves it stored for a later match. After a pack with
  // only coins, buying energy stops here, and a later inventory purchase is reported.
  if (!purchase || !PaysFor(*purchase, currencyUsed)) return;
  // Price and product describe the purchase, and the connected days are those at the time of
  // payment; the category and the amount describe the spending.
  ToFirebase("CURRENCY_USED_AFTER_PURCHASE", {{"PRICE_IN_DOLLAR", purchase->InAppUSD},
                                              {"PRODUCT_NAME", payments.LastPayItem},
                                              DevicePlatform,
                                              UserLevel,
                                              {"CONNECTED_DAYS", GetConnectedDays(payments.LastPayTime)},
                                              {"PLAYER_TOTAL_PURCHASED_COUNT", payments.PayCount},
                                              {"HOW_MANY_JEWELS", payments.LastPayJewel},
                                              {"HOW_MANY_COINS", payments.LastPayCoin},
                                              {"CATEGORY", GetCurrencyUsedStr(currencyUsed)},
                                              {"TYPE", useType},
                                              {"AMOUNT", useVar}});
  // Has to follow a report that was sent: from here on the check for an empty name stops further
  // spending from being tied to the same purchase.
  Sources().ClearLastPayItem();
}

void LogEvent_CURRENCY_LACK(std::string_view resource, int amount, const Details& args) {
  // Only these two names are translated. Any other resource is its own fallback and goes out under
  // the name it came with, not as a catch-all.
  const auto currency = TextOf(resource, {{"Diamonds", "Jewel"}, {"Coins", "Coin"}}, resource);
  // The first detail is the category and the second its detail; a missing one is sent as empty
  // text, where the jewel reports put a dash.
  ToFirebase("CURRENCY_LACK", {UserLevel,
                               EverPaid,
                               ConnectedDays,
                               UpperDeviceId,
                               Uid,
                               {"CATEGORY", DetailOr(args, 0, "")},
                               {"CATEGORY_DETAIL", DetailOr(args, 1, "")},
                               {"TYPE", currency},
                               {"AMOUNT", amount}});
}

}  // namespace AnalyticsController
