/*
 * Answers what the map asks about a special event by passing each question to that event's
 * controller, a singleton chosen through the template argument. The handlers keep no data of their
 * own, so an answer is as fresh as the controller's. Methods marked final take the same route for
 * all five events, while the plain overrides are defaults that an event may replace. IsMapActive
 * is the question to ask first: it checks that the controller exists, and the forwarding calls
 * rely on that.
 */
#pragma once

#include "cooking/map/handlers/handler_base_custom_map.h"
#include "cooking/state/extra_maps/controller_diner.h"
#include "cooking/state/extra_maps/controller_extra_content_event.h"
#include "cooking/state/extra_maps/controller_extra_map.h"
#include "cooking/state/extra_maps/controller_food_court.h"
#include "cooking/state/extra_maps/controller_large_ft.h"
#include "ids/reward_info.h"

/// Passes each question on to an event's controller. The five events below state only where they differ.
template <class Controller, LevelType Type>
class Handler_Event_Map : public Handler_Base_Custom_Map {
 public:
  // Asked before the cooking state exists, too.
  bool IsMapActive() const final { return Controller::Instance() && Event().IsMapActive(); }
  bool UseBundleSubsetForRegions() const override { return true; }
  std::string CurCityName() const override { return Event().CurRegionId().CityName(); }
  ::LevelType LevelType() const final { return Type; }
  bool TryGoToCity(const std::string& cityName) final { return Event().TryGoToCity(cityName); }
  void GoToStart(bool reset) final { Event().GoToStart(reset); }
  void GoToStartUp() final { Event().GoToStartUp(); }
  void GoToLevel(const LevelId& levelId, const std::vector<BoosterName>& boosters) final {
    Event().GoToLevel(levelId, boosters);
  }
  void GoToWorldMap() final { Event().GoToWorldMap(); }
  void GoBack() override { Event().GoBackToCity(); }
  // The index is ignored, since these events have one current region; the food court, with
  // several, passes it on.
  RegionId GetCurRegion(int) const override { return Event().CurRegionId(); }

  bool IsAvailable() const final { return Event().IsEventAvailable(); }
  float Progress() const override { return Event().CurProgress(); }
  int TotalLevels() const override { return Event().TotalLevels(); }
  std::string EventName() const final { return Event().CurEventName(); }
  bool IsEventAppeared() const final { return Event().IsEventAppeared(); }
  bool IsNoticeShown() const final { return Event().IsNoticeShown(); }
  void SetIsNoticeShown(bool isShown) final { Event().SetIsNoticeShown(isShown); }
  bool NeedToEndLastEvent() const final { return Event().NeedToEndLastEvent(); }
  std::string LastEventName() const final { return Event().LastEventName(); }
  bool IsConfigOutdated() const final { return Event().IsConfigOutdated(); }
  DateTime CurEventStartTime() const final { return Event().GetCurrentEventStartTime(); }
  DateTime CurEventEndTime() const final { return Event().GetCurrentEventEndTime(); }
  // The food truck, the food court and the large truck keep 1, the diner gives 2 and the
  // renovation 3.
  int StartWindowPriority() const override { return 1; }
  void GoFromMap(const std::string& fromCityName) final { Event().StartMap(fromCityName); }
  void ApplyEventAppear() final { Event().ApplyEventAppear(); }
  bool CanShowNotice() const final { return Event().CanShowNotice(); }
  void ApplyEventEnd() final { Event().ApplyEventEnd(); }
  bool IsLevelWasCompletedOnce(const LevelId& levelId) const override {
    return Event().IsLevelWasCompletedOnce(levelId);
  }

  RegionId CustomKitsRegionId() const override { return Event().CurKitsRegionId(); }
  bool HasLevel(const LevelId& levelId) const final { return Event().HasLevel(levelId); }
  LevelProgressState GetLevelProgressState(const LevelId& levelId) const final {
    return Event().GetLevelProgressState(levelId);
  }
  void GoToMapFromLevel(const LevelId&) final {
    // An event can end while its level is being played; then there is no map to resume and the
    // player goes back to the city. This calls the controller, not GoBack, so the large truck's
    // condition there does not apply.
    Event().IsEventActive() ? Event().ResumeMap() : Event().GoBackToCity();
  }
  const EventLevelInfo* GetExtraLevelInfo(const LevelId& levelId) const final { return Event().GetLevelInfo(levelId); }
  const EventLevelInfo* GetCurrentExtraLevelInfo() const final { return Event().GetCurrentLevelInfo(); }
  const EventRegionInfo* GetCurrentEventRegionInfo() const override { return Event().FindCurRegionInfo(); }
  void ResetLevelState(const LevelId& levelId, bool win) final {
    // The shared reset runs first and is the only one told the level and the result; the
    // controller's takes neither.
    Handler_Base_Custom_Map::ResetLevelState(levelId, win);
    Event().ResetLevelState();
  }
  void ApplyFinishLevel(const SubLevelId& subLevelId, std::span<const BoosterName> boosters, bool win, bool abandon,
                        int, int, bool) final {
    // The last three arguments are dropped here. The boosters come as a span, a view of the
    // caller's list, so whatever outlives the call needs a copy.
    Event().ApplyFinishLevel(subLevelId, boosters, win, abandon);
  }

