#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/geometry.h"
#include "base/signal.h"
#include "base/task.h"
#include "cooking/balance/balanced_kitchen.h"
#include "cooking/balance/generator/generator_level_info.h"
#include "cooking/balance/helper_auto_balance_level.h"
#include "cooking/state/config/level_target.h"
#include "cooking/state/core/starter_common.h"
#include "cooking/state/model/level_stats.h"
#include "framework/time/time_delta.h"
#include "ids/lose_type.h"
#include "ids/price_info.h"

class Dish;
class Effects_Kitchen_Visual;
class Food;
class FoodPlace;
class Handler_Audio;
class Machine_Food;
class NameplateHolder;
class Place_Visitor;
class Processor_Happy_Chef_Level;
class Processor_Perfect_Serve_Limit;
class Processor_Waiter_Boost;
class Setup_Sprite;
class UI_Kitchen_Common;
class Visitor;
struct OrderInfo;
struct RewardInfo;
struct Window_Hide;
struct Immortality_StatusChange;
struct TutorialStart;

/// Runs one kitchen sub-level: spawns the customers, keeps the score, and decides when it is won or lost. Every
/// kitchen object reaches it through `Instance()`; the stage display and the windows only read it.
class Starter_Kitchen final : public Starter<Starter_Kitchen>, public IBalancedKitchen {
 public:
  /// Seconds between the end of play and the window that follows.
  static constexpr float EndDelay = 2.5f;

  /// The counters of the sub-level, or of a grind step. A fresh one is all zero.
  struct State {
    int CurOrderIndex = 0;
    float LevelTimer = 0;
    float VisitorTimer = 0;
    float FreezeTimer = 0;
    int LikesCount = 0;
    int TipCount = 0;
    int BoostMoneyCount = 0;
    int ComboMoneyCount = 0;
    int SellDishCount = 0;
    int DoneVisitorCount = 0;
    int SpawnVisitorCount = 0;
    /// Raised by the boosters offered after a loss; 0 stands for the count of orders.
    int MaxVisitorCount = 0;
    int OvercookCount = 0;
    int UseTrashCount = 0;
    int UseCakeCount = 0;
    int UseBoosterCount = 0;
    int AwayVisitorCount = 0;
    int TapNotInOrderCount = 0;
    int BonusTimeCount = 0;
    int BonusTimeUsed = 0;
    int BonusVisitorCount = 0;
    int UsedBonusVisitors = 0;
    int DoneBonusVisitors = 0;
    int AwayBonusVisitors = 0;
    int TotalBonusSpawned = 0;
    /// The player has sold, trashed or given a cake.
    bool FirstAction = false;
    /// Outlives the grind steps.
    std::shared_ptr<LevelStats> Stats = std::make_shared<LevelStats>();

    int MoneyCount() const { return _money; }
    /// Also counts in the statistics.
    void AddMoney(int gold);
    /// For the testers' cheats: what the statistics hold stays.
    void SetMoney(int gold) { _money = gold; }

   private:
    int _money = 0;
  };

  /// The first target: what the stage display and the lose window show.
  struct TargetState {
    int Goal = 0;
    int Value = 0;
    LevelTarget::Types Type = LevelTarget::Types::Tips;

    bool Completed() const { return Value >= Goal; }
    float Progress() const;
  };

  Starter_Kitchen();
  ~Starter_Kitchen() override;

  void Describe(Fields& f) override;
  SceneTypes GetSceneType() const override { return SceneTypes::Kitchen; }
  /// Sets `Music` to the tune of the scene's name, as every kitchen scene names it; the play itself reads the scene.
  void TrySetupMusic();

  // IBalancedKitchen
  std::vector<KitchenMachine> DescribeMachines() const override;
  const Generator_Level_Info& LevelInfoGenerator() const override { return _generator; }
  Generator_Level_Info& LevelInfoGenerator() { return _generator; }
  /// The difficulty of the sub-level being played, for the testers' panel.
  Helper_Auto_Balance_Level& AutoBalanceHelper() { return _autoBalanceHelper; }

