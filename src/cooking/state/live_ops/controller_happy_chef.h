#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/ordered_map.h"
#include "cooking/state/config/happy_chef_config.h"
#include "cooking/state/core/controller_state.h"
#include "cooking/state/model/off_timer.h"
#include "ids/level_id.h"

struct Level_End;

namespace HappyChef {
/// The running event.
struct Info_Event_Progress {
  std::string Name;
  bool StartWindowShown = false;
  /// The streak changed since the progress popup last showed it.
  bool ProgressChanged = false;
  /// Levels won in a row.
  int Progress = 0;
  OffTimer Timer;
};

struct State_Happy_Chef {
  Info_Event_Progress Info_Event_Progress;
  /// Event name to whether it was won; events end by time, so never.
  OrderedMap<std::string, bool> CompletedEvents;
  /// A fresh player has no end to be told of.
  bool EndWindowShown = true;
};
}  // namespace HappyChef

/// The event in which a run of wins brings bonuses into the kitchen: its steps are streaks, each with the boosters,
/// ready dishes or gold customer that the next level starts with. It pays nothing of its own.
class Controller_Happy_Chef final : public Controller_State<Controller_Happy_Chef> {
 public:
  static constexpr const char* GoldVisitorName = "happy_chef";

  explicit Controller_Happy_Chef(Ref<IGameState> owner);

  void Load(XmlNode node) override;
  void Save(XmlNode node) override;
  void PostLoad() override;
  void TryRefreshConfig() override;
  void Update() override;

  bool IsEventsUnlocked() const;
  bool IsEventActive() const;
  std::string CurrentEventName() const { return Info().Name; }
  const HappyChefConfig::EventInfo* FindCurrentEventInfo() const;
  bool IgnoreCustomLevel() const;
  int CurrentProgress() const { return IsEventActive() ? Info().Progress : 0; }
  int MaxProgress() const;
  /// The streak with which the current level started; the saved streak is 0 during a level.
  int LastProgressValue() const { return _startLevelProgress; }
  /// The last step whose threshold the streak has reached.
  const HappyChefConfig::StepInfo* FindStepInfo(int progress) const;
  const std::vector<HappyChefConfig::BonusInfo>& CurrentLevelBonuses() const;
  std::string GetBonusVisitorName() const;
  float GetBoosterDuration(HappyChef::BonusType type) const;
  std::optional<HappyChefConfig::GoldVisitorInfo> GoldVisitorInfo() const;
  TimeDelta EventTimer() const;
  /// Grind, custom and extra-map levels never are.
  bool IsEnabledForLevelId(const LevelId& level) const;

  bool CanFirstWindowShow() const { return IsEventActive() && !Info().StartWindowShown; }
  void SetCanFirstWindowShow(bool value);
  bool CanProgressWindowShow() const { return IsEventActive() && Info().ProgressChanged; }
  void SetCanProgressWindowShow(bool value);
  bool CanEndWindowShow() const { return !_state.EndWindowShown; }
  void SetCanEndWindowShow(bool value);

  /// The streak is at stake from now on: it is 0 unless the level is won.
  void OnLevelStarted(const LevelId& level);
  /// The progress popup has shown the change.
  void OnViewShowed() { _startLevelProgress = CurrentProgress(); }
  /// Puts a streak back, while an event runs.
  void RestoreProgress(int value) {
    if (!IsEventActive()) return;
    Info().Progress = value;
    Owner->Save();
  }
  /// Ends the running event as lost.
  void OnTimeOver() { EndEvent(false); }

  void CheatProgress(int progress);
  void CheatResetProgress();

  const HappyChef::State_Happy_Chef& SavedState() const { return _state; }

 private:
  const HappyChef::Info_Event_Progress& Info() const { return _state.Info_Event_Progress; }
  HappyChef::Info_Event_Progress& Info() { return _state.Info_Event_Progress; }

  void TryStartEvent();
  void EndEvent(bool win);
  void ReportChange(bool win);
  void OnLevelEnd(const Level_End& e);

  HappyChef::State_Happy_Chef _state;
  std::shared_ptr<const HappyChefConfig> _config;
  bool _init = false;
  int _startLevelProgress = 0;
};