 protected:
  // Dereferences without a check, so the controller must exist by the time a forwarding method is
  // called.
  static Controller& Event() { return *Controller::Instance(); }
  /// The event's current map; between runs, when it names the start scene, its plain one.
  static SceneTypes MapOr(SceneTypes plain) {
    // With a plain scene of ExtraMap_Diner, Start becomes ExtraMap_Diner and another scene is
    // returned unchanged.
    const SceneTypes current = Event().GetCurEventMap();
    return current == SceneTypes::Start ? plain : current;
  }
  RewardInfo NextOrLastReward() const {
    // A last event that still has a name goes first: its last reward is given, and the next reward
    // only when the name is empty.
    return LastEventName().empty() ? Event().GetNextReward() : Event().GetLastReward();
  }
  int NextOrLastImmortality() const {
    // The same test as in NextOrLastReward, so that both prizes come from the same run; change
    // them together.
    return LastEventName().empty() ? Event().GetNextImmortality() : Event().GetLastImmortality();
  }
};

/// The food truck.
class Handler_Extra_Map final : public Handler_Event_Map<Controller_Extra_Map, LevelType::ExtraMap> {
 public:
  SceneTypes SceneType() const override { return SceneTypes::ExtraMap_Basic; }
  /// The loading screen of the kitchen's own town: the truck has none of its own.
  LoadingTypes CustomLoadingType() const override {
    // The city name is read as a name of LoadingTypes. A city without a namesake there gets the
    // NewYork screen, so a new town needs an entry of the same spelling to have its own.
    return EnumFactory<LoadingTypes>::TryParse(Event().CurRegionId().CityName()).value_or(LoadingTypes::NewYork);
  }
  bool IsLastEventCompleted() const override { return Event().IsLastEventCompleted(); }
  RewardInfo GetNextReward() const override { return Event().GetReward(GetActualEventName()); }
  int GetNextImmortality() const override { return Event().GetImmortality(GetActualEventName()); }
};

/// The food court, which borrows its kitchens from several cities.
class Handler_Food_Court final : public Handler_Event_Map<Controller_Food_Court, LevelType::FoodCourt> {
 public:
  SceneTypes SceneType() const override { return SceneTypes::ExtraMap_FoodCourt; }
  LoadingTypes CustomLoadingType() const override { return LoadingTypes::ExtraMap_FoodCourt; }
  // Progress and TotalLevels are replaced as a pair, by RelativeProgress and MaxProgress;
  // replacing one alone would mix two measures.
  float Progress() const override { return Event().RelativeProgress(); }
  int TotalLevels() const override { return Event().MaxProgress(); }
  // With kitchens from several cities no one name fits, so callers get an empty string and must
  // ask GetCurRegion with an index.
  std::string CurCityName() const override { return {}; }
  void ForceRestartCurrentMap() override { Event().RestartMapScene(); }
  RegionId GetCurRegion(int regionIndex) const override { return Event().GetCurRegion(regionIndex); }
  const EventRegionInfo* GetCurrentEventRegionInfo() const override { return nullptr; }
  bool IsLastEventCompleted() const override { return Event().HasUnrewardedSteps(); }
  RewardInfo GetNextReward() const override { return NextOrLastReward(); }
  int GetNextImmortality() const override { return Event().GetNextImmortality(); }
  bool IsLevelWasCompletedOnce(const LevelId&) const override { return false; }
  // The level plays no part: the answer is the same for the whole court.
  bool CanLoseLive(const LevelId&) const override { return IsMortal(); }
};

