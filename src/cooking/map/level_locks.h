#pragma once

#include <vector>

#include <optional>

#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "framework/events/event_manager.h"
#include "ids/road_locker_state.h"

class Billboard;
class Cafe;
class Level;
class LevelId;
struct Map_RoadLockerStateChange;

/// A cafe or billboard that keeps the road's levels behind it hidden until it is opened.
class Locker_Levels_Road : public Component {
 public:
  using State = RoadLockerState;

  void Describe(Fields& f) override;

  State LockState() const { return _state; }
  State PrevState() const { return _prevState; }
  /// Shows its levels only when Opened, and tells the map; setting the same state again repeats all of it.
  void SetLockState(State state);

  std::vector<Ref<Level>> Levels;

 protected:
  virtual void OnStateChanged() {}

 private:
  State _state = State::Closed;
  State _prevState = State::Closed;
};

/// Deals the nodes of the city out to its cafes and billboards, and works out each one's state from the progress.
class Controller_Levels_Lock {
 public:
  ~Controller_Levels_Lock() { DeInit(); }

  void Init();
  void DeInit();
  bool IsLevelBillboardOpened(const LevelId& level) const;
  const std::vector<Ref<Locker_Levels_Road>>& Lockers() const { return _lockers; }

  static std::vector<Ref<Level>> GetLevels();
  static std::vector<Ref<Billboard>> GetBillboards();
  static std::vector<Ref<Cafe>> GetCafes();
  static LevelId GetBillboardLevel(const Billboard& billboard);
  static void SetupLevelsLockers(const std::vector<Ref<Level>>& levels, const std::vector<Ref<Billboard>>& billboards,
                                 const std::vector<Ref<Cafe>>& cafes);
  static std::vector<Ref<Locker_Levels_Road>> MergeLockers(const std::vector<Ref<Billboard>>& billboards,
                                                           const std::vector<Ref<Cafe>>& cafes);
  static bool IsOpenedLocker(int lockerIndex);
  static bool IsLockedLocker(const Locker_Levels_Road& locker);
  static RoadLockerState GetNewState(int lockerIndex, const Locker_Levels_Road* prev);
  static Ref<Locker_Levels_Road> GetLevelLocker(const std::vector<Ref<Locker_Levels_Road>>& lockers,
                                                const LevelId& level);

 private:
  void SetRoadLockerStates();
  void TrackOpenedState(int lockerIndex, const Ref<Locker_Levels_Road>& locker);
  void ShowRecommendationAnimation(const std::vector<Ref<Level>>& levels);

  std::vector<Ref<Locker_Levels_Road>> _lockers;
  std::optional<ListenerToken> _lockHandler;
};

/// A piece of road that shows once its locker is open.
class Road_Activateble_From_Level final : public Component {
 public:
  void Describe(Fields& f) override;

 private:
  void OnStart() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnLockerChange(const Map_RoadLockerStateChange& e);
  void Apply(float wait);

  Ref<Locker_Levels_Road> _lockerShow;
  float _showWaitTime = 2;
  TweenSequence _seq;
  bool _started = false;
};

/// Behind the debug gate: five taps on the key of the locked-level question win the road up to its level.
class Helper_Road_Locker final : public Component {
 private:
  void OnWake() override;
  void OnClick();

  int _cheatCount = 0;
};
