// Stand-ins that give way to the real definitions as soon as those are linked.

#include "base/unbuilt.h"
#include "cooking/map/handlers/map_handler.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/state/flow/controller_loading.h"
#include "cooking/state/flow/controller_scenes.h"
#include "cooking/state/tutorial/controller_tutorial.h"

UNBUILT("cooking flow");

// The linker takes a strong definition over a weak one without calling it a duplicate, so these
// bodies run only where no strong one is linked. The signature has to match exactly, const
// included: otherwise the two are different functions and the weak one stays in use. Here and in
// the other lookups below, the answer is a null pointer, so a caller has to check before reading
// through it.
[[gnu::weak]] const CityInfo* Controller_City::GetNeighbour(std::string_view, int) const { return nullptr; }
[[gnu::weak]] const RegionInfo* Controller_City::GetRegion(const RegionId&) const { return nullptr; }
[[gnu::weak]] bool Controller_City::IsCityValid(std::string_view) const { return false; }
// This one answers from the object's own field and returns a reference to it, valid only as long
// as the controller lives.
[[gnu::weak]] const SubLevelId& Controller_Level::CurSubLevelId() const { return _curSubLevelId; }
[[gnu::weak]] const std::vector<LevelTarget>& Controller_Level::CurSubLevelInfoTargets() const {
  // The function returns a reference, so the empty list must outlive the call. One static list
  // serves every caller.
  static const std::vector<LevelTarget> none;
  return none;
}
[[gnu::weak]] bool Controller_Progress::IsCityCompleted(std::string_view) const { return false; }
[[gnu::weak]] void Controller_Scenes::EmitEvent(SceneTypes, SceneEventTypes) {}
// An empty reference: there is no load operation to wait on or to ask for progress.
[[gnu::weak]] Ref<SceneLoadOperation> Controller_Scenes::GoToSceneWithoutLoading(const std::string&, bool) {
  return {};
}
// One is the neutral factor: a speed multiplied by it stays as it was, where zero would stop it.
[[gnu::weak]] float Controller_Tutorial::CurTutorialSpeedUp() const { return 1; }
[[gnu::weak]] bool Controller_Tutorial::EmitEvent(std::string_view, std::string_view) { return false; }
[[gnu::weak]] std::string Controller_Tutorial::GetTutorialNameShop(BoosterName booster) {
  return "Shop_" + ToText(booster);
}
[[gnu::weak]] bool Controller_Tutorial::IsTutorialPause() const { return false; }
[[gnu::weak]] bool Controller_Tutorial::TryBeginTutorial(std::string, std::string, int) { return false; }
[[gnu::weak]] IMapHandler* Handler_Map_Level::GetActiveMapHandler() { return nullptr; }
[[gnu::weak]] std::string Controller_Progress::GetLastUnlockedCityName() const { return {}; }
[[gnu::weak]] void Controller_Progress::ApplyReward(const RewardInfo&, int, const std::string&) {}
[[gnu::weak]] const CityInfo* Controller_City::GetCityByIndex(int) const { return nullptr; }
[[gnu::weak]] const FoodInfo* Controller_City::GetFood(const RegionId&, std::string_view) const { return nullptr; }
[[gnu::weak]] const AliasInfo* Controller_City::GetAlias(const RegionId&, std::string_view) const { return nullptr; }
[[gnu::weak]] bool Controller_City::IsExtraContentCity(std::string_view) const { return false; }
[[gnu::weak]] bool Controller_City::IsDinerCity(std::string_view) const { return false; }
[[gnu::weak]] void Controller_Loading::HandleDownloadError() {}
