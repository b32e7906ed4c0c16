#pragma once

#include <map>

#include <nlohmann/json.hpp>
#include "analytics/analytics_controller.h"
#include "analytics/report_sources.h"

#include "economy/data_load.h"
#include "economy/game_data.h"
#include "social/data_guild.h"
#include "support/fake_analytics.h"
#include "support/lobby_test.h"

/// A player whose purchases, quests and events are whatever the test says.
struct FakeSources final : ReportSources {
  PaymentFacts Payments() const override { return payments; }
  void ClearLastPayItem() override { payments.LastPayItem.clear(); }
  std::optional<ShopEntryFacts> ShopEntry(std::string_view key) const override {
    // Knows a single entry, so another key takes the caller down its path for unknown offers.
    return key == entry.Key ? std::optional(entry) : std::nullopt;
  }
  std::optional<PricedProduct> InAppProduct(std::string_view key) const override {
    return key == product.Key ? std::optional(product) : std::nullopt;
  }
  std::string ShopKeyOf(std::string_view productId) const override {
    // Follows product.Key, so a test that renames the product also changes what "lobby" stands
    // for.
    return productId == "lobby" ? product.Key : "Error";
  }
  std::optional<PricedProduct> CookingProduct(std::string_view productId) const override {
    return productId == "kitchen" ? std::optional(PricedProduct{"Spoons", 2}) : std::nullopt;
  }
  std::string OrderIdOf(std::string_view receipt) const override { return "order-of-" + std::string(receipt); }
  std::optional<std::string> CookingGoldInfo() const override { return cookingGold; }
  // This is the balance after a change: a report of 30 earned gives 100 as the balance before it,
  // and one of 30 spent gives 160.
  int CookingGold(std::string_view) const override { return 130; }
  std::optional<float> CameraZoom() const override { return zoom; }
  std::optional<QuestFacts> Quest(int id) const override {
    return quests.contains(id) ? std::optional(quests.at(id)) : std::nullopt;
  }
  std::optional<int> QuestAreaCount() const override { return 2; }
  std::pair<int, int> AreaCompleteProgress(std::string_view area) const override {
    return area == "A" ? std::pair(5, 3) : std::pair(2, 0);
  }
  MergeBoardIdent Board() const override { return MergeBoardIdent::Main; }
  bool IsBoardScreenShown() const override { return isOnBoard; }
  LocalEventFacts LocalEvent() const override { return localEvent; }
  void ClearLemonActivity() override { localEvent.CurrentLemonActivityId = 0; }
  LobbyEventFacts LobbyEvent(std::string_view key) const override {
    // 50 hours are two whole days, so the reports show 2 as days and 50 as hours.
    return key == "Christmas_0" ? LobbyEventFacts{Clock::Now().AddHours(-50), 4, 3, 2} : LobbyEventFacts();
  }
  std::optional<PeriodicalPassFacts> PeriodicalPass(std::string_view key) const override {
    if (key != "Botanical_0") return std::nullopt;
    // With the fixture's clock at 10:00 on 13 June, the pass has run for 34 hours.
    return PeriodicalPassFacts{DateTime(2027, 6, 12), DateTime(2027, 6, 18), 2, 1, 7, true};
  }
  int64_t PeriodicalItemPoints(std::string_view) const override { return 64; }
  int NicknameChangeCost() const override { return 50; }
  int ShopPurchaseCount(std::string_view key) const override {
    const auto found = shopPurchases.find(std::string(key));
    // Offers the test did not set fall back to the base class.
    return found != shopPurchases.end() ? found->second : ReportSources::ShopPurchaseCount(key);
  }
  int PurchaseGroup() const override { return purchaseGroup; }
  // Points into this object, so it holds until the test replaces or clears guild.
  const DataGuild* Guild() const override { return guild ? &*guild : nullptr; }

  PaymentFacts payments;
  PricedProduct product{"Gems_1", 4.99f, {"Diamond"}};
  ShopEntryFacts entry{.Key = "Gems_1", .InAppUSD = 4.99f, .ServerPurchaseType = "cash"};
  std::optional<float> zoom;
  /// Empty while the kitchens' balance is not there.
  std::optional<std::string> cookingGold = "(Paris,130)";
  std::map<int, QuestFacts> quests;
  bool isOnBoard = false;
  LocalEventFacts localEvent;
  int purchaseGroup = 4;
  std::optional<DataGuild> guild;
  /// Offers bought, over what the profile says.
  std::map<std::string, int> shopPurchases;
};

class AnalyticsTest : public LobbyTest {
 protected:
  // Runs after the fakes below are installed. Expected days and hours in the tests count from this
  // moment.
  AnalyticsTest() { Clock::Set(DateTime(2027, 6, 13, 10)); }

  /// A running hub with Firebase ready, and nothing reported yet.
  void StartHub() {
    AnalyticsController::RuntimeInit();
    _kit.FinishFirebaseCheck(AnalyticsKit::Available);
    _kit.Calls.clear();
  }
  /// The same, in the lobby of a player who began today.
  void StartPlayer(const std::string& profile = "{}") {
    // The quest table has to be gone before OpenLobby, and the access date can be set once the
    // lobby has a user.
    StartHub();
    // The quests here come from the sources, so the lobby's own table must not prune them.
    auto tables = nlohmann::ordered_json::parse(DataLoad::JoinSources());
    tables.erase("Quest");
    GameData::Load(tables.dump());
    OpenLobby(profile);
    User().FirstAccessDate = Clock::Now();
    _kit.Calls.clear();
  }

  /// Without the keys that most events share.
  std::string Sent() {
    // Leaves these keys out of the text; a test that is about them calls Take with a shorter list.
    return _kit.Take({"device_id", "PAY_COUNT", "PAY_PRICE", "APP_VERSION", "IS_DEBUG", "USER_LEVEL", "CONNECTED_DAYS",
                      "DID_PLAYER_EVER_PAY", "DEVICE_PLATFORM", "UID", "ca_uid", "CA_UID", "DEVICE_ID"});
  }
  std::string SentNames() {
    // Empties the values in the collected calls themselves, so names are what is left to compare.
    for (AnalyticsCall& call : _kit.Calls) call.Values.Clear();
    return _kit.Take();
  }

  // Both fakes are installed as the fixture is built, before a test body can report anything.
  FakeAnalytics& _kit = FakeAnalytics::Install();
  FakeSources& _sources = ReportSources::Install(std::make_unique<FakeSources>());
};
