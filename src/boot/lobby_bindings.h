#pragma once

#include <functional>

#include "engine/injection/container.h"

/// The lobby's controllers, in the order in which they are bound, and so started, ticked and disposed.
enum class LobbySlot {
  NotificaionController,
  ContentsDownloadController,
  SeasonPassController,
  SeasonPassStepController,
  ProductBuffController,
  FlowerGardenInventoryController,
  FlowerGardenController,
  QuestPassRateController,
  PiggyBankController,
  ShopController,
  BillingController,
  BoardEffectController,
  GuideController,
  ScreenController,
  InteractableController,
  EnergyController,
  FundController,
  LevelController,
  RewardController,
  AdditionalItemRewardController,
  FlowerBoardQuestController,
  EventQuestController,
  EventCityBoardQuestController,
  FlowerGardenFactoryQuestViewController,
  QuestController,
  LocalEventDialogueController,
  UIViewController,
  GetEffectController,
  GameSoundController,
  LocalNotificationController,
  MailBoxController,
  LocalEventController,
  FriendsController,
  ChangeObjectController,
  CustomQuestController,
  LobbyEventController,
  PeriodicalEventController,
  MissionGameEventManager,
  LobbyObjectController,
  SeasonPassQuestController,
  BackButtonController,
  GameAppEventController,
  AppEventScreenController,
  DeepLinkRewardController,
  ServicesStoreNotice,
  SetAsideNotice,
  ProfileImageController,
  FirstViewController,
  ChatController,
  TimeSkipRewardAdController,
  MemoryGCController,
  ColliderTouchController,
  GuildController,
  RegionalController,
  CookShopController,
  SubscribeVIPController,
  VelkasController,
  InterstitialAdsController,
  /// Not one controller: the merge boards' managers and factories, bound by a `LobbyBindings`.
  MissionGameInstaller,
};

/// Adds any bindings to every lobby, at a slot's place.
struct LobbyBindings {
  LobbyBindings(LobbySlot slot, std::function<void(Container&)> install);
};

/// Fills the lobby's container with what the features have registered.
namespace ControllerInstaller {

void Install(Container& container);
/// Gives a binding its slot's form, eagerness and execution order.
void Shape(Binding& binding, LobbySlot slot);

}  // namespace ControllerInstaller

/// Binds a controller in every lobby. Put it in the controller's own file:
/// `const LobbyController<FundController> Bound{LobbySlot::FundController};`
template <class T>
struct LobbyController : LobbyBindings {
  explicit LobbyController(LobbySlot slot)
      : LobbyBindings(slot, [slot](Container& container) { ControllerInstaller::Shape(container.Bind<T>(), slot); }) {}
};
