#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ids/region_id.h"
#include "ids/sub_level_id.h"

class Watcher_Tutorial;

/// When the first customers of a lesson come: at once, or as soon as the lesson's machines can have cooked.
class Time_Tutorial_Visitor {
 public:
  explicit Time_Tutorial_Visitor(Watcher_Tutorial& watcher) : _tw(&watcher) {}

  void ChangeVisitorTimer();
  /// The machine's cooking time in this level, less a second, so that the customer comes as the food is ready.
  static float GetWantedVisitorTimerForMachine(std::string_view machineType);
  static void SetVisitorTimer(float seconds = 0);
  void ScheduleVisitorTimerForMachine(std::string_view machineType);

  float WantedVisitorTimeMultiplier = 1;
  std::string MachineName, SecondMachineName, ThirdMachineName;

 private:
  Watcher_Tutorial* _tw;
};

/// Ties a kitchen lesson to the levels where it begins.
class Base_Kitchen_Tutorial {
 public:
  Base_Kitchen_Tutorial(Watcher_Tutorial& watcher, std::string name) : Name(std::move(name)), _tw(&watcher) {}
  virtual ~Base_Kitchen_Tutorial() = default;

  bool TryBegin(const SubLevelId& current);

  // These build the spawn-timer plan, and chain.
  Base_Kitchen_Tutorial& AddMachine(std::string machineType, float multiplier);
  Base_Kitchen_Tutorial& AddSecondMachine(std::string machineType);
  Base_Kitchen_Tutorial& AddThirdMachine(std::string machineType);
  Base_Kitchen_Tutorial& AddForceVisitorTimer();

  std::string Name;

 protected:
  virtual bool TryBeginInternal(const SubLevelId& current) = 0;
  virtual void OnBegin();
  bool TryBeginOnLevel(const SubLevelId& current) const;
  bool CanBeginOnCustomLevel() const;

 private:
  Time_Tutorial_Visitor& VisitorTime();

  Watcher_Tutorial* _tw;
  std::unique_ptr<Time_Tutorial_Visitor> _visitorTime;
};

/// Begins on one sub-level, or, not strict, on any later one of its region.
class Tutorial_Kitchen final : public Base_Kitchen_Tutorial {
 public:
  Tutorial_Kitchen(Watcher_Tutorial& watcher, std::string name, SubLevelId subLevel, bool strict)
      : Base_Kitchen_Tutorial(watcher, std::move(name)), _tutorialSubLevelId(std::move(subLevel)), _strict(strict) {}

 private:
  bool TryBeginInternal(const SubLevelId& current) override;

  SubLevelId _tutorialSubLevelId;
  bool _strict;
};

/// Begins on the first level of its region played once the region's kit is unlocked.
class Tutorial_Kitchen_Kit final : public Base_Kitchen_Tutorial {
 public:
  Tutorial_Kitchen_Kit(Watcher_Tutorial& watcher, std::string name, RegionId region, std::string kitName)
      : Base_Kitchen_Tutorial(watcher, std::move(name)),
        _tutorialRegionId(std::move(region)),
        _kitName(std::move(kitName)) {}

 private:
  bool TryBeginInternal(const SubLevelId& current) override;

  RegionId _tutorialRegionId;
  std::string _kitName;
};

/// Every kitchen lesson, in the order a kitchen's opening tries them; the first that begins wins.
class Container_Kitchen_Tutorials {
 public:
  explicit Container_Kitchen_Tutorials(Watcher_Tutorial& watcher);

  Base_Kitchen_Tutorial& AddFirstRegionLevelTutorial(RegionId region, std::string name);
  Base_Kitchen_Tutorial& AddTutorial_Kitchen(SubLevelId subLevel, std::string name, bool strict);
  Base_Kitchen_Tutorial& AddTutorial_Kitchen_Kit(RegionId region, std::string name, std::string kitName);

  std::vector<std::unique_ptr<Base_Kitchen_Tutorial>> Tutorials;

 private:
  Watcher_Tutorial* _tw;
};

/// How much patience the customers of a lesson start with. Zero keeps it whole; either way they skip the walk in.
struct Setup_Kitchen_Tutorial {
  float WaitTimerCoef = 0;
};

namespace Container_Kitchen_Tutorial_Setup {

/// Null for a lesson whose customers come as usual.
const Setup_Kitchen_Tutorial* GetSetup(std::string_view tutorialName);

}  // namespace Container_Kitchen_Tutorial_Setup