  // Starting
  /// Play begins once the kitchen's opening effects are over.
  void OnLevelStart();
  void SetupCommonUI(UI_Kitchen_Common& commonUI);
  /// Play has begun: the opening is over.
  bool LevelStarted = false;
  bool IsLevelBlocked() const;

  // What the stage display, the windows and the customers read
  const State& CurrentState() const { return _state; }
  /// For the testers' menu, which counts its combo money in the record itself.
  State& CurrentState() { return _state; }
  bool IsLevelFinished() const { return _levelFinished; }
  const LevelId& CurLevelId() const;
  int TipCount() const { return _state.TipCount; }
  int MoneyCount() const { return _state.MoneyCount(); }
  int SellDishCount() const { return _state.SellDishCount; }
  int DoneVisitorCount() const { return _state.DoneVisitorCount; }
  int LikesCount() const { return _state.LikesCount; }
  int ComboMoneyCount() const { return _state.ComboMoneyCount; }
  bool FirstAction() const { return _state.FirstAction; }
  const std::shared_ptr<LevelStats>& CurStats() const { return _state.Stats; }
  bool IsFreezed() const { return _state.FreezeTimer > 0; }
  float FreezeTimer() const { return _state.FreezeTimer; }
  /// Played against the clock rather than a count of customers.
  bool IsCurSubLevelWithTimer() const;
  /// Whole seconds, never below 0.
  int RemainingTime() const;
  float MaxLevelTimer() const;
  float LevelTimer() const { return _state.LevelTimer; }
  int MaxLevelVisitors() const;
  int CountRemainingVisitors() const;
  /// At most 1.
  int CountBonusVisitors() const;
  int CurLevelVisitors() const { return _state.SpawnVisitorCount; }
  int CurLevelDoneVisitors() const { return _state.DoneVisitorCount; }
  int CurLevelAwayVisitors() const { return _state.AwayVisitorCount; }
  int CurAwayVisitorCount() const { return _state.AwayVisitorCount; }
  int CurVisitors() const { return _state.DoneVisitorCount; }
  int CurUsedBonusVisitors() const { return _state.UsedBonusVisitors; }
  int CurDoneBonusVisitors() const { return _state.DoneBonusVisitors; }
  int CurAwayBonusVisitors() const { return _state.AwayBonusVisitors; }
  bool LevelTimerPause = false;

  // Targets and limits
  bool CheckTargets() const;
  bool CheckTarget(const LevelTarget* target) const;
  int GetTargetCount(const LevelTarget& target) const;
  /// The counter that a target of this kind compares; 0 for `Contest`.
  int GetTargetValue(LevelTarget::Types type) const;
  TargetState GetTargetState() const;
  /// True when a limit is broken; remembers which.
  bool CheckLimits();
  bool CheckLimit(const LevelLimit& limit) const;
  bool LimitFailed() { return CheckLimits(); }
  /// The limit that was broken, if any.
  std::optional<LevelLimit> CheckedLimit() const { return _checkedLimit; }
  LoseType GetLoseType() const { return _checkedLimit ? LoseType::Limits : LoseType::Targets; }
  /// Targets met in the last moments: a broken limit no longer loses.
  bool CheckLastMoment() const;
  bool IsLossOnTimer() const;
  /// Where the broken limit was broken, for its effect.
  const std::vector<Vector3>& LimitEventPositions() const { return _limitEventPosition; }
  const std::vector<float>& LimitEventScales() const { return _limitEventScaleCoeff; }

