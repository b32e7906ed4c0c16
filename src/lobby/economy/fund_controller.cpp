/*
 * Changes the profile's currency balances, along with the HUD refresh, analytics and reward
 * history that go with them. Rewards of mixed kinds enter through AddCurrency, which asks CanAdd
 * first and then hands the amount to the method or controller for that currency. Spending checks
 * the balance before it touches anything; gold and jewels that fall short go to the not-enough
 * dialogs, which open the shop and log the lack. The history is given the new balance, not the
 * amount.
 */
#include "lobby/economy/fund_controller.h"

#include "analytics/analytics_controller.h"
#include "base/math.h"
#include "base/singleton.h"
#include "boot/lobby_bindings.h"
#include "boot/profile/profile_records.h"
#include "boot/profile/user_data.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/economy/controller_balance.h"
#include "cooking/state/economy/controller_lives.h"
#include "economy/invalidate.h"
#include "economy/reward_history_local.h"
#include "events/lobby_events.h"
#include "framework/events/event_manager.h"
#include "framework/log/debug.h"
#include "lobby/board/merge_board_controller.h"
#include "lobby/economy/energy_controller.h"
#include "lobby/economy/level_controller.h"
#include "lobby/features/local_events/event_data_local.h"
#include "lobby/features/passes/season_pass_controller.h"
#include "lobby/features/seasonal/lobby_event_controller.h"
#include "lobby/features/vip/vip_level_data.h"
#include "lobby/features/vip/vip_points_popup.h"
#include "lobby/shop/shop_local.h"
#include "lobby/shop/views/shop_popup.h"

using namespace AnalyticsController;

namespace {

using Arguments = std::vector<FundController::Argument>;
using Target = Invalidate::TargetType;

const LobbyController<FundController> Bound{LobbySlot::FundController};

/// Gives the new balance.
int Change(ReactiveProperty<int>& balance, int by) {
  // Holds at the ends of int instead of wrapping round; spending comes through here with a
  // negative amount.
  balance = Math::SaturatingAdd(balance.Value(), by);
  return balance.Value();
}

/// Null when it is absent or of another type.
template <class T>
const T* At(const Arguments& arguments, size_t index) {
  return index < arguments.size() ? std::get_if<T>(&arguments[index]) : nullptr;
}

VipPointEarnedBy VipReason(const Arguments& arguments) {
  if (const auto* reason = At<VipPointEarnedBy>(arguments, 0)) return *reason;
  // An empty list or an empty first place simply means no reason; anything else of the wrong type
  // is logged, and the points are still given as Etc.
  if (!arguments.empty() && !At<std::monostate>(arguments, 0)) Debug::LogError("VIP points need a VipPointEarnedBy.");
  return VipPointEarnedBy::Etc;
}

// Tells mail apart from everything else: any reason but MailBox, or none, counts as Level.
StarEarnedBy StarReason(const Arguments& arguments) {
  const auto* reason = At<EarnedBy>(arguments, 0);
  return reason && *reason == EarnedBy::MailBox ? StarEarnedBy::Mail : StarEarnedBy::Level;
}

Details AfterReason(std::string reason, const Details& details) {
  Details all{std::move(reason)};
  // Copies at most two details, so a reason with a, b and c gives reason, a, b.
  all.insert(all.end(), details.begin(), details.begin() + std::min<size_t>(details.size(), 2));
  return all;
}

ShopFrom ShopSource() {
  switch (MergeBoardController::OpenBoard()) {
    case MergeBoardIdent::None: return ShopFrom::Lobby;
    case MergeBoardIdent::Main: return ShopFrom::MissionGame;
    case MergeBoardIdent::FlowerGarden: return ShopFrom::MissionGameFlower;
    case MergeBoardIdent::CityMan: return ShopFrom::MissionGameCityMan;
    case MergeBoardIdent::Fortress: return ShopFrom::MissionGameFortress;
    case MergeBoardIdent::Season: return ShopFrom::MissionGameSeason;
    default: return ShopFrom::MissionGameEvent;
  }
}

void ShowShopAt(std::string_view resource, ShopFrom from) {
  // An empty resource names no section to jump to, so it goes through Open even when the shop is
  // already up.
  if (resource.empty() || !UIViewController::CheckView(ViewDB::Shop)) return ShopPopup::Open(resource, from);
  // The shop may lie under other views; those are hidden first so that the jump happens in sight.
  if (!UIViewController::CheckLastView(ViewDB::Shop)) UIViewController::Instance()->HideUntil(ViewDB::Shop);
  UIViewController::CheckView<ShopPopup>(ViewDB::Shop)->JumpToData(resource, 0.5f);
}

// Takes the same gold from the kitchens' balance for the current city, as a negative addition.
// Without both controllers it does nothing, and the lobby's own balance still counts as spent.
void SpendKitchenGold(int value, CoinSpent reason) {
  const auto& progress = Controller_Progress::Instance();
  const auto& balance = Controller_Balance::Instance();
  if (progress && balance)
    balance->AddBalance(PriceInfo::FromGold(progress->CurrentCityName(), -value), EnumName(reason));
}

}  // namespace

