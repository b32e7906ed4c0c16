// The pieces that show energy, in the top HUD and in the energy popups.

#include "base/format.h"
#include "base/math.h"
#include "base/message_broker.h"
#include "base/scheduler.h"
#include "boot/profile/user_data.h"
#include "engine/injection/container.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "lobby/economy/energy_controller.h"
#include "lobby/features/guild/guild_controller.h"
#include "lobby/features/seasonal/lobby_event_controller.h"
#include "lobby/features/seasonal/lobby_event_local.h"
#include "lobby/map/lobby_object_data_local.h"
#include "lobby/shop/shop_local.h"
#include "lobby/ui/hud/energy_booster_view.h"
#include "lobby/ui/hud/hud_counter.h"
#include "utils/core/main_thread_dispatcher.h"
#include "utils/lobby/duration_text.h"
#include "utils/lobby/game_time.h"
#include "utils/lobby/term_format.h"
#include "utils/lobby/time_util.h"

namespace {

/// Whether there is something to count down to: the next point, or the end of unlimited energy.
Observable<bool> IsTicking(const EnergyController& energy) {
  return energy.PossibleChargeEnergy().CombineLatest(energy.EnergyInfinite(), std::logical_or<>());
}

int SecondsUntil(DateTime end) { return Math::ToInt((end - AppUtils::GetGameTime()).TotalSeconds()); }

/// The end of the bought booster's cooldown, while it lasts.
std::optional<DateTime> BoughtBoosterExpiry() {
  const auto& user = UserData::Instance();
  if (!user || !user->Shop->CheckEnergyBooster()) return std::nullopt;
  return user->Shop->GetEnergyBoosterExpiredTime();
}

std::string FlowerEventKey() {
  if (const auto events = LobbyEventController::Instance()) {
    if (const auto current = events->GetCurrentFlowerEvents(); !current.empty()) return current.front();
  }
  const auto& user = UserData::Instance();
  return user ? user->LobbyEventLocal->GetOnBoosterEvent().value_or("") : std::string();
}

Observable<> FlowerGardenChanges() {
  return MessageBroker::Receive<ChangeLobbyObjectMsg>()
      .Where([](const ChangeLobbyObjectMsg& changed) { return changed.AreaKey == "FlowerGardenCustom"; })
      .AsUnit();
}

Observable<int> GuildHelpCount() { return Observable<int>(GuildHelpListController::GetHelpCnt()); }

class EnergyText final : public HudCounterText {
 public:
  void Inject(Container& container) override {
    const auto energy = container.Resolve<EnergyController>();
    Start(energy->Energy(), Invalidate::TargetType::Energy);
    energy->EnergyInfinite().Subscribe(this, [this](bool isUnlimited) { SetActive(!isUnlimited); });
  }
};

/// Stands in for the number while energy is unlimited.
class Recthuoli_wuqiong final : public Component {
 public:
  void Inject(Container& container) override {
    container.Resolve<EnergyController>()->EnergyInfinite().Subscribe(this, &Component::SetActive);
  }
};

/// Shows while the meter is full.
class EnergyChargeTip final : public Component {
 public:
  void Inject(Container& container) override {
    IsTicking(*container.Resolve<EnergyController>()).Subscribe(this, [this](bool ticks) { SetActive(!ticks); });
  }
};

/// Counts down in the first text at or below its object, so that a frame can come and go with it.
class EnergyChargeTimeText final : public Component {
 public:
  void Inject(Container& container) override {
    container.Fill(_energy);
    _text = GetComponentInChildren<Text>(Inactive::Include);
    IsTicking(*_energy).Subscribe(this, [this](bool ticks) {
      SetActive(ticks);
      if (ticks) Refresh();
    });
  }

 private:
  void OnFixedUpdate() override { Refresh(); }

  void Refresh() {
    const int seconds = Math::ToInt(_energy->EnergyInfinite().Value()
                                        ? _energy->GetLefthuoli_wuqiongTime().TotalSeconds()
                                        : _energy->LeftChargeTime().TotalSeconds() * _energy->SpeedUp().Value());
    if (std::exchange(_shown, seconds) != seconds) _text->SetText(Format("{0}:{1:00}", seconds / 60, seconds % 60));
  }

  Ref<EnergyController> _energy;
  Ref<Text> _text;
  std::optional<int> _shown;
};

/// The glow of the flower event's booster. It also switches the speed-up on and off.
class TopHudEnergyBoosterView final : public Component {
 public:
  void Describe(Fields& f) override { f("Effect", _effect).Required(); }

