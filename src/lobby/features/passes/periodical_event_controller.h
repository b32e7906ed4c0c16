#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/date_time.h"
#include "base/geometry.h"
#include "base/observable.h"
#include "base/reactive_property.h"
#include "base/task.h"
#include "engine/injection/service.h"
#include "lobby/features/passes/pass_step_state.h"

namespace GameData {
struct PeriodicalEventData;
}
struct PeriodicalEventLocal;
struct PeriodicalEventPassLocal;
struct UserData;

/// The weeks of one season: for each pass, the day it is announced, its first and last second, and the end of the
/// rest that follows it.
struct PeriodicalSchedule {
  /// From the season's first to its last second. Without a row it is empty.
  static PeriodicalSchedule Of(const GameData::PeriodicalEventData* row, DateTime eventStart, DateTime eventEnd);
  int Count() const;
  bool IsSkipped(int index) const;
  /// The first whose span, from its announcement to the end of its rest, holds `now`; 0 when none.
  int CurrentIndex(DateTime now) const;

  std::vector<DateTime> ComingSoon, Start, End, Expire;
  std::vector<int> Skipped;
};

/// Runs the weekly botanic event and its pass: which season is on, the weeks of its passes, the pass experience and
/// rewards, the golden track, and what is left when a pass ends.
class PeriodicalEventController final : public Service, public IInitializable {
 public:
  explicit PeriodicalEventController(Container& container);
  ~PeriodicalEventController() override;
  /// None outside the lobby.
  static Ref<PeriodicalEventController> Instance();
  /// Made with the lobby, so that the season is known before anyone asks.
  void Initialize() override {}

  // The state; each flag also as a property that the views follow.
  bool IsEventEnabled() const { return _isEventEnabled.Value(); }
  bool IsPassEnabled() const { return _isPassEnabled.Value(); }
  bool IsPassComingSoon() const { return _isPassComingSoon.Value(); }
  bool IsPassEnd() const { return _isPassEnd.Value(); }
  bool IsEventEnd() const { return _isEventEnd.Value(); }
  ReadOnlyReactiveProperty<bool> ObservableEventEnabled() const { return _isEventEnabled; }
  ReadOnlyReactiveProperty<bool> ObservablePassEnabled() const { return _isPassEnabled; }
  ReadOnlyReactiveProperty<bool> ObservablePassComingSoon() const { return _isPassComingSoon; }
  ReadOnlyReactiveProperty<bool> ObservablePassEnd() const { return _isPassEnd; }
  ReadOnlyReactiveProperty<bool> ObservableEventEnd() const { return _isEventEnd; }
  ReadOnlyReactiveProperty<std::string> ObservableEventKey() const { return _eventKey; }

  bool IsEventValid() const;
  /// While a season runs whose opening task waits only for the player's level, that level; else 0.
  int GetAwaitedOpeningLevel() const;
  std::string GetEventKey() const { return _eventKey.Value(); }
  const GameData::PeriodicalEventData* GetEventData() const { return _seasonData; }
  PeriodicalEventLocal& GetEventLocalData() const;
  PeriodicalEventPassLocal& GetEventPassLocalData() const { return *_localPassData; }
  int GetPassIndex() const { return _passIndex.Value(); }
  /// The row's place in the table, which is its plant book tab; 0 for none.
  static int GetEventIndex(std::string_view key);
  int GetMaximumPassIndex() const { return _schedule.Count(); }
  DateTime GetPassStartTime() const { return _passStartTime; }
  DateTime GetPassEndTime() const { return _passEndTime; }
  DateTime GetPassExpireTime() const { return _passExpireTime; }
  DateTime GetEventEndTime() const { return _eventEndTime; }
  /// The minimum date when there is none.
  DateTime GetNextPassStartTime() const;
  /// In the rest after the pass.
  bool IsPassExpireTime() const;
  /// Zero outside the event.
  TimeSpan GetEventRemainTime() const;
  TimeSpan GetPassRemainTime() const;
  /// Whether a pass runs at that moment, skipped ones too.
  bool IsPassEnabledTime(DateTime time) const;
  std::string GetEventCenterObjectArea() const;
  int GetEventCenterObjectIndex() const;
  int GetEventPassParticipatedCount() const;
  /// The names of the pass's days, joined by ", ".
  std::string GetEventPassDayOfWeekStr(bool isShort) const;
  bool IsEventComplete() const;
  /// The step table of the pass played last, or of `passIndex`: easy after a weak run, another once the plant grew.
  std::string GetSeasonPassDataKeyFromUserData() const;
  std::string GetSeasonPassDataKeyFromUserData(int passIndex) const;

