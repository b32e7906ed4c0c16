/*
 * Decides what a seasonal shop lists and in what order, which notice a locked offer gives, and how
 * far to scroll to reach an offer. The scroll rate is worked out from the position in the list it
 * is given, so it must get the same list, in the same order, as the screen shows. Without the
 * controller the list is empty, and without a profile so is the notice.
 */
#include "lobby/features/seasonal/views/lobby_event_shop_list.h"

#include <algorithm>

#include "boot/profile/user_data.h"
#include "economy/game_data.h"
#include "lobby/data/rows/event_rows.h"
#include "lobby/features/quests/quest_local.h"
#include "lobby/features/seasonal/lobby_event_controller.h"
#include "lobby/features/seasonal/lobby_event_local.h"
#include "utils/lobby/game_time.h"

namespace {

using ShopRow = GameData::LobbyEventShopData;
constexpr size_t RowLength = 3;

}  // namespace

std::vector<const ShopRow*> LobbyEventShopOffers(std::string_view eventKey, std::string_view groupKey) {
  const auto events = LobbyEventController::Instance();
  std::vector<const ShopRow*> rows;
  if (!events) return rows;
  const DateTime now = AppUtils::GetGameTime();
  for (const ShopRow* row : LobbyEventController::GetShopList()) {
    // Both dates are included, and a negative index keeps a row out of the list.
    if (row->LobbyEvent == eventKey && row->GroupKey == groupKey && row->Index >= 0 && row->GetStartDate() <= now &&
        now <= row->GetEndDate()) {
      rows.push_back(row);
    }
  }
  // The sorts run from the weakest rule to the strongest, and being stable each keeps the earlier
  // order among equals. False comes before true, so a sold-out offer with index 1 lands behind a
  // buyable one with index 2.
  std::ranges::stable_sort(rows, {}, &ShopRow::Index);
  std::ranges::stable_sort(rows, {}, [&](const ShopRow* row) { return events->IsShopItemLocked(eventKey, row->Key); });
  std::ranges::stable_sort(rows, {},
                           [&](const ShopRow* row) { return !events->IsShopItemPurchasable(eventKey, row->Key); });
  return rows;
}

std::string LobbyEventShopLockedTerm(std::string_view shopKey) {
  const auto* row = GameData::Find<ShopRow>(shopKey);
  const auto& user = UserData::Instance();
  if (!row || !user) return {};
  // Quests are checked before purchases, so an offer that lacks both gives the quest notice.
  const bool questsMissing =
      std::ranges::any_of(row->NeedCompleteQuest, [&user](int id) { return !user->Quest->Completed.Contains(id); });
  if (questsMissing) {
    // The summer gate is the one decoration whose tasks have words of their own.
    if (LobbyEventController::KindOf(row->LobbyEvent) == LobbyEvent::Summer_0 && shopKey.ends_with("_FrontGate_Main")) {
      return "LobbyObjectShop_NeedToCompleteQuests_SummerGate";
    }
    return row->ItemKey.empty() ? "LobbyObjectShop_NeedToCompleteQuests" : "LobbyObjectShop_NeedToCompleteQuestsItems";
  }
  const auto data = user->LobbyEventLocal->GetLobbyEventData(row->LobbyEvent);
  const bool purchasesMissing = std::ranges::any_of(
      row->NeedPurchaseItems, [&data](const std::string& key) { return !data || !data->IsPurchased(key); });
  return purchasesMissing ? "LobbyObjectShop_NeedToPurchaseItems" : std::string();
}

float LobbyEventShopScrollRate(const std::vector<const ShopRow*>& offers, std::string_view shopKey) {
  // Rounded up: 7 offers make 3 rows, and the offer at position 4 is in row 1, which gives 1 / 2 =
  // 0.5.
  const size_t rows = (offers.size() + RowLength - 1) / RowLength;
  const auto at = std::ranges::find_if(offers, [&](const ShopRow* row) { return row->Key == shopKey; });
  // A single row has nowhere to scroll, and would divide by zero below.
  if (shopKey.empty() || rows <= 1 || at == offers.end()) return 0;
  const size_t row = static_cast<size_t>(at - offers.begin()) / RowLength;
  return static_cast<float>(row) / static_cast<float>(rows - 1);
}