  void Inject(Container& container) override {
    container.Fill(_energy);
    FlowerGardenChanges().StartWith().Subscribe(this, &TopHudEnergyBoosterView::StartObserveEnergy);
  }

 private:
  void StartObserveEnergy() {
    DateTime end;
    const std::string key = FlowerEventKey();
    const bool isOn = !key.empty() && _energy->IsEnergyBooster(key, end);
    _effect->SetActive(isOn);
    _energy->PossibleBooster = isOn;
    _timer.Dispose();
    if (isOn && SecondsUntil(end) >= 0) {
      _timer = Scheduler::After(SecondsUntil(end) + 1, {this, &TopHudEnergyBoosterView::StartObserveEnergy});
    }
  }

  Ref<SceneObject> _effect;
  Ref<EnergyController> _energy;
  Disposable _timer;
};

/// Counts the guild's energy gifts that wait to be collected.
class FreeEnergyRedBadget final : public Component {
 public:
  void Describe(Fields& f) override { f("Count", _textCount); }

  void Inject(Container&) override {
    SetActive(false);
    GuildHelpCount().Subscribe(
        this, [this](int count) { MainThreadDispatcher::Dispatch({this, [this, count] { OnCount(count); }}); });
  }

 private:
  void OnCount(int count) {
    SetActive(count > 0);
    if (_textCount) _textCount->SetText(ToText(count));
  }

  Ref<Text> _textCount;
};

/// Stands on the energy counter for its effects; it has nothing to set up.
class EnergyEffect final : public Component {
 public:
  void Inject(Container& container) override { container.Fill(_energy); }

 private:
  Ref<EnergyController> _energy;
};

}  // namespace

namespace {

/// What a tab or the shop announces of its entries, whatever the kind of change.
template <class Items>
Observable<> ChangesOf(const Items& items) {
  return Streams::Merge<Unit>({items.ObserveAdd().AsUnit(), items.ObserveRemove().AsUnit(),
                               items.ObserveReplace().AsUnit(), items.ObserveReset(),
                               items.ObserveCountChanged().AsUnit()})
      .BatchFrame();
}

}  // namespace

void EnergyBoosterView::Describe(Fields& f) {
  f("Text", _text).Required();
  f("Timer", _timer).Required();
}

void EnergyBoosterView::Inject(Container& container) {
  container.Fill(_user, _energy);
  _user->EnergyBoosterEndTime.Subscribe(this, &EnergyBoosterView::StartObserveEnergy);
}

void EnergyBoosterView::StartObserveEnergy() {
  _tick.Dispose();
  const std::optional<DateTime> expiry = BoughtBoosterExpiry();
  _timer->SetActive(expiry.has_value());
  _energy->EnergyChargeTime = expiry ? EnergyController::BoosterChargeMinute : EnergyController::DefaultChargeMinute;
  if (!expiry) return;

  if (SecondsUntil(_user->EnergyBoosterEndTime.Value()) < 0) _user->EnergyBoosterEndTime = *expiry;
  const int left = std::max(0, SecondsUntil(_user->EnergyBoosterEndTime.Value()));
  AppUtils::TermSetFont(_text, LeftText(static_cast<float>(left)));
  // Read again from the game time each second rather than counting ticks, which stop while the game is away.
  _tick.Dispose();
  _tick = Scheduler::After(1, {this, &EnergyBoosterView::StartObserveEnergy});
}

Observable<> EnergyBoosterView::GetObservableEnergy() const {
  const ShopLocal& shop = *_user->Shop;
  const auto tab = shop.ShopItems.GetOr("Energy");
  if (!tab) return ChangesOf(shop.ShopItems);
  if (const auto booster = tab->Items.GetOr("EnergyBooster_0")) return booster->PurchaseCount.AsUnit().BatchFrame();
  return ChangesOf(tab->Items);
}

std::string EnergyBoosterView::LeftText(float seconds) {
  return seconds < 60 ? AppUtils::GetDuration_Sec(seconds) : AppUtils::GetTwoDuration_Min(std::floor(seconds / 60));
}

REGISTER_COMPONENT(EnergyText);
REGISTER_COMPONENT(Recthuoli_wuqiong);
REGISTER_COMPONENT(EnergyChargeTip);
REGISTER_COMPONENT(EnergyChargeTimeText);
REGISTER_COMPONENT(EnergyBoosterView);
REGISTER_COMPONENT(TopHudEnergyBoosterView);
REGISTER_COMPONENT(FreeEnergyRedBadget);
REGISTER_COMPONENT(EnergyEffect);