FundController::FundController(Container& container) {
  container.Fill(_user, _level, _energy);
  Global<Ref<FundController>>() = this;
}

Ref<FundController> FundController::Instance() { return Global<Ref<FundController>>(); }

ReadOnlyReactiveProperty<int> FundController::Gold() const { return _user->Gold; }
ReadOnlyReactiveProperty<int> FundController::Jewel() const { return _user->Jewel; }
ReadOnlyReactiveProperty<int> FundController::Star() const { return _user->Star; }
ReadOnlyReactiveProperty<int> FundController::EventCoin() const { return _user->EventCoin; }
ReadOnlyReactiveProperty<int> FundController::VipPoint() const { return _user->VipPoint; }

void FundController::AddGold(int value, CoinEarnedBy reason) {
  Invalidate::Publish(Target::Currency);
  const int balance = Change(_user->Gold, value);
  LogEvent_Currency_CoinEarned(value, reason);
  _user->RewardHistory->AddCoinHistory(balance);
}

void FundController::AddJewel(int value, JewelEarnedBy reason, const Details& details) {
  const int balance = Change(_user->Jewel, value);
  Invalidate::Publish(Target::Jewel);
  LogEvent_Currency_JewelEarned(value, reason, details);
  _user->RewardHistory->AddJewelHistory(balance);
}

void FundController::AddStar(int value, StarEarnedBy reason) {
  Invalidate::Publish(Target::Star);
  const int before = Star().Value();
  const int balance = Change(_user->Star, value);
  // Zero stars, or a balance already at the int limit, leave nothing to log, yet the history and
  // the event still go out.
  if (balance != before) LogEvent_Currency_StarEarned_Ta(value, EnumName(reason));
  _user->RewardHistory->AddStarHistory(balance);
  EventManager::Fire(UpdateStar{true, before, balance});
}

void FundController::AddEventCoin(int value) {
  Change(_user->EventCoin, value);
  // The total of coins won is kept apart from the balance, so UseEventCoin does not lower it.
  _user->EventDataLocal->AppEventData.EventCoinAcquired += value;
}

void FundController::AddVipPoint(int value, VipPointEarnedBy reason) {
  // A static method has no _user to work with, so the profile is fetched from its own singleton.
  UserData& user = *UserData::Instance();
  const int before = user.VipPoint.Value();
  const int balance = Change(user.VipPoint, value);
  user.RewardHistory->AddVipPointHistory(balance);
  LogEvent_vippoint_change(EnumName(reason), before, balance, value, VipLevelData::GetVIPLevel());
  // Only the popup waits for the tutorial; by now the points are added, recorded and logged.
  if (!user.GameLockSetting->ChestTutorialComplete) return;
  if (const auto popup = UIViewController::ShowView<VIPPointsPopup>(ViewDB::VipPoint)) popup->SetShowInfo(value);
}

bool FundController::CanAdd(Currencies currency) {
  switch (currency) {
    // Needs its own case, since None is a named value and the IsDefined check at the end would let
    // it through.
    case Currencies::None: return false;
    case Currencies::LobbyEventPoint: {
      const auto events = LobbyEventController::Instance();
      return events && events->AcceptsPoints(LobbyEventController::Category::Get_Gift);
    }
    case Currencies::CookEnergy: {
      const auto& lives = Controller_Lives::Instance();
      return lives && !lives->IsMaxLives();
    }
    case Currencies::SeasonXP: return static_cast<bool>(SeasonPassController::Instance());
    default: return IsDefined(currency);
  }
}

bool FundController::AddCurrency(Currencies currency, int amount, const Arguments& arguments) {
  // A reward that says it was paid must have been: what has nowhere to go is refused, not dropped.
  if (!CanAdd(currency)) return false;
  // Only XP uses the delay, read from the fourth place: three empty places and then 0.5f give half
  // a second.
  const float* delay = At<float>(arguments, 3);
  switch (currency) {
    case Currencies::Coin: AddGold(amount, CoinEarnedBy::ETC); break;
    case Currencies::Diamond: AddJewel(amount, arguments); break;
    case Currencies::XP: _level->AddExp(amount, delay ? *delay : 0); break;
    case Currencies::Energy: _energy->AddEnergy(amount); break;
    case Currencies::EventCoin: AddEventCoin(amount); break;
    case Currencies::VipPoint: AddVipPoint(amount, VipReason(arguments)); break;
    case Currencies::Star: AddStar(amount, StarReason(arguments)); break;
    // The controllers in this case and the next two are used without a null check because CanAdd
    // has just seen that they exist; keep the two switches in step.
    case Currencies::SeasonXP: SeasonPassController::Instance()->AddExp(amount); break;
    case Currencies::LobbyEventPoint:
      LobbyEventController::Instance()->AddCurrentEventPoint(amount, 0, {}, LobbyEventController::Category::Get_Gift);
      break;
    case Currencies::CookEnergy: Controller_Lives::Instance()->TryRestoreLives(amount); break;
    // CanAdd lets through any defined currency, so one without a case here ends up refused with
    // nothing changed.
    default: return false;
  }
  return true;
}

