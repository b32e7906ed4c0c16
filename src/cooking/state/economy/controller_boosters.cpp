/*
 * Keeps the stock, unlocking, purchase and endless time of boosters, and announces changes through
 * EventManager. Grants, uses and purchases end in the two-argument UpdateCount, which clamps,
 * announces and saves. Endless time starts in ApplyEndless and is then driven by Update, which has
 * to keep running for an expiry to be noticed. StockOf and EndlessOf create their map entries on
 * first use, so even a lookup can change state. Both purchase methods check the definition and the
 * price first, then wrap payment and grant in InOneWrite.
 */
#include "cooking/state/economy/controller_boosters.h"

#include <algorithm>
#include <climits>

#include "boot/profile/user_data.h"
#include "boot/profile/user_profile_save_controller.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/core/controller_defs.h"
#include "cooking/state/core/features.h"
#include "cooking/state/economy/controller_balance.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/state/messaging/controller_statistics.h"
#include "cooking/state/social/controller_social_boost.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "events/booster_events.h"
#include "framework/config/forbidden_values.h"
#include "framework/enums/enum_factory.h"

REGISTER_STATE_CONTROLLER(Controller_Boosters);

using enum BoosterName;

namespace {

// The friend's help is counted by the social side, so a config that chose it would give nothing.
[[maybe_unused]] const bool FriendIsForbidden = ForbiddenValues::Forbid(Friend);

/// The spoons spent and the boosters they bought reach the device in one write, or neither does.
template <class F>
void InOneWrite(IGameState& owner, F&& change) {
  // The guard has to exist before the change runs, because the change saves by itself on the way,
  // as UpdateCount does. Created later, it could not hold those saves together with the payment.
  UserProfileSaveController::OneWrite write;
  change();
  owner.SaveGrant();
  if (const auto& user = UserData::Instance()) write.Commit(*user);
}

}  // namespace

// An absent attribute leaves the member as it is, so a fresh entry keeps its zero count and closed
// state.
void State_Booster::Load(XmlNode node) {
  Count = node.GetAttrValue("count", Count);
  Opened = node.GetAttrValue("opened", Opened);
}

void State_Booster::Save(XmlNode node) const {
  node.AddAttrValue("count", Count);
  node.AddAttrValue("opened", Opened);
}

void State_Booster_Endless::Load(XmlNode node) {
  Timer.Load(node);
  Minutes = node.GetAttrValue("rewarded_endless", 0);
}

void State_Booster_Endless::Save(XmlNode node) const {
  Timer.Save(node);
  node.AddAttrValue("rewarded_endless", Minutes);
}

// Clears first, so that a second load keeps nothing of the earlier stock. Stored names that do not
// parse as a BoosterName are dropped. The closing loop does more than announce: for boosters other
// than Friend, GetBoosterCount goes through StockOf, which gives a defined booster missing from
// the save its default count. The definitions must be in place by then for that to happen here.
void Controller_Boosters::Load(XmlNode node) {
  _boosters.Clear();
  for (const auto& [text, stock] : node.LoadNodeDict<State_Booster>("booster")) {
    if (const auto name = EnumFactory<BoosterName>::TryParse(text, true)) _boosters.Set(*name, stock);
  }
  _endless = node.LoadNodeDict<State_Booster_Endless>("booster_endless");
  _earlyAccessEnabled = node.GetAttrValue("early_access", _earlyAccessEnabled);
  for (const BoosterName name : GetAllBoosters()) UpdateCount(name);
}

void Controller_Boosters::Save(XmlNode node) {
  node.AddAttrValue("early_access", _earlyAccessEnabled);
  node.SaveNodeDict("booster", _boosters);
  node.SaveNodeDict("booster_endless", _endless);
}

// Filters by the text of the name, which leaves out Inf_NotOvercook. GetBoostersByType builds on
// this list, so it never returns that value, although GetBoosterType puts it under Custom.
std::vector<BoosterName> Controller_Boosters::GetTutorialBooster() {
  std::vector<BoosterName> names = GetAllBoosters();
  std::erase_if(names, [](BoosterName name) { return ToText(name).starts_with(InfString); });
  return names;
}

BoosterType Controller_Boosters::GetBoosterType(BoosterName name) {
  switch (name) {
    case Cakes:
    case Freeze:
    case Immortality:
    case Inf_NotOvercook: return BoosterType::Custom;
    case AdvComp:
    case Overtime:
    case Friend:
    case SecondChance: return BoosterType::AfterLevel;
    case EcoFood:
    case NotOvercook:
    case ChefHelping:
    case Waiter:
    case SuperCombo: return BoosterType::BeforeLevel;
  }
  // Reached by a value without a case above. A new BoosterName needs one, since GetBoostersByType
  // asks for the type of each unprefixed name and would throw whatever type it was called with.
  throw ArgumentException(Format("BoosterController. GetBoosterType. Booster name ({0}) is incorrect!", name));
}

