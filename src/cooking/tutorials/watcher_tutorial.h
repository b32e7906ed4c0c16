#pragma once

#include <deque>
#include <memory>
#include <string>

#include "base/object.h"
#include "base/task.h"
#include "engine/tween/tween.h"

class Container_Kitchen_Tutorials;
class Map_Centering;
class RoadBranch;
class Transform;
class SubLevelId;
struct Kitchen_LoseLevel;
struct Level_Lose;
struct Level_Win;
struct Kitchen_MachinePlace;
struct Kitchen_NewDishToOrder;
struct Kitchen_NewFoodToOrder;
struct Kitchen_Open;
struct Kitchen_Overcook;
struct Tutorial_Finish;
struct Kitchen_VisitorAppear;
struct LivesTabOpen;
struct Map_BoosterNPC_Clickable;
struct Map_EndLevel;
struct Map_EnoughToBuyRoadBranch;
struct Map_LoseLive;
struct Map_Open;
struct PlayWindow_Open;
struct Reward_Collected;
struct UIScroll_Loaded;
struct UnboxingEffect_Finish;
struct Upgrade_Open;
struct ExtraMap_HaveVariantRenovated;
struct ExtraMap_LevelLose;
struct ExtraMap_MapFirstOpen;
struct Window_Event_End_Hide;
struct Window_Hide;
struct Window_Show;
class Visitor;

/// Watches the game for the moments at which tutorials begin, and keeps the little kitchen state that the kitchen
/// lessons share: their table, the timers of their next customers and the cakes reminder.
class Watcher_Tutorial final : public Object {
 public:
  Watcher_Tutorial();
  ~Watcher_Tutorial() override;

  void Init();
  void Deinit();

  /// Kitchen lessons may begin on any custom level.
  static bool EnableForAllCustomLevels() { return true; }
  /// Queues the spawn timer of a coming customer.
  void SheduleVisitorTimer(float wantedTime) { _visitorTimers.push_back(wantedTime); }
  static void SetVisitorTimer(float wantedTime);
  /// True when the combo lesson began, its foods laid out first.
  bool TryStartComboTutorial(const std::string& concreteTutorialName, int foodsSpawn);
  /// The lesson on a side road's block, with the map turned to `target`.
  void TryShowBlockedRoadBranchTutorial(const RoadBranch& branch, const Ref<Transform>& target);

 private:
  void OnKitchenOpen(const Kitchen_Open& e);
  void OnMachinePlace(const Kitchen_MachinePlace& e);
  void OnOvercook(const Kitchen_Overcook& e);
  bool IsBurnLessonAllowed() const;
  static std::string BurnLessonName();
  void OnTutorialFinish(const Tutorial_Finish& e);
  Task<> BeginOwedBurnLesson();
  void OnNewFoodToOrder(const Kitchen_NewFoodToOrder& e);
  void OnNewDishToOrder(const Kitchen_NewDishToOrder& e);
  void OnLoseLevel(const Kitchen_LoseLevel& e);
  void OnLevelLose(const Level_Lose& e);
  void OnLevelWin(const Level_Win& e);
  void EndCutOffLesson();
  void OnVisitorAppear(const Kitchen_VisitorAppear& e);
  void OnMapOpen(const Map_Open& e);
  void OnBoosterNPCClickable(const Map_BoosterNPC_Clickable& e);
  void OnMapLoseLive(const Map_LoseLive& e);
  void OnMapEndLevel(const Map_EndLevel& e);
  void OnPlayWindowOpen(const PlayWindow_Open& e);
  /// Once, for the window that asked for it.
  void OnLoginAttention(const PlayWindow_Open& e);
  void OnRewardCollected(const Reward_Collected& e);
  void OnUnboxingEffectFinish(const UnboxingEffect_Finish& e);
  void OnLivesTabOpen(const LivesTabOpen& e);
  void OnUpgradeOpen(const Upgrade_Open& e);
  void OnWindowShow(const Window_Show& e);
  void OnWindowHide(const Window_Hide& e);
  void OnEnoughToBuyRoadBranch(const Map_EnoughToBuyRoadBranch& e);
  void OnExtraMapFirstOpen(const ExtraMap_MapFirstOpen& e);
  void OnExtraMapLevelLose(const ExtraMap_LevelLose& e);
  void OnEventEndHide(const Window_Event_End_Hide& e);
  void OnVariantRenovated(const ExtraMap_HaveVariantRenovated& e);

  // The map's checks, in the order the map's opening runs them.
  void WorldMapButtonCheck();
  void MapCheck();
  void MapMessagesCheck();
  void TaskCheck();
  void AdventCalendarCheck();
  void ClansCheck();
  /// Once, for a clans check that waited for the map's bar.
  void WaitForIconBar();
  void CenterOnBillboard();
  void CenterTwice(Map_Centering& centering, float x);
  void OnIconBarLoaded(const UIScroll_Loaded& e);
  void FirstStarCheck();
  void WinWindowCheck();

  void KitchenTutorialCheck(const SubLevelId& subLevel);
  void TargetCheck();
  void LimitCheck();
  void ArmedTutorialCheck();
  void PauseBoostersCheck();
  void ComboCheck();
  void OrderCheck(const std::string& orderName, const Ref<Visitor>& visitor);

  std::unique_ptr<Container_Kitchen_Tutorials> _kitchenTutorials;
  bool _needCakesReminder = false;
  /// A food burnt while another lesson ran; the burn lesson follows it.
  bool _burnLessonOwed = false;
  /// From an event map's first opening to the next window that closes, which is when its lesson can be seen.
  bool _extraMapFirstOpen = false;
  std::deque<float> _visitorTimers;
  TweenSequence _centerSeq;
};
