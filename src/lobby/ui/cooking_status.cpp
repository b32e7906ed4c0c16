/*
 * Answers the lobby's questions about the cooking side by looking up its controllers at the moment
 * of each call, and keeps no state of its own. A controller may not exist yet, so the queries fall
 * back to a plain value such as zero, false or the first city instead of failing. HasProgress is
 * the common sign that the cooking state has started, and it also guards the window queries.
 * ApplyReward is stricter, since a fallback there would lose a reward.
 */
#include "lobby/ui/cooking_status.h"

#include <algorithm>

#include "cooking/state/campaign/controller_factory.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/config/defs_config.h"
#include "cooking/state/core/controller_defs.h"
#include "cooking/state/core/controller_time.h"
#include "cooking/state/economy/controller_balance.h"
#include "cooking/state/economy/controller_boosters.h"
#include "cooking/state/economy/controller_immortality.h"
#include "cooking/state/economy/controller_lives.h"
#include "cooking/state/extra_maps/controller_extra_content_event.h"
#include "cooking/state/flow/controller_sprite_setup.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/ui/windows/manager_window.h"

namespace CookingStatus {
namespace {

constexpr int LastBeginnerLevel = 18;

Sprite MoneyIconOf(const Ref<Setup_Sprite>& setup) {
  // A missing setup and a setup without this icon both end at the shared coin.
  const Sprite own = setup ? setup->GetSpriteInternal(Sprite_DependType::MoneyIcon_White) : nullptr;
  return own ? own : Sprite::Find("icons/coin");
}

}  // namespace

std::optional<LivesStatus> Lives() {
  const auto& lives = Controller_Lives::Instance();
  const auto& immortality = Controller_Immortality::Instance();
  const auto& time = Controller_Time::Instance();
  // All three are needed for a meaningful status, so the caller gets the whole of it or nothing.
  if (!lives || !immortality || !time) return std::nullopt;
  const auto& event = Controller_Extra_Content_Event::Instance();
  // IsFrozen needs an active extra map whose event does not require lives; without an event
  // controller it is false. AreTimersAvailable is true as soon as the time controller gives either
  // answer, and false only while it gives neither.
  return LivesStatus{.Lives = lives->Lives(),
                     .LiveTimer = lives->LiveTimer(),
                     .IsImmortal = immortality->IsImmortal(),
                     .ImmortalTimer = immortality->ImmortalTimer(),
                     .IsFrozen = event && event->IsMapActive() && !event->IsEventRequireLives(),
                     .AreTimersAvailable = time->IsAvailable() || time->IsUnavailable()};
}

int Gold(const std::string& city) {
  const auto& balance = Controller_Balance::Instance();
  return balance ? balance->GetGold(city) : 0;
}

Sprite MoneyIcon(const std::string& city) {
  const auto& sprites = Controller_Sprite_Setup::Instance();
  return MoneyIconOf(sprites ? sprites->GetSetup_Sprite(city) : nullptr);
}

void FetchMoneyIcon(const std::string& city, Action<const Sprite&> onArrival) {
  const auto& sprites = Controller_Sprite_Setup::Instance();
  // The callback is not called in this case, so a caller should already have a picture to show,
  // such as the one from MoneyIcon.
  if (!sprites) return;
  sprites->GetSetup_SpriteAsync(city, [onArrival](const Ref<Setup_Sprite>& setup) { onArrival(MoneyIconOf(setup)); });
}

int CakeCount() {
  const auto& boosters = Controller_Boosters::Instance();
  // A count below zero is reported as 0, so callers can show it as it is.
  return boosters ? std::max(0, boosters->GetBoosterCount(BoosterName::Cakes)) : 0;
}

bool HasProgress() { return static_cast<bool>(Controller_Progress::Instance()); }
std::string CurrentCityName() { return HasProgress() ? Controller_Progress::Instance()->CurrentCityName() : "NewYork"; }
std::string MaxCityName() { return HasProgress() ? Controller_Progress::Instance()->MaxCityName() : "NewYork"; }
int MaxLevelGlobalIndex() { return HasProgress() ? Controller_Progress::Instance()->MaxLevelGlobalIndex() : 0; }

bool IsBeginner() {
  // Index 18 still counts as a beginner and 19 does not. Without progress the answer is false, so
  // an unknown player is not treated as one.
  return HasProgress() && Controller_Progress::Instance()->UnlockedMaxLevelId().GlobalIndex() <= LastBeginnerLevel;
}

bool IsFactoryUnlocked() { return Controller_Factory::Instance() && Controller_Factory::Instance()->IsUnlocked(); }

bool IsContentItem(const std::string& name) {
  const auto& defs = Controller_Defs::Instance();
  // HasDefs is asked before Defs is read, so a name looked up too early is simply not a content
  // item.
  return defs && defs->HasDefs() &&
         std::ranges::count(defs->Defs().CustomUIPacks.Items, name, &CustomUIContentItem::Name) > 0;
}

bool IsTutorialActive() {
  return Controller_Tutorial::Instance() && Controller_Tutorial::Instance()->IsTutorialActive();
}

bool IsAnyWindowOpen() { return HasProgress() && Manager_Window::Instance().CurrentWindow(); }

bool IsWinWindowOpen() {
  return HasProgress() && Manager_Window::Instance().HasActiveWindowType(WindowType::WinWindow);
}

// True without a cooking state, unlike the other checks here: there is no cover to wait for then,
// and a false would hold up whoever waits for it.
bool IsLoadingCoverGone() { return !HasProgress() || Manager_Window::Instance().IsFakeLoadingHide(); }

void ApplyReward(const RewardInfo& reward, const std::string& where) {
  if (HasProgress()) {
    Controller_Progress::Instance()->ApplyReward(reward, 0, where);
  } else if (!reward.IsEmpty()) {
    // An empty reward is let through because nothing is lost with it; a real one must not vanish
    // unnoticed, so coming too early is an error.
    throw InvalidOperationException("A cooking reward came before the cooking state started.");
  }
}

}  // namespace CookingStatus