std::vector<BoosterName> Controller_Boosters::GetBoostersByType(BoosterType type) {
  std::vector<BoosterName> names = GetTutorialBooster();
  std::erase_if(names, [type](BoosterName name) { return GetBoosterType(name) != type; });
  return names;
}

std::vector<BoosterName> Controller_Boosters::GetBoostersForWinLimit(LevelLimit::Types limit) {
  switch (limit) {
    case LevelLimit::Types::NotAwayVisitors: return {ChefHelping, Waiter};
    case LevelLimit::Types::NotOvercook: return {NotOvercook};
    default: return {};
  }
}

std::vector<BoosterName> Controller_Boosters::GetBoostersForWinTarget(LevelTarget::Types target) {
  switch (target) {
    case LevelTarget::Types::Money: return {EcoFood, SuperCombo};
    case LevelTarget::Types::Combo: return {SuperCombo};
    case LevelTarget::Types::Dishes:
    case LevelTarget::Types::Visitors: return {ChefHelping, Waiter};
    default: return {};
  }
}

// Only SuperCombo depends on the targets: a level with just a Dishes target refuses it, one with
// Dishes and Money allows it. Other names return before Controller_Level is touched.
bool Controller_Boosters::IsAvailableCurLevelBooster(BoosterName name) {
  return name != SuperCombo ||
         std::ranges::any_of(Controller_Level::Instance()->CurSubLevelInfoTargets(), [](const LevelTarget& target) {
           return target.Type == LevelTarget::Types::Money || target.Type == LevelTarget::Types::Combo;
         });
}

const BoosterInfo* Controller_Boosters::FindBoosterInfo(BoosterName name) {
  return Controller_Defs::Instance()->FindBoosterInfo(ToText(name));
}

const BoosterPackInfo* Controller_Boosters::FindBoosterPackInfo(BoosterName name, std::string_view packName) {
  const BoosterInfo* info = FindBoosterInfo(name);
  return info ? info->Packs.Find(packName) : nullptr;
}

// A negative DefCount means that the booster sets no number of its own: -1 falls back to the
// common DefBoosters, while 0 is kept and starts the booster with none. A missing definition falls
// back too.
int Controller_Boosters::GetBoosterDefCount(BoosterName name) {
  const BoosterInfo* info = FindBoosterInfo(name);
  return info && info->DefCount >= 0 ? info->DefCount : Controller_Defs::Instance()->Common().DefBoosters;
}

int Controller_Boosters::GetBoosterNpcCount(BoosterName name) {
  const BoosterInfo* info = FindBoosterInfo(name);
  return info ? info->NpcCount : 0;
}

// The default count is given once, when the entry is made. After that the stored count rules, so a
// player who has spent down to 0 is not refilled.
State_Booster* Controller_Boosters::StockOf(BoosterName name) {
  if (!HasBoosterInfo(name)) return nullptr;
  State_Booster* stock = _boosters.Find(name);
  return stock ? stock : &_boosters.Add(name, {.Count = GetBoosterDefCount(name)});
}

// Friend is counted by Controller_Social_Boost, so changing its stock through UpdateCount does not
// alter the number returned here.
int Controller_Boosters::GetBoosterCount(BoosterName name) {
  if (name == Friend) return Controller_Social_Boost::Instance()->Count();
  const State_Booster* stock = StockOf(name);
  return stock ? stock->Count : 0;
}

// "Inf_Waiter" with a count of 30 adds no stock and asks for 30 endless minutes, ignoring
// endlessDuration. "Waiter" with a count of 2 and a duration of 15 adds two and asks for 15
// minutes. Names without a definition or an enum value are dropped silently.
void Controller_Boosters::AddBooster(std::string_view nameText, int count, int endlessDuration) {
  const bool hasPrefix = nameText.starts_with(InfString);
  if (hasPrefix) nameText.remove_prefix(InfString.size());
  if (!Controller_Defs::Instance()->FindBoosterInfo(nameText)) return;
  const std::optional<BoosterName> name = EnumFactory<BoosterName>::TryParse(nameText);
  if (!name) return;

  const bool countIsMinutes = hasPrefix && count >= 0;
  UpdateCount(*name, countIsMinutes ? 0 : count);
  ApplyEndless(*name, countIsMinutes ? count : endlessDuration);
}

void Controller_Boosters::SubBooster(BoosterName name, int count) {
  if (!IsBoosterEndless(name)) UpdateCount(name, -count);
}

// Each entry costs one, so a booster listed twice loses two unless it is endless.
void Controller_Boosters::SubBoosters(std::span<const BoosterName> names) {
  for (const BoosterName name : names) SubBooster(name, 1);
}

