#pragma once

#include <memory>
#include <string>
#include <vector>

#include "cooking/kitchen/ui/window_help_info.h"
#include "cooking/map/level_locks.h"
#include "cooking/state/core/starter_common.h"
#include "cooking/tutorials/processor_map_tutorial.h"
#include "cooking/ui/windows/manager_window.h"
#include "ids/level_id.h"

class Billboard;
class Bigboard_Booster;
class Button_Map_End;
class Cafe;
class Data_Cooking_Group;
class Factory;
enum class ClansTournamentNotAvailableType : int;
class GrindLevel;
class IMapHandler;
class Level;
class PlayWindow;
class Setup_Sprite;
class Window_Collect;
struct Download_SaveUploaded;
struct Map_WinLevel;
struct Window_Hide;
struct Purchase_Success;

/// The lobby's door to the cooking mode: runs what waits for the map, and opens the cooking windows.
class MapStarter final : public Starter<MapStarter> {
 public:
  SceneTypes GetSceneType() const override { return SceneTypes::Map; }
  void Describe(Fields& f) override;

  static bool HasWindowsInProgress() { return Manager_Window::Instance().HasWindows(); }
  static bool IsCollectionProcess();
  /// A food truck level has just ended, so the lobby's level list comes back on the truck.
  static bool IsTruckListDue();
  static bool IsAnyMapActive();
  /// A character on the map has a gift to hand over.
  static bool IsAnyOpenableNPC();
  static NetBundleTags GetCurrentBundleTag();
  void TrySetupMusic();

  // Back into play after a level
  const LevelId& ContinueLevel() const { return _continueLevel; }
  void RegisterContinueLevel(const LevelId& level) { _continueLevel = level; }
  void TryContinueLevel();
  /// Waits for a running tutorial to end.
  void TryReplayLevel(const LevelId& level, std::vector<BoosterName> boosters = {});
  void TryReplayGrindLevel(const LevelId& level, const std::vector<BoosterName>& boosters);
  void CenterCameraAndTryPlayLevel(const LevelId& level);
  void OpenPlayWindow(const LevelId& level) override { OpenPlayWindow(level, {}); }
  /// Only while nothing else is open; a replay hands over the boosters of the last attempt.
  void OpenPlayWindow(const LevelId& level, const std::vector<BoosterName>& boosters);
  /// Behind the windows that are open, if nothing else waits.
  void EnqueuePlayWindow(const LevelId& level);

  // Leaving. Any window but the collect window cancels these.
  static void WaitForWindow_Collect(Action<> action);
  void GoToUpgrade(const RegionId& region);
  void GoToWorldMap();
  void GoToStart(bool reset = false);
  void TryGoToCustomMap(LevelType levelType);

  // Ways to open a window
  /// Behind the collect window, and otherwise at once.
  template <class T>
  static void OpenAfterCollect(std::type_identity_t<Action<T&>> init = {}) {
    Manager_Window& windows = Manager_Window::Instance();
    IsCollectionProcess() ? windows.ShowOrEnqueueSingleWindow<T>(init) : windows.ShowWindow<T>(init);
  }
  /// The same, but dropped while any other window is open.
  template <class T>
  static void SafeOpenWindow(std::type_identity_t<Action<T&>> init = {}) {
    if (IsCollectionProcess() || !HasWindowsInProgress()) OpenAfterCollect<T>(init);
  }
  /// The same, but a window that is not on the device is only fetched.
  template <class T>
  void SafeOpenOptionalWindow(std::type_identity_t<Action<T&>> init = {}) {
    if (IsReadyOrFetch(WindowClass::Of<T>())) SafeOpenWindow<T>(init);
  }

  using Starter::OpenWindow_Notice;
  void OpenWindow_Notice(NoticeMessageTypes type) override;
  void OpenWindow_Lives();
  void ShowWindow_Booster_Hint(BoosterName booster);
  void OpenWindow_Question(const LevelId& level);
  void ShowNotification_Ad(const std::string& message);
  void ShowWindow_Collect(Action<Window_Collect&> init);

  /// At once from a window, else after the collect flow and only while no other window is open.
  void OpenShopWindow(ShopTabs tab, bool inWindow, const std::string& from) override;
  /// Behind the collect flow and away from other windows.
  void OpenWindow_SettingsTab(int tab = 0) override;
  void OpenWindow_Languages();
  void OpenWindow_Credits();
  /// The player's whole packs, as the dress-up lists them.
  void OpenWindow_Content_Packs();
  /// The picker of the player's avatar and frame, which the lobby shows in its profile popup.
  void OpenWindow_Tournament_Avatar();
  /// The kitchens' reminder switches.
  void OpenWindow_Notifications();
  void OpenHelpWindow();
  void OpenWindow_Help_Info(HelpType type);

  void TryOpenWindow_Factory_Question();
  /// `safe` keeps it behind the collect flow and away from other windows.
  void OpenWindow_Factory_Upgrade(bool safe);
  void OpenWindow_Factory_Almost_Full(Action<> collect);
  void OpenWindow_Reset_Cake_Timer();
  void ShowCakesLostEffect(int lost, const Ref<Transform>& start);
  void ShowCakesEffect_Spawn(int amount, const Ref<Transform>& start);

