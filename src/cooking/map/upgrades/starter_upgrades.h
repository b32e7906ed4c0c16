#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cooking/map/upgrades/controller_recommends.h"
#include "cooking/state/core/starter_common.h"
#include "ids/booster_name.h"
#include "ids/level_id.h"

class Button;
class Machine;
class Setup_Sprite;
enum class UpgradeTypes;
struct Upgrade_Change;

/// A region's kitchen as a showroom: its machines, foods and decorations, each upgraded here for gold or spoons.
/// Whoever opens the scene fills the way back (a level to play again, or the region's cafe) at its start.
class Starter_Upgrades final : public Starter<Starter_Upgrades> {
 public:
  SceneTypes GetSceneType() const override { return SceneTypes::Upgrades; }
  void Describe(Fields& f) override;

  bool HasContinueLevel() const { return ContinueLevelId.IsExists(); }
  RegionId CurRegionId() const;

  void RegisterMachine(const Ref<Machine>& machine) { _recommends.RegisterMachine(machine); }
  void OpenWindow_Machine_Info(const std::string& upgrade, const std::vector<std::string>& children, UpgradeTypes type,
                               bool best, const std::string& otherMachine);
  void OpenWindow_Upgrade_Notice(const std::string& kit);
  void OpenUpgradeForSpoons(const std::string& upgrade, int spoons, Action<> action);

  /// Back to the city map, with what was asked to happen there.
  void OnButtonClose();
  /// The current region first, then each earlier one of the same city.
  LevelId FindEarnMoreLevelId() const;
  void GoToEarnMoreLevel();
  void GoToStartUp() override;
  /// The music the active scene asks for, in place of the scene's own.
  void TrySetupMusic();
  /// For the scene's authors: play reads none of these but the sprite setup, which it can load by itself.
  bool CheckDescription() const;

  Ref<Transform> RegionParent;
  Ref<Transform> UICanvas;
  Ref<Setup_Sprite> Setup_Sprite;
  LevelId ContinueLevelId;
  bool ContinueToCafe = false;
  std::optional<std::vector<BoosterName>> ContinueLevelBoosters;

 private:
  void OnWake() override;
  void OnStart() override;
  void PostStart() override;
  void OnDestroy() override;
  void OnUpgradeChanged(const Upgrade_Change&);
  void OnBack();

  Controller_Recommends _recommends;
};

/// The scene's back button.
class Button_Upgrades_Back final : public Component {
 public:
  void Describe(Fields& f) override;

  Ref<Button> button;

 private:
  void OnEnable() override;
  void OnDisable() override;
  void Close();
};
