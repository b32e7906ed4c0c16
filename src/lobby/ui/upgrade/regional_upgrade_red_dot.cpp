/*
 * Keeps two sets of marks keyed by upgrade name and writes them to the notification tree as red
 * dots and new badges. Collecting and showing are separate steps: RefreshDots and RefreshNews wait
 * for the controllers and fill the maps, then TrtShowDots and TryShowNews copy the maps to the
 * nodes. The maps are global, so the static methods need no instance. Upgrade_Change reruns the
 * dot half, while the news half runs when its methods are called.
 */
#include "lobby/ui/upgrade/regional_upgrade_red_dot.h"

#include "base/singleton.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/campaign/controller_upgrades.h"
#include "events/progress_events.h"
#include "framework/events/event_manager.h"
#include "lobby/flow/regional_controller.h"
#include "lobby/ui/regional/regional_popup.h"
#include "lobby/ui/upgrade/regional_upgrade.h"
#include "lobby/ui/widgets/notification.h"
#include "views/ui_view_controller.h"

REGISTER_COMPONENT(RegionalUpgradeRedDot);

namespace {

constexpr const char* StoreNode = "root/regional/upgrade";
/// The cakes come from the factory, and are never bought in the store.
constexpr const char* Cakes = "Cakes";

struct Marks {
  OrderedMap<std::string, bool> dots;
  OrderedMap<std::string, bool> news;
};

Task<> WaitReady() {
  // Past this wait all three instances exist, which is why the refresh methods dereference them
  // without a check.
  co_await Wait::Until(
      [] { return Controller_Progress::Instance() && Controller_City::Instance() && Controller_Upgrades::Instance(); });
}

Notification& Node(const std::string& path) { return NotificaionController::Instance().Find(path); }

}  // namespace

OrderedMap<std::string, bool>& RegionalUpgradeRedDot::Dots() { return Global<Marks>().dots; }
OrderedMap<std::string, bool>& RegionalUpgradeRedDot::News() { return Global<Marks>().news; }

void RegionalUpgradeRedDot::OnWake() {
  MonoSingleton::OnWake();
  // A duplicate instance must not subscribe, or one change would start two refreshes.
  if (Instance() != this) return;
  EventManager::Subscribe(this, &RegionalUpgradeRedDot::OnUpgradeChange);
}

void RegionalUpgradeRedDot::OnDestroy() { EventManager::Unsubscribe(this, &RegionalUpgradeRedDot::OnUpgradeChange); }

// The member holds the task, which may still be waiting for the controllers when this handler
// returns.
void RegionalUpgradeRedDot::OnUpgradeChange(const Upgrade_Change&) { _refresh = Refresh(); }

Task<> RegionalUpgradeRedDot::Refresh() {
  co_await RefreshDots();
  TrtShowDots();
}

Task<> RegionalUpgradeRedDot::RefreshDots() {
  co_await WaitReady();
  Controller_Upgrades& upgrades = *Controller_Upgrades::Instance();
  const RegionId region = Controller_Progress::Instance()->LastFinishRegionId();
  const RegionInfo* info = Controller_City::Instance()->GetRegion(region);
  // Cleared before the null check, so a region without info leaves no dots of an earlier one
  // behind.
  Dots().Clear();
  if (!info) co_return;
  upgrades.ReturnStore();
  upgrades.StartUpgrades(region, false);
  for (const auto& [name, upgrade] : info->Upgrades) {
    // A skipped upgrade gets no entry at all, so TrtShowDots leaves its node alone and SetupDot
    // cannot light it.
    if (name == Cakes || !upgrades.IsUpgradesActive() || upgrades.IsKitLocked(region, upgrade.kit)) continue;
    Dots()[name] = upgrades.IsCanUpgrade(region, name);
  }
  // The store borrowed for this gets its own region back while it is on screen.
  if (const auto popup = UIViewController::CheckView<RegionalPopup>(ViewDB::Regional); popup && popup->IsShown()) {
    popup->Upgrades()->StartUpgrades();
  }
}

Task<> RegionalUpgradeRedDot::RefreshNews() {
  co_await WaitReady();
  const Controller_Progress& progress = *Controller_Progress::Instance();
  Controller_Upgrades& upgrades = *Controller_Upgrades::Instance();
  const RegionId region = progress.MaxRegionId();
  const CityInfo* city = Controller_City::Instance()->GetCityByName(region.CityName());
  const RegionInfo* info = Controller_City::Instance()->GetRegion(region);
  if (!city || !info || IsRegionalLocked(*city, region.RegionIndex())) co_return;
  // The early return above comes first: a locked or unknown region keeps the news already
  // collected.
  News().Clear();
  bool any = false;
  for (const auto& [name, upgrade] : info->Upgrades) {
    if (name == Cakes || upgrades.IsKitLocked(region, upgrade.kit) || upgrades.IsUpgradeUnlockAppeared(region, name)) {
      continue;
    }
    // Records the upgrade as announced, so the check above skips it on the next refresh.
    upgrades.UpgradeUnlockAppeared(region, name);
    News()[name] = true;
    any = true;
  }
  // The first kitchen's upgrades are all new at once; the player learns them through the lesson instead.
  if (region.CityName() == "NewYork" && progress.MaxLevelGlobalIndex() < 5) {
    // The upgrades stay recorded as announced, so they do not turn up as new later. Level index 4
    // still ends here; 5 goes on.
    News().Clear();
    co_return;
  }
  Notification& store = Node(StoreNode);
  store.SetType(NotificationType::new_).SetValue(any);
  if (store.Parent()) store.Parent()->SetTypeAndUpdate(NotificationType::new_);
}

void RegionalUpgradeRedDot::TrtShowDots() {
  bool any = false;
  for (const auto& [name, lit] : Dots()) {
    // Unlit entries are written too, which switches off a dot that no longer applies.
    Node(std::string(StoreNode) + "/" + name).SetType(NotificationType::red).SetValue(lit);
    any = any || lit;
  }
  Node(StoreNode).SetType(NotificationType::red).SetValue(any);
  Node("root/regional").SetValueOnlySelf(false);
}

void RegionalUpgradeRedDot::TryShowNews(bool clear) {
  bool any = false;
  for (const auto& [name, isNew] : News()) {
    if (!isNew) continue;
    Node(std::string(StoreNode) + "/" + name).SetType(NotificationType::new_).SetValue(true);
    any = true;
  }
  if (clear) News().Clear();
  if (!any) return;
  // Retypes the store node and its ancestors. The node without a parent ends the walk and is not
  // retyped itself.
  for (Notification* node = &Node(StoreNode); node && node->Parent(); node = node->Parent()) {
    node->SetTypeAndUpdate(NotificationType::new_);
  }
}

void RegionalUpgradeRedDot::SetupDot(const std::string& key, bool value) {
  // Changes an existing entry only; an unknown key is ignored.
  if (auto* entry = Dots().Find(key)) *entry = value;
}

void RegionalUpgradeRedDot::SetupNew(const std::string& key) { News().Remove(key); }

bool RegionalUpgradeRedDot::IsRegionalLocked(const CityInfo& cityInfo, int index) {
  return RegionalController::IsRegionalLocked(cityInfo, index);
}