  void ShowWindow_Level_Lock(const LevelId& level, int subLevel);
  void ShowWindow_Stars(int grade, int billboardIndex);
  void OpenWindow_Billboard(const LevelId& level);
  /// For a restaurant that is still closed.
  void OpenRestaurantWindow(const RegionId& region);
  /// False when the region's reward was given already, or the window is not on the device.
  bool TryOpenCongratsWindow(const RegionId& region);
  void ShowWindow_Level_Timer(const RegionId& region);
  void OpenWindow_Map_End();

  /// On a town's map, the windows that the cooking events' states call for, queued in the lobby queue's order.
  void ShowDueCookEventWindows();
  /// Then the chef's pass's, only while no other window is shown or waiting.
  void ShowDuePassWindows();
  /// The happy chef's streak and bonuses, while it runs.
  void OpenWindow_Happy_Chef();
  /// The serve streak's level when the streak runs and the level is in this town; else the empty level.
  static LevelId TryForceMarathonLevel();
  /// To the serve streak's level: the map centres on it, and opens its play window once the road has reached it.
  /// False when there is no such level here.
  bool TryContinueMarathonLevel();
  /// The charity drive's windows, only while it runs and nothing else is open.
  void OpenWindow_Charity_Event_Start();
  void OpenWindow_Charity_Event();
  /// An event map's start page; `content` is the renovation town's own page from its start-window bundle.
  void OpenWindow_Event_Start(LevelType levelType, const Ref<SceneObject>& content = {});
  // The battle pass, the chests and the chef card; beside their windows, in cooking/ui/live_ops/.
  void OpenWindow_Chests();
  void OpenWindow_Battle_Pass();
  /// A new pass met on a map, from its button; the lobby announces it with a popup of its own.
  void OpenWindow_Battle_Pass_Start();
  void OpenWindow_Battle_Pass_Help();
  void OpenWindow_Chef_Card();
  void OpenWindow_Chef_Card_Intro();
  void OpenChallengeCard();
  /// The lobby keeps a starter of its own, over a map that it only simulates.
  bool IsInLobby() const { return _isInLobby; }
  /// The road's nodes have come, which they do in their own time.
  bool IsLevelsInitialized() const { return _isLevelsInitialized; }
  /// A won reward is still to fly, or the windows that follow it are still to open: popups wait.
  bool IsHoldingPopups() const;
  /// The gifts waiting in their controllers; nothing when none waits.
  void OpenWindow_Holiday_Reward();
  void OpenWindow_Welcome_Back_Reward();
  /// The purchase paid with the store's points, or by an offer of the offer wall; closing the window delivers it.
  void ShowWindow_Play_Points_Reward();
  void ShowOfferwallRewardWindow();

  /// One reached level of an achievement.
  void ShowNotification_Achievement(const std::string& name);
  bool IsAchievementNoticeShown() const;
  /// The list of achievements, at `name` or at the first reward that waits.
  void ShowWindow_Achievements(const std::string& name);

  // The tournament: whichever window fits the moment, and each of them.
  void OpenRelevantTournamentWindow();
  /// The rating, or the notice that it cannot be refreshed.
  void ShowTournamentRatingOrNotice(const std::string& tournament);
  void OpenWindow_Tournament_Rating(const std::string& tournament);
  /// The rating of the tournament that runs now; nothing while none runs.
  void TryOpenCurrentWindow_Tournament_Rating();
  void OpenWindow_Tournament_Reward(const std::string& tournament);
  /// With the leagues' rules over it, for a player who has never read them.
  void OpenWindow_Tournament_Start(bool withLeagueHelp = false);
  void OpenWindow_Tournament_Login();
  void OpenTournamentDisconnectWindow();
  /// The level is played after it, unless the player goes to the town that counts; none for the empty level.
  void OpenTournamentNoProgressCityWindow(const LevelId& level);
  void OpenWindow_Tournament_City_Hard_League();
  void OpenWindow_Tournament_Raise_Hard_League(const LevelId& level);
  void OpenTournamentLeagueMoveWindow(int league, int direction, int maxLeague);

  // The clans: the start for a player without one, else the chat; and each of their windows.
  static void OpenRelevantClansWindow();
  static void OpenWindow_Clans_Start();
  static void OpenWindow_Clans_Create();
  static void OpenWindow_Clans_Join(WindowType previous);
  static void OpenWindow_Clans_Info(const std::shared_ptr<Data_Cooking_Group>& clan, WindowType previous);
  /// Reads the clan again first.
  static void OpenWindow_Clans_Members(const std::shared_ptr<Data_Cooking_Group>& clan);
  static void OpenWindow_Clans_Chat(bool justJoined);
  static void OpenWindow_Clans_Rating(WindowType previous);