// Adds in 64 bits so that the sum cannot overflow before it is clamped: INT_MAX plus 1 stays
// INT_MAX, and 2 with a difference of -5 becomes 0. Taking more than there is therefore passes
// silently, and a caller who cares must check the count first. The entry is written before the
// event, because a listener may move it.
void Controller_Boosters::UpdateCount(BoosterName name, int difference) {
  State_Booster* stock = StockOf(name);
  if (!stock) return;
  stock->Count = static_cast<int>(std::clamp<int64_t>(int64_t{stock->Count} + difference, 0, INT_MAX));
  UpdateCount(name);
  Owner->Save();
}

void Controller_Boosters::UpdateCount(BoosterName name) {
  EventManager::Fire(Booster_CountChange{name, GetBoosterCount(name)});
}

// A MinLevel of 0 counts as open even without the flag. The definition can be dereferenced because
// StockOf returns null when there is none.
bool Controller_Boosters::IsBoosterOpened(BoosterName name) {
  const State_Booster* stock = StockOf(name);
  return stock && (stock->Opened || FindBoosterInfo(name)->MinLevel == 0);
}

bool Controller_Boosters::IsLevelOpenBooster(BoosterName name, const LevelId& levelId) {
  const BoosterInfo* info = FindBoosterInfo(name);
  return info && info->MinLevel + 1 == levelId.GlobalIndex();
}

// Reaching MinLevel is enough here, while TryOpenNewBooster waits longer: with a MinLevel of 5
// this holds from a highest level index of 5, and the other acts from 7.
bool Controller_Boosters::IsReadyToOpen(BoosterName name) {
  const BoosterInfo* info = FindBoosterInfo(name);
  return info && !IsBoosterOpened(name) && Controller_Progress::Instance()->MaxLevelGlobalIndex() >= info->MinLevel;
}

std::vector<BoosterName> Controller_Boosters::GetBoostersReadyForClaimInWindow() {
  std::vector<BoosterName> names = GetAllBoosters();
  std::erase_if(names,
                [this](BoosterName name) { return !IsReadyToOpen(name) || !FindBoosterInfo(name)->ClaimInWindow; });
  return names;
}

// Tests the stored flag and not IsBoosterOpened, so a booster with a MinLevel of 0 still returns
// true the first time.
bool Controller_Boosters::TryOpenBooster(BoosterName name) {
  State_Booster* stock = StockOf(name);
  if (!stock || stock->Opened) return false;
  stock->Opened = true;
  UpdateCount(name);
  Owner->Save();
  return true;
}

bool Controller_Boosters::TryOpenNewBooster(BoosterName name) {
  const BoosterInfo* info = FindBoosterInfo(name);
  if (!info || IsBoosterOpened(name) || info->MinLevel + 1 >= Controller_Progress::Instance()->MaxLevelGlobalIndex())
    return false;
  // The gift is handed out once, since TryOpenBooster below sets the flag that makes the check
  // above refuse the next call.
  UpdateCount(name, info->NpcCount);
  Controller_Statistics::Instance()->GetNewBoosts(name, info->NpcCount);
  return TryOpenBooster(name);
}

LevelId Controller_Boosters::GetUnlockLevel(BoosterName name) {
  const BoosterInfo* info = FindBoosterInfo(name);
  return info ? LevelId::FromGlobalIndex(info->MinLevel) : LevelId::Empty();
}

// A count equal to NpcCount is taken as a sign that the player still has just the first gift.
// Someone who bought one and used one looks the same.
bool Controller_Boosters::IsAllowedShowTutorialAtLose(BoosterName name) {
  return IsBoosterOpened(name) && GetBoosterCount(name) == GetBoosterNpcCount(name) &&
         !Controller_Progress::Instance()->IsCityCompleted("NewYork");
}

void Controller_Boosters::EnableEarlyAccess() {
  if (!Features::Boosters_EarlyAccess() || _earlyAccessEnabled) return;
  _earlyAccessEnabled = true;
  Owner->Save();
}

PriceInfo Controller_Boosters::GetOneBoosterPrice(BoosterName name) {
  const BoosterInfo* info = FindBoosterInfo(name);
  return info ? info->Price : PriceInfo::Zero();
}

bool Controller_Boosters::IsCanBuyOneBooster(BoosterName name) {
  return Controller_Balance::Instance()->IsEnough(GetOneBoosterPrice(name));
}

bool Controller_Boosters::TryBuyOneBooster(BoosterName name) {
  // An unknown booster is priced at zero, so the price cannot tell it from a free one. The
  // definition is therefore checked separately.
  if (!HasBoosterInfo(name) || !IsCanBuyOneBooster(name)) return false;
  const PriceInfo price = GetOneBoosterPrice(name);
  InOneWrite(*Owner, [&] {
    Controller_Balance::Instance()->SubBalance(price, "");
    UpdateCount(name, 1);
    Controller_Statistics::Instance()->BuyOneBooster(ToText(name), price.Real);
    Controller_Statistics::Instance()->GetOneBoost(ToText(name));
  });
  return true;
}

