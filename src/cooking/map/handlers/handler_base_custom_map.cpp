/*
 * Gives event maps the behaviour that does not depend on the particular event: starting or
 * reloading the map, its music, the expected upgrades and the return of a dropped life. The
 * details come from virtual calls such as SceneType(), GetCurRegion() and CanLoseLive(), so a
 * derived handler can steer these bodies without replacing them.
 */
#include "cooking/map/handlers/handler_base_custom_map.h"

#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/campaign/controller_upgrades.h"
#include "cooking/state/economy/controller_immortality.h"
#include "cooking/state/economy/controller_lives.h"
#include "cooking/state/flow/controller_scenes.h"
#include "utils/cooking/resolver_music.h"

void Handler_Base_Custom_Map::StartCurrentMap() { GoFromMap(Controller_Progress::Instance()->LastFinishCityName()); }

void Handler_Base_Custom_Map::ForceRestartCurrentMap() {
  Controller_Scenes::Instance()->GoToScene(SceneType(), CustomLoadingType(), true);
}

AudioEvent Handler_Base_Custom_Map::GetCustomMapMusic() const {
  return Resolver_Music::GetMapMusicForCity(GetCurRegion(0).CityName());
}

int Handler_Base_Custom_Map::GetExpectedUpgradeLevel(const LevelId& levelId, std::string_view upgradeName) const {
  return Controller_Upgrades::Instance()->GetUpgradeLevel(levelId.RegionId(), upgradeName, levelId.LevelType());
}

// CanLoseLive() is false in this class, so a win restores nothing until a derived handler
// overrides it.
void Handler_Base_Custom_Map::ResetLevelState(const LevelId& levelId, bool win) {
  if (win && CanLoseLive(levelId)) Controller_Lives::Instance()->RestoreDroppedLive();
}

bool Handler_Base_Custom_Map::IsMortal() { return !Controller_Immortality::Instance()->IsActualImmortal(); }

// The existence check comes first, so an empty id costs nothing and is not asked about its branch.
bool Handler_Base_Custom_Map::CostsLifeOnMainRoad(const LevelId& levelId) {
  return levelId.IsExists() && !levelId.IsBranchLevel() && IsMortal();
}