  // The clan tournaments.
  /// The notice while the server counts the final scores.
  static void OpenClansWindow_Tournament_Start();
  /// The login window until it has been seen; the notice while the server counts the final scores.
  static void OpenClansWindow_Tournament_Rating();
  /// Reads the player's clan again first; nothing without one.
  static void OpenClansWindow_Tournament_Reward();
  static void OpenClansTournamentNotAvailableWindow(ClansTournamentNotAvailableType type);
  static void OpenWindow_Clans_Tournament_Login();

  /// The messages window, on the friend messages of that type; behind the collect flow and away from other windows.
  void ShowOnMapWindow_Messages(MessageType type);

  // Where rewards fly. A missing one is logged.
  static Ref<Transform> GoldTarget();
  static Ref<Transform> SpoonTarget();
  static Ref<Transform> LivesTarget();
  static Ref<Transform> ShopTarget();
  static Ref<Transform> CakesTarget();
  Ref<Transform> MapStage() const;
  /// The lobby has no lockers: all of its levels count as behind an open road.
  bool IsLevelBillboardOpened(const LevelId& level) const;
  const Controller_Levels_Lock& LevelsLock() const { return _levelsLock; }
  /// Marks the open levels whose next tier is a hard one.
  void SetupDifficultLevels();

  // The objects of a city map scene. The lobby has none of them.
  static Ref<Level> FindLevelById(const LevelId& level);
  static Ref<GrindLevel> FindGrindLevelById(const LevelId& level);
  static Ref<Cafe> FindCafeForRegion(const RegionId& region);
  static Ref<Cafe> FindCafeForLevel(const LevelId& level);
  /// The one that the level's region leads to.
  static Ref<Cafe> FindNextCafeForLevel(const LevelId& level);
  static Ref<Billboard> FindBillboardByIndex(int index);
  static Ref<Billboard> FindBillboardForLevel(const LevelId& level);
  /// The first at or after the level.
  static Ref<Billboard> FindNextBillboardForLevel(const LevelId& level);
  static Ref<Billboard> FindFirstBillboard();
  static Ref<Factory> FindFirstFactory();
  static Ref<Button_Map_End> FindButton_Map_End();
  static Ref<Bigboard_Booster> FindBigboard_Booster(BoosterName booster);

  // Cheats
  static void ForceUpgrade(const RegionId& region, const std::string& name);
  static void UpgradeAll(const RegionId& region);
  /// Only in a build with the debug tools.
  static void ForceUpgradeAll(const RegionId& region);
  static bool CanUpgradeAny(const RegionId& region);
  static bool IsUpgradeAny(const RegionId& region);
  static void EnableBoostersEarlyAccess();
  static void RestoreAllLives();
  static void AddImmortality();
  static void LoseAllBoosters();
  static void LoseAllCupcakes();
  /// Runs with the open level-start window; nothing while none is open.
  static void TryPlayWindowCheat(const Action<PlayWindow&>& action);
  /// Every upgrade of the window level's region that unlocks by that level, then closes the window.
  static void UpgradeAllForLevel(PlayWindow& window);
  /// That tier of the window's level, with the window's boosters.
  static void StartSubLevel(PlayWindow& window, int subLevelIndex);
  /// Wins the first level of every branch on the map, and starts the map again.
  static void OpenAllBranches();

  Ref<Transform> MapParent, UICanvas, NoticeUICanvas;
  Ref<::Setup_Sprite> Setup_Sprite;
  /// Flies from a level whose key was just won to the billboard it counts for.
  Ref<SceneObject> RecommendationEffect;

  /// The flight of a key won, and the restaurant that it builds up.
  void ShowRecommendationEffect(const LevelId& level);

 private:
  void OnWake() override;
  void OnEnable() override;
  void OnStart() override;
  void PostStart() override;
  void PostStart2() override;
  void OnUpdate() override;
  void OnApplicationFocus(bool focused) override;
  void OnDestroy() override;

  void CheckSetup_Sprite();
  /// The lobby's region popup, which lists the city's levels and starts them.
  void OpenLevelEntry(const LevelId& level);
  void OnBack();
  void TrackActivity();
  void ReplayWaitingLevel();
  bool IsReadyOrFetch(WindowClass window);
  void OnPurchaseSuccess(const Purchase_Success& e);
  void OnInGameSaleReadyToShow();
  void OnSaveUploaded(const Download_SaveUploaded& e);
  void TryShowWinAnim(const Map_WinLevel& e);
  void OnWindowHide(const Window_Hide& e);
  void ShowDueWindowsAfterCollect();

  /// The lobby has no map scene to load or to leave.
  bool _isInLobby = false;
  Controller_Levels_Lock _levelsLock;
  Processor_Map_Tutorial _mapTutorial;
  bool _forceSetup_SpriteReload = false;
  IMapHandler* _activeHandler = nullptr;
  LevelId _continueLevel;
  Action<> _replayHandler;
  bool _replayLevel = false;
  bool _activityTracked = false;
  bool _isLevelsInitialized = false;
  /// The events' due windows wait for the reward that a won level brought to the map.
  bool _dueWindowsWaiting = false;
  float _activityTimer = 0;
};