PriceInfo Controller_Boosters::GetBoosterPackPrice(BoosterName name, std::string_view packName) {
  const BoosterPackInfo* pack = FindBoosterPackInfo(name, packName);
  const Ref<Controller_Tutorial>& tutorial = Controller_Tutorial::Instance();
  const bool isTaught = tutorial && tutorial->CurTutorialName() == Controller_Tutorial::GetTutorialNameShop(name);
  return pack && !isTaught ? pack->Price : PriceInfo::Zero();
}

bool Controller_Boosters::IsCanBuyBoosterPack(BoosterName name, std::string_view packName) {
  return Controller_Balance::Instance()->IsEnough(GetBoosterPackPrice(name, packName));
}

bool Controller_Boosters::TryBuyBoosterPack(BoosterName name, std::string_view packName) {
  const BoosterPackInfo* pack = FindBoosterPackInfo(name, packName);
  if (!pack || !IsCanBuyBoosterPack(name, packName)) return false;
  // Read once before paying, so that the charge and the statistics agree. The price depends on the
  // running tutorial, which can turn it to zero.
  const PriceInfo price = GetBoosterPackPrice(name, packName);
  InOneWrite(*Owner, [&] {
    Controller_Balance::Instance()->SubBalance(price, "");
    UpdateCount(name, pack->Count);
    Controller_Statistics::Instance()->BuyBoosterPack(pack->Name, ToText(name), price.Real);
  });
  return true;
}

bool Controller_Boosters::CanUseEndless(BoosterName name) { return std::ranges::count(EndlessWhiteList, name) > 0; }

State_Booster_Endless* Controller_Boosters::EndlessOf(BoosterName name) {
  return HasBoosterInfo(name) ? &_endless[ToText(name)] : nullptr;
}

// Uses Find and not EndlessOf, so that asking adds no entry.
bool Controller_Boosters::IsBoosterEndless(BoosterName name) const {
  const State_Booster_Endless* endless = _endless.Find(ToText(name));
  return endless && endless->IsActive() && HasBoosterInfo(name);
}

bool Controller_Boosters::HasAnyEndlessBooster() const {
  return std::ranges::any_of(_boosters, [this](const auto& entry) { return IsBoosterEndless(entry.first); });
}

TimeDelta Controller_Boosters::GetBoosterEndlessTimer(BoosterName name) const {
  return IsBoosterEndless(name) ? _endless.At(ToText(name)).Remaining() : TimeDelta::Zero();
}

void Controller_Boosters::ApplyEndless(BoosterName name, int minutes) {
  // StockOf is also called for its side effect: Update walks _boosters, so the booster needs an
  // entry there to have its time announced and ended. A non-null answer proves that a definition
  // exists, which lets the next line dereference EndlessOf.
  if (minutes <= 0 || !CanUseEndless(name) || !StockOf(name)) return;
  State_Booster_Endless& endless = *EndlessOf(name);
  endless.Grant(minutes);
  endless.PendingMinutes = 0;
  // Announces the new status at once, without waiting for the next regular call.
  Update();
  Owner->Save();
}

void Controller_Boosters::ResetEndless(BoosterName name) {
  if (State_Booster_Endless* endless = EndlessOf(name)) endless->End();
  EventManager::Fire(Booster_EndlessStatusChange{false, name});
}

// Works in two passes: expiry is settled for the whole list first, so that timer events go out
// only for boosters that are still active.
void Controller_Boosters::Update() {
  // By index, since a listener may add entries.
  for (size_t i = 0; i < _boosters.size(); ++i) UpdateEndless(_boosters.begin()[i].first);
  for (size_t i = 0; i < _boosters.size(); ++i) {
    const BoosterName name = _boosters.begin()[i].first;
    if (IsBoosterEndless(name)) EventManager::Fire(Booster_EndlessTimerChange{GetBoosterEndlessTimer(name), name});
  }
}

// WasAnnouncedActive holds what listeners were last told, so this status event goes out on a
// change and not on each call. The activity is read before CheckAndRewind touches the timer. The
// pointer is not used after an event; ResetEndless finds the entry again by name.
void Controller_Boosters::UpdateEndless(BoosterName name) {
  State_Booster_Endless* endless = EndlessOf(name);
  if (!endless) return;
  const bool isActive = endless->IsActive();
  const bool hasEnded = endless->Timer.CheckAndRewind() > 0;
  if (std::exchange(endless->WasAnnouncedActive, isActive) != isActive) {
    EventManager::Fire(Booster_EndlessStatusChange{isActive, name});
  }
  if (hasEnded) {
    ResetEndless(name);
    Owner->Save();
  }
}