  // The end
  void WinLevel();
  void LoseLevel();
  /// The loss is final: no booster was taken.
  void FinishLevel();
  /// `isConfirmed` leaves at once; otherwise a warning comes first when leaving costs something.
  void LeaveLevel(bool isConfirmed);
  void LeaveLevelImmediate();
  void LoseExtraLevelByBoosterDecline(bool confirm);
  /// The boosters offered after a loss come back.
  void RestartWindow_Lose_Use_Booster();
  void RestartLevel();
  /// The reward fields from the counters of the running sub-level, then `ModifyRewards`.
  void CalculateRewards(bool win);
  /// An event's level pays no gold; a lost city level pays its rewards times the game's and its city's coefficients.
  void ModifyRewards(const LevelId& levelId, bool win);
  // The gold that the level pays, and the shares of combos, boosters and tips in it.
  int RewardMoney = 0;
  int RewardBoostMoney = 0;
  int RewardComboMoney = 0;
  int RewardTipsMoney = 0;
  int GrindReward = 0;
  float GrindTimer = 0;
  /// The best score of the level when play began.
  int ScoreOnStart = 0;
  /// The level's length as the level controller records it.
  TimeDelta CurLevelTimer;
  /// The statistics of the running attempt; the same record as `CurStats()`.
  std::shared_ptr<LevelStats> CurLevelStats;

  // Scoring
  /// The level's price of the item; counts the sale.
  PriceInfo SellFood(Food& food, Vector3 pos, Vector3 orderBubblePos);
  PriceInfo SellDish(Dish& dish, Vector3 pos, Vector3 orderBubblePos);
  void ApplyLike(Vector3 pos);
  void GrabTip(const PriceInfo& tip, Vector3 pos);
  void ComboReward(int stage, const PriceInfo& reward);
  /// The level's money and the statistics' total; nothing in combo mode, where only combos pay.
  void AddMoney(int gold);
  /// The part of the money that boosters added; nothing in combo mode either.
  void AddBoostMoney(int gold);
  PriceInfo GetTipPrice(float tipCoef, const PriceInfo& expenses) const;
  PriceInfo GetFoodPrice(const Food& food) const;
  PriceInfo GetDishPrice(const Dish& dish) const;
  PriceInfo GetLikePrice(bool applyBooster) const;
  /// What a dish is worth while dishes are the fixed-price target; nothing otherwise.
  PriceInfo GetFixedDishPrice() const;
  void UseCake();
  void OnDoneVisitor(Visitor& visitor);
  void AwayVisitor(Visitor& visitor);
  void AwayVisitorForLimit(Visitor& visitor);
  void TrashFood(const Ref<Food>& food, Vector3 point);
  void TrashDish(const Ref<Dish>& dish, Vector3 point);
  void OnOvercookFood(const Ref<Food>& food, Vector3 position);
  /// A tap that nobody took, for the perfect-serving limit.
  void OnMissTap(const Ref<Food>& food);
  void OnMissTap(const Ref<Dish>& dish);
  bool IsMissTapOnPlace(const Ref<FoodPlace>& place) const;
  void ApplyMissTapPerfectServe(Vector3 position);
  void ForceGrabTips();
  void TryShowEffect_Target(LevelTarget::Types type, Vector3 pos);
  /// Where the counts of the first target fly to.
  Vector3 TargetCounterPosition() const;
  Effects_Kitchen_Visual* Visual() const { return _visual.get(); }

  // Boosters in the level
  bool CanUseBooster(BoosterName booster) const;
  bool TryUseBooster(BoosterName booster);
  bool CanApplyBooster(BoosterName booster) const;
  bool TryApplyBooster(BoosterName booster, bool transient = false);
  void RemoveTransientBooster(BoosterName booster);
  /// A booster taken in the offer after a loss; play goes on.
  void UseBoosterOnLose(BoosterName booster);
  /// What the offer after a loss holds: a second chance after a broken limit, else more time or customers.
  std::vector<BoosterName> CollectLoseBoosters() const;
  /// A friend comes to help; on a timed level the visit also brings its seconds.
  void ApplySocialBooster();
  /// Time is up while a friend called after a loss has still to come: everyone leaves and the friend's extra
  /// seconds are given, once for each friend. True when the level goes on.
  bool TryUseSocialBoosterWithTimer();
  /// The broken limit is forgiven.
  void ResetLimit();
  /// At a loss, a booster that would have helped and that the player has never used teaches itself: true when its
  /// window opens.
  bool TryOpenWindow_Booster_Tutor(float delay = 0);
  /// The booster of that window is used or applied; on success play goes on, the loss undone. False otherwise.
  bool UseBoosterInTutorWindow(BoosterName booster);
  /// The fixed prices are worked out again, after a booster changed them.
  void InvalidatePriceCache();
  bool IsComboMode() const;
  /// Dishes or likes are worth a fixed amount, and tips nothing.
  bool IsFixedCostModeActive() const;
  const LevelTarget* CurrentTarget() const;

