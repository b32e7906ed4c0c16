#include "cooking/ui/window_events/event_live_ops_windows.h"

#include "cooking/map/handlers/map_handler.h"
#include "cooking/map/map_starter.h"
#include "cooking/state/config/purchases_config.h"
#include "cooking/state/config/sale_config.h"
#include "cooking/state/economy/controller_custom_content.h"
#include "cooking/state/economy/controller_purchases.h"
#include "cooking/state/economy/controller_sale.h"
#include "cooking/state/live_ops/controller_advent_calendar.h"
#include "cooking/state/live_ops/controller_chef_card.h"
#include "cooking/state/social/controller_clans.h"
#include "cooking/state/social/controller_clans_tournaments.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/ui/advent/advent_calendar_windows.h"
#include "cooking/ui/content_packs/content_preview_window.h"
#include "cooking/ui/live_ops/chef_card_windows.h"
#include "cooking/ui/windows/manager_window.h"

namespace {

bool IsBusy(WindowType type) { return Manager_Window::Instance().HasActiveWindowType(type); }

const PurchasesConfig::PurchaseInfo* FindPurchase(const std::string& name) {
  const auto& purchases = Controller_Purchases::Instance();
  return name.empty() || !purchases ? nullptr : purchases->GetPurchaseByName(name, true);
}

}  // namespace

std::string Event_Vanity_Bundle_Preview::FindBundle() {
  const auto& sales = Controller_Sale::Instance();
  if (!sales) return {};
  std::string best;
  for (const std::string& name : sales->GetAvailableBundleSales()) {
    const SaleConfig::BundleSaleInfo* sale = sales->GetSaleBundleInfo(name);
    const PurchasesConfig::PurchaseInfo* purchase = sale ? FindPurchase(sale->Purchase) : nullptr;
    if (!purchase || !purchase->IsSuperBundlePack || purchase->Reward.ContentItem.empty()) continue;
    const PurchasesConfig::PurchaseInfo* current = FindPurchase(best);
    if (!current || current->PriceTier < purchase->PriceTier) best = sale->Purchase;
  }
  return best;
}

void Event_Vanity_Bundle_Preview::CheckEvent() {
  const std::string best = FindBundle();
  const auto& packs = Controller_Custom_Content::Instance();
  const PurchasesConfig::PurchaseInfo* purchase = FindPurchase(best);
  // Due only once its pack is here: it may never come where no icon asks for it, and a flag raised till then would
  // hold back the popups that wait for no other to be due.
  HaveToShow = purchase && packs && packs->CanPreviewWindowShow(best) &&
               packs->IsContentPackDownloaded(purchase->Reward.ContentItem);
}

bool Event_Vanity_Bundle_Preview::TryShow() {
  if (Manager_Window::Instance().HasAnyActiveWindows()) return false;
  const std::string best = FindBundle();
  const PurchasesConfig::PurchaseInfo* purchase = FindPurchase(best);
  const auto& packs = Controller_Custom_Content::Instance();
  // A turn taken without a window would hold back every popup below this one.
  if (!purchase || !packs || !packs->IsContentPackDownloaded(purchase->Reward.ContentItem)) return false;
  if (!ShowVanityBundlePreview(best)) return false;
  HaveToShow = false;
  packs->AddShownPreviewWindow(best);
  return true;
}

void Event_Advent_Calendar_Window::CheckEvent() {
  const auto& calendar = Controller_Advent_Calendar::Instance();
  const auto& tutorial = Controller_Tutorial::Instance();
  // Once a run; a flag kept after that would hold back the popups that wait for no other to be due.
  HaveToShow = !_showed && calendar && tutorial && calendar->IsEventActive() && calendar->IsAvailableRewards() &&
               tutorial->IsTutorialFinished("AdventCalendar" + calendar->CurrentDecorations() + "FirstOpen");
}

bool Event_Advent_Calendar_Window::TryShow() {
  if (IsBusy(WindowType::Window_Advent_Calendar) || !HaveToShow || _showed) return false;
  _showed = true;
  Manager_Window::Instance().ShowOrEnqueueSingleWindow<Holder_Advent_Calendar_Window>(
      [](Holder_Advent_Calendar_Window& window) { window.Show(); });
  return true;
}

bool Event_Advent_Calendar_End_Window::TryShow() {
  if (IsBusy(WindowType::Window_Advent_Calendar_End)) return false;
  HaveToShow = false;
  return true;
}

void Event_Chef_Card_Completed_Window::CheckEvent() {
  const auto& chef = Controller_Chef_Card::Instance();
  const std::optional<std::string> prize = chef ? chef->GetAvailablePrizeName() : std::nullopt;
  // As the announcement asks, on a town's map, so that a flag is never raised that it would not answer.
  const auto& starter = MapStarter::Instance();
  HaveToShow = prize && *prize != ChefCardWindows::LastShownCompletedPrize() && !MapHandler::IsCustomMap() &&
               chef->IsCardActive() && !chef->IsNew() && starter && !starter->IsInLobby();
}

bool Event_Chef_Card_Completed_Window::TryShow() {
  CheckEvent();
  if (IsBusy(WindowType::Window_Chef_Card_Completed) || !HaveToShow) return false;
  if (!ChefCardWindows::TryShowCompleted()) return false;
  HaveToShow = false;
  return true;
}

bool Event_Chef_Card_Window::TryShow() {
  if (IsBusy(WindowType::Window_Chef_Card)) return false;
  if (const auto& chef = Controller_Chef_Card::Instance(); chef && chef->IsCardActive() && chef->IsNew())
    ChefCardWindows::OpenCard();
  HaveToShow = false;
  return true;
}

void Event_Clans_Tournaments_Start_Window::CheckEvent() {
  // Where its button is, on a town's own map, and only to a member: a player without a clan cannot take part, and
  // meets the cup on the map's bar, which leads to the clans.
  const auto& starter = MapStarter::Instance();
  const bool onTown =
      starter && !starter->IsInLobby() && MapStarter::IsAnyMapActive() && MapHandler::LevelType() == LevelType::Normal;
  const auto& clans = Controller_Clans::Instance();
  const auto& cup = Controller_Clans_Tournaments::Instance();
  HaveToShow = onTown && clans && clans->GetCurrentPlayerClan() && cup && cup->CanShowStartWindow() &&
               cup->CurrentTournamentName() != _requestedFor;
}

bool Event_Clans_Tournaments_Start_Window::TryShow() {
  if (IsBusy(WindowType::Window_Clans_Tournaments_Start)) return false;
  // The cup counts its window as seen only when it closes; until then it is asked for once.
  if (const auto& cup = Controller_Clans_Tournaments::Instance()) _requestedFor = cup->CurrentTournamentName();
  MapStarter::OpenClansWindow_Tournament_Start();
  HaveToShow = false;
  return true;
}
