#pragma once

#include <memory>
#include <string>
#include <vector>

#include "analytics/events/account_reports.h"
#include "base/singleton.h"
#include "base/task.h"
#include "engine/injection/service.h"

class Container;
struct UserData;
namespace GameData {
struct LobbyEventData;
}

/// Published once the start-up steps of a lobby have run, so that events may start their own dialogues.
struct GameInitializedDialogue {};
/// Published at the end of the one full popup pass of a run of the game.
struct GameInitialized {};

/// Decides which popups open by themselves in the lobby. Every lobby runs the start-up steps; the full pass of
/// popups runs once a process, at the first lobby after the start.
class FirstViewController final : public Service, public IInitializable {
 public:
  explicit FirstViewController(Container& container);
  /// The controller made last; none outside the lobby.
  static Ref<FirstViewController> Instance();

  void Initialize() override { _startUp = StartInitializeAsync(); }
  /// At once: a tutorial step must not run under one of these.
  void HideAllForcePopup() const;
  const std::vector<std::string>& ForcePopups() const { return _forcePopups; }

  static bool ShowChest();
  /// Opens "NewProfile" for the pictures won since it last showed, once the lobby is idle: on the map, no task
  /// played, no dialogue, lesson or popup.
  static Task<> TryShowNewProfilePopup();
  bool ShowLobbyEventEndPopups();
  /// The lemonade stand's welcome, once a run, at the first start-up while it is on.
  bool ShowLocalEventStart();
  static bool ShowFourteenDayEnd();

  /// Set by the login report, for the first login of a UTC day, and cleared by a finished pass.
  static bool& IsFirstDailyLogin() { return AnalyticsController::IsFirstDailyLogin(); }
  /// Set while a completed region's rewards are on show.
  static bool& PlayUEOnRegion() { return Global<Login>().playsUEOnRegion; }
  /// True until the full pass starts, once a process.
  static bool& IsFirstForcePopup() { return Global<Login>().isFirstForcePopup; }
  /// How many times this lobby's region popup has been pushed.
  int RegionOfferSteps() const { return _regionOfferSteps; }

 private:
  struct Login {
    bool playsUEOnRegion = false;
    bool isFirstForcePopup = true;
  };

  Task<> StartInitializeAsync();
  /// Holds the pass back until the quests are ready and no dialogue runs; `running` marks the pass as under way.
  Task<> AwaitFirst(std::shared_ptr<void> running);
  Task<> ShowFirst();
  /// The region offer step, run by every push of the region popup; it opens no view.
  void OnRegionPopup() { ++_regionOfferSteps; }

  // The checks of the pass, in its order. Each answers whether it opened something.
  bool ShowLobbyEventNoticePopups();
  void ShowLobbyEventNotice(const std::string& eventKey);
  bool IsLobbyEventNoticeDue(const std::string& eventKey) const;
  bool ShowHalloweenEnd();
  /// A run's start: its dialogue, once, when it first takes points for the player.
  Task<> StartObserveLobbyEventDialogue();
  /// At the lobby's start the dialogue waits a moment, so that the lobby has settled when it speaks.
  Task<bool> CheckStartDialogue(bool fromInit);
  void CheckAndShowSpecific(const GameData::LobbyEventData& row);
  void SetSpecific(const GameData::LobbyEventData& row);
  void ShowGate();
  Task<> PresentGate();
  bool NeedToStartDialogue() const;
  bool ShowPeriodicalEventPopups();
  void ShowPeriodicalNotice();
  void ShowPeriodicalEnd();
  static bool ShowCharity();
  static bool ShowWinStreakChallenge();
  static bool ShowExtraMap();
  static bool ShowHappyChef();
  bool ShowVipPopup() const;
  static bool ShowAdvancedOffer();
  static bool ShowLimitPack();
  static bool ShowRookiePack();
  static bool ShowSubjectPack();
  static bool ShowBlackFriday();
  /// Checks the day's gifts in; true when their window is due.
  static bool DailyGiftsWaiting();
  static bool ShowSevenDay();
  static bool ShowFourteenDay();
  static bool ShowBattlePass();

  std::shared_ptr<UserData> _userData;
  std::vector<std::string> _forcePopups;
  Task<> _startUp;
  Task<> _pass;
  /// The popups that wait for the map to be free.
  std::vector<Task<>> _deferred;
  Task<> _dialogueWatch;
  Task<> _gateShow;
  int _regionOfferSteps = 0;
};