  // Customers
  /// Highest `Index` first.
  const std::vector<Ref<Place_Visitor>>& Place_Visitors();
  float GetCurLevelWait();
  float GetCurLevelSpawn();
  float GetVisitorSpawn(int index);
  /// The interval before the next customer of the wave.
  float GetCurLevelWaveSpawn() { return GetVisitorSpawn(_state.SpawnVisitorCount); }
  float GetVisitorTimer() const { return _state.VisitorTimer; }
  void ForceVisitorTimer(float seconds = 0) { _state.VisitorTimer = seconds; }
  int CurOrderIndex() const { return _state.CurOrderIndex; }
  void SetCurOrderIndex(int index) { _state.CurOrderIndex = index; }
  /// The orders of the sub-level, in the order in which the customers come.
  const std::vector<OrderInfo>& CurOrders() const;
  bool IsEmptyOrdersPool();
  /// An order for a bonus customer, once the sub-level's own are used up; none when no bonus customer is due.
  std::optional<OrderInfo> TryGetBonusOrder();
  /// Every customer of the sub-level has come.
  bool IsClosed() const;
  void TrySpawnVisitor(bool bonus);
  /// One step of the spawner, as each frame takes; a lesson runs it to bring its customer at once.
  void UpdateVisitorSpawner();
  void FreeAllVisitors();
  void WakeUpVisitors();
  void SleepVisitors();
  void AddSpawnVisitorCountByHappyChef();
  /// The most foods that a dish of this name is ordered with; the waiter serves no dish with fewer.
  int GetDishMaxIngrCount(const std::string& dishName) const;

  /// A tutorial has run in this kitchen.
  static bool& HaveExistedTutorial();
  /// The happy-chef bonuses of this level have been given.
  static bool& IsStartedHappyChefCompute();

  // Machines
  static void RegisterMachine(Machine_Food& machine);
  static void ClearAllMachines();
  static const std::vector<Ref<Machine_Food>>& GetAllMachines();
  /// The variants of the scene's machines, hidden ones too, at the upgrade level that the levels up to this one
  /// recommend; machines of a kit that is still locked are left out.
  std::vector<Ref<Machine_Food>> GetMachinesRecommendedForLevel(const LevelId& levelId) const;

  // The testers' cheats
  /// Wins at once; a grind level is brought to one second before its end instead.
  void DebugWinLevel();
  /// One more breach of the sub-level's first limit, which loses the level in the next frame.
  void DebugLoseLimits();
  /// A first target of money, dishes, likes or combos that was reached falls back to half its goal, and the level
  /// runs out at once: its clock, or its customers.
  void DebugLoseTargets();
  /// Hands something ready to the customer who most needs it. False when nobody could take anything.
  bool DebugApplyOrderToNeedy();
  /// Serves as `DebugApplyOrderToNeedy` does in every frame.
  bool DebugAutoApplyOrders() const { return _debugAutoApplyOrders; }
  /// Switched on only behind the debug gate.
  void SetDebugAutoApplyOrders(bool on);
  /// Money that a combo pays, counted in the level's money and the statistics' total; the combo itself is the
  /// caller's to count.
  void AddComboMoney(int count);

  // Windows
  void OpenWindow_Pause(bool manually);
  /// For the automatic player, behind the debug gate: the waiting customers, longest waiting first, are offered their
  /// orders until one takes one.
  void DebugForceApplyOrderToNeedy();
  /// Serves the customer of the first busy seat that takes a new item of its order; false when none does.
  bool DebugForceApplyOrder();
  /// A new dish or food for each order the customer's bubble shows, until it takes one; false when none is taken.
  bool DebugForceApplyOrderToVisitor(Visitor& visitor);
  /// Everything that plays falls silent, music included.
  void StopAllSounds();

