/*
 * Collects bind functions as `LobbyBindings` objects are constructed, then runs them on a
 * container in slot order. `Shape` is called back from those functions to set how a controller's
 * binding is exposed and started.
 */
#include "boot/lobby_bindings.h"

#include <algorithm>
#include <limits>
#include <map>

namespace {

using enum LobbySlot;

constexpr LobbySlot EagerSlots[] = {
    LocalNotificationController, MailBoxController, LobbyObjectController, ChangeObjectController,
    CustomQuestController, EventQuestController, EventCityBoardQuestController, ProfileImageController,
    TimeSkipRewardAdController, ColliderTouchController, InterstitialAdsController,
    // Code without a container reaches these through their Instance.
    FundController, RewardController, ShopController, PiggyBankController, GetEffectController, SubscribeVIPController,
    FlowerGardenInventoryController, FlowerGardenController, FlowerBoardQuestController,
    FlowerGardenFactoryQuestViewController, LocalEventController, LocalEventDialogueController, LobbyEventController,
    SeasonPassController};
/// These only listen, so nobody may ask for them by name.
constexpr LobbySlot InterfacesOnlySlots[] = {BackButtonController, GameAppEventController, AppEventScreenController,
                                             DeepLinkRewardController, ServicesStoreNotice};

// A local static exists from its first use, so static objects in other files can register whatever
// their initialization order. The map sorts by enum value; functions sharing a slot keep the order
// in which they were added.
std::multimap<LobbySlot, std::function<void(Container&)>>& Registered() {
  static std::multimap<LobbySlot, std::function<void(Container&)>> installers;
  return installers;
}

}  // namespace

LobbyBindings::LobbyBindings(LobbySlot slot, std::function<void(Container&)> install) {
  Registered().emplace(slot, std::move(install));
}

void ControllerInstaller::Install(Container& container) {
  for (const auto& [slot, install] : Registered()) install(container);
}

// The rules add up: `DeepLinkRewardController` is bound by interfaces only, is not eager, and gets
// the largest `int`, which no other order can exceed.
void ControllerInstaller::Shape(Binding& binding, LobbySlot slot) {
  if (std::ranges::count(InterfacesOnlySlots, slot) > 0) {
    binding.InterfacesOnly();
  } else if (slot != LocalNotificationController) {
    binding.AndInterfaces();
  }
  if (std::ranges::count(EagerSlots, slot) > 0) binding.Eager();
  if (slot == AppEventScreenController) binding.Order(-1);
  if (slot == DeepLinkRewardController) binding.Order(std::numeric_limits<int>::max());
}