  /// When the season's plant has come into the collection.
  void CheckEventComplete();
  /// Binds the records to the current pass, unless the last pass still holds rewards.
  void TryResetLocalData(bool force);
  void CheckRebalancing();

  // Experience and steps.
  /// Adds only while the pass runs.
  void AddPassEXP(int exp);
  /// The same, and the pass's bar flies up from there.
  void AddPassEXP(int exp, Vector3 fromPosition);
  ReadOnlyReactiveProperty<int> GetPassEXP() const;
  bool IsPassVip() const;
  /// Follows the experience.
  ReadOnlyReactiveProperty<int> GetObservableCurrentPassStep() const { return _currentStep; }
  int GetPassStep(const std::string& dataKey) const;
  bool IsPassCompleted() const;

  // Rewards of the current pass.
  /// Once a frame at most, when a reward is taken.
  Observable<> GetObservablePassReceived() const;
  bool HasUnreceivedReward() const;
  bool CanGetReward(const std::string& dataKey, int step, bool isVip) const;
  bool IsAlreadyAcceptReward(const std::string& dataKey, int step, bool isVip) const;
  SeasonPassStepState GetStepState(int step) const;
  /// Takes one reward: marks it, shows and grants it. False, changing nothing, when it cannot be taken.
  bool AcceptReward(int step, bool isVip);

  // The golden track.
  bool IsInventoryAddable() const;
  /// The offer that is on sale now; empty without a season.
  std::string GetPassShopKey() const;
  bool IsInventoryPassShopKey(std::string_view key) const;
  /// Whether the offer may be sold: only while it can still unlock the running pass.
  bool IsVipPurchasable(std::string_view shopKey) const;
  /// After any purchase.
  void CheckVipPurchase(std::string_view shopKey);

  // A pass that ended with rewards left.
  bool HasUnreceivedRewardInPastPasses() const;
  /// The (step, golden) pairs to show, free before golden; a decoration among them goes to its spot at once.
  std::vector<std::pair<int, bool>> GetAllUnreceivedPassRewards(std::string* lobbyObject = nullptr) const;
  /// Grants them, without a popup.
  void TryStartPastPassRewards();
  /// True when the pass popup opens for them, a second later; callers then skip their own popup.
  bool CheckShowPassEndPopup();
  bool IsEventEndPopupEnable() const;

  std::string GetViewDBName() const;
  std::string GetPurchaseViewDBName() const;

 private:
  void Evaluate();
  void SetAllData();
  void TryResetShopData();
  void BindPass();
  void CheckStart(bool fromInit);
  Task<> TryShowDialogue();
  Task<> ShowPassEndPopup();
  void SetVip(bool addInventory);
  bool PassIndexTest();
  bool PastPassHolds() const;
  int CurrentStep(const std::string& dataKey) const;
  std::pair<DateTime, DateTime> CurrentSeason(const GameData::PeriodicalEventData** row) const;

  std::shared_ptr<UserData> _user;
  const GameData::PeriodicalEventData* _seasonData = nullptr;
  PeriodicalSchedule _schedule;
  bool _isInitialized = false;
  bool _evaluating = false;
  std::unique_ptr<PeriodicalEventPassLocal> _localPassData;
  ReactiveProperty<std::string> _eventKey{std::string()};
  ReactiveProperty<int> _passIndex{0};
  DateTime _eventStartTime = DateTime::MinValue();
  DateTime _eventEndTime = DateTime::MinValue();
  DateTime _passComingSoonTime = DateTime::MinValue();
  DateTime _passStartTime = DateTime::MinValue();
  DateTime _passEndTime = DateTime::MinValue();
  DateTime _passExpireTime = DateTime::MinValue();
  ReactiveProperty<bool> _isEventEnabled{false};
  ReactiveProperty<bool> _isPassEnabled{false};
  ReactiveProperty<bool> _isPassComingSoon{false};
  ReactiveProperty<bool> _isPassEnd{false};
  ReactiveProperty<bool> _isEventEnd{false};
  ReactiveProperty<int> _currentStep{0};
  bool _watchesStart = false;
  Task<> _dialogue;
  Task<> _passEndPopup;
};
