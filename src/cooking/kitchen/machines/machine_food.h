#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/scene/component.h"
#include "framework/time/time_delta.h"
#include "ids/region_id.h"

class Controller_Level;
class Transform;
struct Booster_StateChange;
struct MachineInfo;

/// A station of the kitchen that makes food. Its type names the region's machine record and the player's upgrade,
/// which give its times and portions. A scene holds one variant for each upgrade level, and only the one that
/// matches the player's is present.
class Machine_Food final : public Component {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;

  /// Names for a scene's machines, so that the variants of a station read alike; they act only while the debug
  /// gate is open.
  void SetName();
  void SetNameByType();
  void SetParentName();

  TimeDelta CookingTime();
  /// From ready to burnt: whatever is left of twice the base time.
  TimeDelta OvercookingTime();
  TimeDelta OvercookBase();
  int Portions();
  const MachineInfo* Info();
  void Reinit();

  std::string Type;
  std::string KitType;
  int UpgradeLevel = 0;
  bool ForAllUpgradeLevels = false;
  bool HasEffect_Appear = false;
  bool AppearForEachLevel = false;
  std::vector<Ref<Transform>> AppearItems;
  Ref<SceneObject> Effect_AppearAnim;
  bool AutoBalanceIgnore = false;
  std::vector<std::string> Produces;
  Ref<SceneObject> Root;

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;
  void OnBoosterStateChange(const Booster_StateChange& e);

  bool Fill();
  void CheckAppearance();
  void PlayAppear();
  void RecordAppearance();
  /// Where the level keeps its first looks, and whether that is a run's own record rather than a town's.
  static std::pair<RegionId, bool> AppearanceRegion(const Controller_Level& level);

  const MachineInfo* _machineInfo = nullptr;
  TimeDelta _cookingTime;
  TimeDelta _overcookBase;
  int _portions = 0;
  std::string _appearedUpgradeName;
  bool _isInited = false;
};