void FundController::AddJewel(int value, const Arguments& arguments) {
  // Without arguments, or with the fourth place filled, the jewels are booked as ETC and whatever
  // the list holds is ignored. A list of one to three must start with a JewelEarnedBy.
  if (arguments.empty() || arguments.size() >= 4) return AddJewel(value, JewelEarnedBy::ETC);
  const auto* reason = At<JewelEarnedBy>(arguments, 0);
  // Thrown before the balance changes, so a bad list gives no jewels.
  if (!reason) throw ArgumentException("Jewels need a JewelEarnedBy.");
  const auto* detail = At<std::string>(arguments, 1);
  AddJewel(value, *reason, detail ? Details{*detail} : Details());
}

bool FundController::UseGold(int value, CoinSpent reason) {
  if (!EnoughGold(value)) {
    DialogNotEnoughResourceCoin("Coins", value, reason);
    return false;
  }
  // The check above keeps this from going below zero for any amount that is not negative: 30 from
  // 50 leaves 20, while 60 never gets here.
  const int balance = Change(_user->Gold, -value);
  SpendKitchenGold(value, reason);
  Invalidate::Publish(Target::Currency);
  LogEvent_Currency_CoinSpent(value, reason);
  LogEvent_CURRENCY_USED_AFTER_PURCHASE(reason, value);
  _user->RewardHistory->AddCoinHistory(balance);
  return true;
}

bool FundController::UseJewel(int value, JewelSpent reason, const Details& details) {
  if (!EnoughJewel(value)) {
    DialogNotEnoughResourceJewel("Diamonds", value, reason, details);
    return false;
  }
  const int balance = Change(_user->Jewel, -value);
  Invalidate::Publish(Target::Jewel);
  LogEvent_Currency_JewelSpent(value, reason, details);
  if (reason == JewelSpent::Energy) LogEvent("buy_energy");
  LogEvent_CURRENCY_USED_AFTER_PURCHASE(reason, value);
  LogAdjustEvent(AdjustToken(AdjustMoment::JewelsSpent));
  _user->Shop->AddJewelSpentData(value);
  _user->RewardHistory->AddJewelHistory(balance);
  return true;
}

void FundController::UseStar(int value, StarSpent reason) {
  // Returns without a word to the caller or the player, so check EnoughStar first when something
  // is given in exchange.
  if (!EnoughStar(value)) return;
  const int before = Star().Value();
  const int balance = Change(_user->Star, -value);
  if (balance != before) LogEvent_Currency_StarSpent_Ta(value, EnumName(reason));
  Invalidate::Publish(Target::Star);
  _user->RewardHistory->AddStarHistory(balance);
  // The first field tells a spend from a gain: AddStar sends true.
  EventManager::Fire(UpdateStar{false, before, balance});
}

bool FundController::UseEventCoin(int value) {
  // Unlike gold and jewels, a shortage opens no shop; the caller has only the answer to act on.
  if (!EnoughEventCoin(value)) return false;
  Change(_user->EventCoin, -value);
  return true;
}

void FundController::DialogNotEnoughResource(std::string_view resource, int amount, const Details& details) {
  const ShopFrom from = ShopSource();
  ShowShopAt(resource, from);
  // Only "Shop" gets the source appended to its name in the log; other resources are logged as
  // they stand.
  LogEvent_CURRENCY_LACK(resource == "Shop" ? Format("{0}_{1}", resource, from) : std::string(resource), amount,
                         details);
}

void FundController::DialogNotEnoughResourceJewel(std::string_view resource, int amount, JewelSpent reason,
                                                  const Details& details) {
  DialogNotEnoughResource(resource, amount, AfterReason(EnumName(reason), details));
}

void FundController::DialogNotEnoughResourceCoin(std::string_view resource, int amount, CoinSpent reason,
                                                 const Details& details) {
  DialogNotEnoughResource(resource, amount, AfterReason(EnumName(reason), details));
}

void FundController::DialogNotEnoughResourceShop(std::string_view resource, int amount, const Details& details) {
  DialogNotEnoughResource(resource, amount, AfterReason("Shop", details));
}