  // Set in the scene
  Ref<Transform> DragParent;
  Ref<Transform> RegionParent;
  /// Holds the sign of a closed kitchen.
  Ref<::NameplateHolder> NameplateHolder;
  Ref<Transform> EffectParent;
  Ref<Transform> UICanvas;
  Ref<SceneObject> BlockLayer;
  Ref<::Setup_Sprite> Setup_Sprite;
  Ref<Transform> VisitorsHolder;
  /// Parent of the cooking timers' dials; made on first use when the scene has none.
  Ref<Transform> TimerRoot;
  /// Spots of this kitchen's own, named after boosters, for the badges whose place on the shared band covers one of
  /// its stations.
  Ref<Transform> BoosterPlaces;
  Ref<Handler_Audio> audioHandler;

 protected:
  void OnWake() override;
  void OnStart() override;
  void PostStart() override;
  void OnUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  float DeltaTimeDecorator() const;
  void UpdateLevelLimits();
  void UpdateLevelTimer();
  void UpdateVisitorLimits();
  void UpdateFreezeTimer();
  void UpdateGrindTimers();
  void GiveReward(const RewardInfo& reward);
  bool CheckVisitorLimits();
  void OnTimeEnded();
  void OnGrindStepEnded();
  void ResetState();
  Ref<Place_Visitor> FindPlaceForVisitor(bool bonus);
  void SetVisitorsState(bool sleep);
  void ProcessWinAction(float delay);
  void ProcessLoseLevelActions(float delay);
  Task<> LoseLevelShows();
  void ShowLose();
  bool IsTournamentFirstLoss() const;
  void ShowTournamentLoseMessage();
  void MarkFirstAction() { _state.FirstAction = true; }
  void AddLimitPoint(Vector3 point, float scale = 1);
  void OnWindowHide(const Window_Hide& e);
  void OnImmortalityChange(const Immortality_StatusChange& e);
  void OnTutorialStart(const TutorialStart& e);
  bool IsGrindLevel() const;
  void ClearBonusVisitors();
  /// Forgives the broken limit; `announce` tells the places to clear burnt food away.
  void UseSecondChanceBooster(bool announce = true);
  /// Three more customers, or 30 seconds back, after a lost target.
  void ResetTarget();
  void ShowLoseBoosterOffer(float delay);
  void DebugEmbeddingConditionLose();

  State _state;
  std::unique_ptr<Processor_Perfect_Serve_Limit> _perfectServeLimitProcessor;
  std::unique_ptr<Processor_Waiter_Boost> _waiterBoostProcessor;
  std::unique_ptr<Processor_Happy_Chef_Level> _happyChefProcessor;
  std::unique_ptr<Effects_Kitchen_Visual> _visual;
  Generator_Level_Info _generator;
  Helper_Auto_Balance_Level _autoBalanceHelper;
  std::optional<LevelLimit> _checkedLimit;
  std::vector<Vector3> _limitEventPosition;
  std::vector<float> _limitEventScaleCoeff;
  std::vector<Ref<Place_Visitor>> _sortedPlaces;
  bool _placesFound = false;
  Ref<UI_Kitchen_Common> _kitchenCommonUI;
  TimeDelta _spawnTime, _waitTime, _grindTime;
  std::vector<bool> _rewardPassed;
  bool _levelFinished = false;
  bool _debugAutoApplyOrders = false;
  bool _lifeLost = false;
  bool _lifeToSave = false;
  int _updates = 0;
  bool _awayVisitor = false;
  bool _isSocialActive_Booster = false;
  ListenerToken _tutorialWait = ListenerToken::None;
  int _curLikeCost = -1, _curDishCost = -1;
  std::optional<PriceInfo> _rawLikePrice, _likePrice, _rawDishPrice, _dishPrice;
};