/// The renovation event.
class Handler_Extra_Content final : public Handler_Event_Map<Controller_Extra_Content_Event, LevelType::ExtraContent>,
                                    public ICustomContentMapHandler {
 public:
  // The controller's scene is passed on as it is, without MapOr, so the start scene is not
  // replaced here.
  SceneTypes SceneType() const override { return Event().GetCurEventMap(); }
  LoadingTypes CustomLoadingType() const override { return Event().LoadingType(); }
  int StartWindowPriority() const override { return 3; }
  bool UseBundleSubsetForRegions() const override { return false; }
  /// It has no kits of its own.
  RegionId CustomKitsRegionId() const override { return Controller_Extra_Map::Instance()->CurKitsRegionId(); }
  void ForceRestartCurrentMap() override { Event().RestartMapScene(); }
  const EventRegionInfo* GetCurrentEventRegionInfo() const override { return Event().FindCurExtraRegionInfo(); }
  bool IsLastEventCompleted() const override { return Event().ExpectedRewardOnStepReceived(); }
  RewardInfo GetNextReward() const override { return NextOrLastReward(); }
  int GetNextImmortality() const override { return NextOrLastImmortality(); }
  bool CanLoseLive(const LevelId& levelId) const override {
    // Both must hold: an event that needs no lives costs none even on the main road. The diner
    // asks only the first question.
    return CostsLifeOnMainRoad(levelId) && Event().IsEventRequireLives();
  }
  std::string CustomContentName() const override { return CurCityName(); }
  // Custom and default content share one name, so there is no separate fallback; the large truck
  // and the diner have a default of their own.
  std::string DefaultContentName() const override { return CurCityName(); }
  RewardInfo SummaryReward() const override { return Event().GetSummaryRewards(EventName()); }
  // Not an override, so a caller needs this concrete type to ask for the mode.
  ExtraContentEventMode EventMode() const { return Event().CurrEventMode(); }
};

/// The large food truck.
class Handler_Large_FT final : public Handler_Event_Map<Controller_Large_FT, LevelType::LargeFT>,
                               public ICustomContentMapHandler,
                               public ICustomKitchenHandler {
 public:
  /// Its own map even between runs, so that no other scene is taken for it.
  SceneTypes SceneType() const override { return MapOr(SceneTypes::ExtraMap_LargeFT); }
  LoadingTypes CustomLoadingType() const override { return Event().LoadingType(); }
  /// Whoever has finished stays for the prize.
  void GoBack() override {
    // At 0.95 the player leaves for the city; from 1 on the call does nothing.
    if (Progress() < 1) Event().GoBackToCity();
  }
  bool IsLastEventCompleted() const override { return Event().HasUnrewardedSteps(); }
  RewardInfo GetNextReward() const override { return Event().GetNextReward(GetActualEventName()); }
  int GetNextImmortality() const override { return Event().GetNextImmortality(GetActualEventName()); }
  std::string CustomContentName() const override { return Event().LargeFoodTruckName(); }
  std::string DefaultContentName() const override { return Controller_Large_FT::LargeFoodTruckDefaultName; }
  RewardInfo SummaryReward() const override { return Event().GetRewardAllStep(EventName()); }
  // The shared_ptr gives the caller a share in ownership, so a wrapper lives at least as long as
  // the caller holds it.
  std::shared_ptr<BundleWrapper> KitchenExtraBundleWrapper() const override {
    return Event().KitchenExtraBundleWrapper();
  }
};

/// The diner.
class Handler_Diner_Map final : public Handler_Event_Map<Controller_Diner, LevelType::Diner>,
                                public ICustomContentMapHandler,
                                public ICustomKitchenHandler {
 public:
  SceneTypes SceneType() const override { return MapOr(SceneTypes::ExtraMap_Diner); }
  LoadingTypes CustomLoadingType() const override { return Event().LoadingType(); }
  int StartWindowPriority() const override { return 2; }
  // The diner's name stands in for a city, and CustomContentName below gives the same one, so the
  // two must change together.
  std::string CurCityName() const override { return Event().DinerName(); }
  // Of the five events, only this one names its own map music here.
  AudioEvent GetCustomMapMusic() const override { return AudioEvent::DinerMusic; }
  void ForceRestartCurrentMap() override { Event().RestartMapScene(); }
  const EventRegionInfo* GetCurrentEventRegionInfo() const override { return Event().FindCurExtraRegionInfo(); }
  bool IsLastEventCompleted() const override { return Event().HasUnrewardedSteps(); }
  RewardInfo GetNextReward() const override { return NextOrLastReward(); }
  int GetNextImmortality() const override { return NextOrLastImmortality(); }
  bool IsLevelWasCompletedOnce(const LevelId&) const override { return false; }
  bool CanLoseLive(const LevelId& levelId) const override { return CostsLifeOnMainRoad(levelId); }
  std::string CustomContentName() const override { return Event().DinerName(); }
  std::string DefaultContentName() const override { return Controller_Diner::DinerDefaultName; }
  RewardInfo SummaryReward() const override { return Event().GetSummaryRewards(EventName()); }
  std::shared_ptr<BundleWrapper> KitchenExtraBundleWrapper() const override {
    return Event().KitchenExtraBundleWrapper();
  }
};
