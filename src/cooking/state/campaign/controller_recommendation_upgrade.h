#pragma once

#include "cooking/state/core/controller_state.h"
#include "ids/region_id.h"

class Setup_Upgrades;
struct Level_End;
struct Map_Close;
struct Map_Open;
struct RecommendationUpgradeSettings;
struct Upgrade_Change;
struct Upgrade_Open;
struct Window_Hide;
struct Window_Recommendation_Upgrade_Open;

/// Offers the upgrade that a level recommends, over its level-start window on the map, once the player has lost
/// enough levels; a few in a row at most, and after one closed without buying, not for a few level ends. It keeps
/// nothing across runs.
class Controller_Recommendation_Upgrade final : public Controller_State<Controller_Recommendation_Upgrade> {
 public:
  using Controller_State::Controller_State;

  void Init() override;
  void Update() override;

  /// All but the play window itself, which `Update` looks for.
  bool MayShow() const;
  int LoseCount() const { return _loseCount; }
  int IgnoringCount() const { return _ignoringWindowIfWasClosed; }

 private:
  const RecommendationUpgradeSettings& Settings() const;
  void LoadSetup();
  void OnMapOpen(const Map_Open&);
  void OnMapClose(const Map_Close&);
  void OnUpgradeOpen(const Upgrade_Open& e);
  void OnLevelEnd(const Level_End& e);
  void OnUpgradeChange(const Upgrade_Change&);
  void OnWindowHide(const Window_Hide& e);
  void OnWindowOpen(const Window_Recommendation_Upgrade_Open& e);

  int _curCountNextWindow = 0;
  int _loseCount = 0;
  int _ignoringWindowIfWasClosed = 0;
  bool _wasUpgrade = false;
  bool _wasUpgradeOpen = false;
  Ref<Setup_Upgrades> _upgradesSetup;
  RegionId _lastSetup_UpgradesRegionId;
};
