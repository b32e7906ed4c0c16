/*
 * Decides whether a machine belongs in the current kitchen, keeps its times and portions at hand,
 * and plays a swelling effect for one that has not appeared before. OnStart fills the cached
 * values, works out presence, announces a present machine and then checks its appearance, which
 * needs the name built by Fill. The getters call Fill themselves, so they can be used before
 * OnStart. A change of the chef booster makes the cache be read anew.
 */
#include "cooking/kitchen/machines/machine_food.h"

#include "cooking/kitchen/effects/clip_components.h"
#include "cooking/kitchen/food/defs_kitchen.h"
#include "cooking/kitchen/starter_kitchen.h"
#include "cooking/map/handlers/handler_level.h"
#include "cooking/state/campaign/controller_factory.h"
#include "cooking/state/campaign/controller_upgrades.h"
#include "cooking/state/config/machine_info.h"
#include "cooking/state/core/configs.h"
#include "cooking/state/flow/controller_level.h"
#include "engine/scene/operations.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween.h"
#include "events/booster_events.h"
#include "events/kitchen_food_events.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"
#include "utils/cooking/sound.h"

REGISTER_COMPONENT(Machine_Food);

void Machine_Food::Describe(Fields& f) {
  f("Type", Type).CustomValue(Defs_Kitchen::MachineAttribute);
  f("KitType", KitType).CustomValue(Defs_Kitchen::KitAttribute);
  f("UpgradeLevel", UpgradeLevel);
  f("ForAllUpgradeLevels", ForAllUpgradeLevels);
  f("HasEffect_Appear", HasEffect_Appear);
  f("AppearForEachLevel", AppearForEachLevel);
  f("AppearItems", AppearItems);
  f("Effect_AppearAnim", Effect_AppearAnim);
  f("AutoBalanceIgnore", AutoBalanceIgnore);
  f("Produces", Produces);
  f("Root", Root);
}

void Machine_Food::DescribeOperations(Operations& op) {
  op("SetName", &Machine_Food::SetName);
  op("SetNameByType", &Machine_Food::SetNameByType);
  op("SetParentName", &Machine_Food::SetParentName);
}

void Machine_Food::SetName() {
  if (!Configs::Current().EnableDebugGUI) return;
  // Type "Cakes" at level 2 becomes "Cakes_level_2", or plain "Cakes" when the object serves all
  // levels.
  GetObject().SetName(ForAllUpgradeLevels ? Type : Type + "_level_" + std::to_string(UpgradeLevel));
}

void Machine_Food::SetNameByType() {
  if (!Configs::Current().EnableDebugGUI) return;
  GetObject().SetName(ForAllUpgradeLevels ? KitType + "_Machine" : KitType + "_level_" + std::to_string(UpgradeLevel));
}

void Machine_Food::SetParentName() {
  if (!Configs::Current().EnableDebugGUI) return;
  if (const Ref<Transform>& parent = GetTransform().Parent()) parent->GetObject().SetName(Type + "s");
}

void Machine_Food::OnEnable() {
  if (const Ref<Starter_Kitchen>& kitchen = Starter_Kitchen::Instance()) kitchen->RegisterMachine(*this);
  EventManager::Subscribe(this, &Machine_Food::OnBoosterStateChange);
}

void Machine_Food::OnDisable() { EventManager::Unsubscribe(this, &Machine_Food::OnBoosterStateChange); }

// Turning the booster on and turning it off both refill the cache, since the cooking time kept
// here is the one the level gave at the last fill.
void Machine_Food::OnBoosterStateChange(const Booster_StateChange& e) {
  if (e.BoosterName == BoosterName::ChefHelping) Reinit();
}

TimeDelta Machine_Food::CookingTime() {
  if (!_isInited) Fill();
  return _cookingTime;
}

TimeDelta Machine_Food::OvercookBase() {
  if (!_isInited) Fill();
  return _overcookBase;
}

TimeDelta Machine_Food::OvercookingTime() {
  if (!_isInited) Fill();
  if (!_machineInfo || _machineInfo->Levels.empty()) return {};
  // An overcook base of 12 s with a cooking time of 5 s leaves 7 s; a machine without info or
  // levels has returned an empty time above.
  return _overcookBase - _cookingTime;
}

int Machine_Food::Portions() {
  if (!_isInited) Fill();
  return _portions;
}

const MachineInfo* Machine_Food::Info() {
  if (!_isInited) Fill();
  return _machineInfo;
}

void Machine_Food::Reinit() {
  _isInited = false;
  Fill();
}

bool Machine_Food::Fill() {
  const Ref<Controller_Level>& level = Controller_Level::Instance();
  if (_isInited || !level) return _isInited;
  _machineInfo = level->FindCurMachineInfo(Type);
  _cookingTime = level->GetCurCookingTime(Type);
  _overcookBase = level->GetCurOvercookBaseTime(Type);
  // Info and times are stored before this check, so an index out of range leaves them set but the
  // flag false, and the next getter tries again.
  if (!_machineInfo || UpgradeLevel < 0 || UpgradeLevel >= static_cast<int>(_machineInfo->Levels.size())) return false;
  _portions = _machineInfo->Levels[UpgradeLevel].Portions;
  // A name such as "Cakes,2" lets each upgrade level appear once; with KitType alone, machines of
  // the same kit share one record within a region.
  _appearedUpgradeName = AppearForEachLevel ? Type + "," + std::to_string(UpgradeLevel) : KitType;
  return _isInited = true;
}

void Machine_Food::OnStart() {
  if (!Fill()) {
    Log::TraceError(Tag_Cooking_Log::Kitchen, this,
                    "Machine_Food. Wrong description! (" + Type + ", " + std::to_string(UpgradeLevel) + ")");
  }
  const Ref<Controller_Level>& level = Controller_Level::Instance();
  // With a current upgrade level of 1, the objects for levels 0 and 2 switch off. Without a level
  // controller, only an object for all levels stays.
  bool present = ForAllUpgradeLevels || (level && UpgradeLevel == level->FindCurUpgradeLevel(Type));
  if (present && !KitType.empty() && level) present = !level->IsCurKitLocked(KitType);
  if (Type == "Cakes" && Controller_Factory::Instance() && Controller_Factory::Instance()->IsLocked()) present = false;
  if (Root) Root->SetActive(present);
  GetObject().SetActive(present);
  if (!present) return;
  EventManager::Fire(Kitchen_MachinePlace{Type});
  CheckAppearance();
}

void Machine_Food::CheckAppearance() {
  const Ref<Controller_Level>& level = Controller_Level::Instance();
  const Ref<Controller_Upgrades>& upgrades = Controller_Upgrades::Instance();
  if (!level || !upgrades || !level->IsLevelActive()) return;
  const auto [region, isExtra] = AppearanceRegion(*level);
  if (upgrades->IsUpgradeAppeared(region, _appearedUpgradeName, isExtra)) return;
  // On the first level of an extra region the machine is recorded at once and no effect plays.
  // Elsewhere a machine without HasEffect_Appear is not recorded at all.
  if (isExtra && level->CurLevelId().LevelIndex() == 0) {
    upgrades->UpgradeAppeared(region, _appearedUpgradeName, isExtra);
  } else if (HasEffect_Appear) {
    Sound::Play(AudioEvent::NewEquipment);
    PlayAppear();
  }
}

void Machine_Food::PlayAppear() {
  std::vector<Ref<Transform>> items = AppearItems;
  if (items.empty()) items.push_back(&GetTransform());
  TweenSequence sequence(this);
  for (const Ref<Transform>& item : items) {
    if (!item) continue;
    // Each item's own scale is kept as its end value: 0.5 swells to 0.6 by time 0.4 and is back at
    // 0.5 by 0.6. Inserting at fixed times makes all items move together.
    const Vector3 scale = item->LocalScale();
    sequence.Insert(0, Tween::Scale(item, scale * 1.2f, 0.4f)).Insert(0.4f, Tween::Scale(item, scale, 0.2f));
  }
  // The sparkle comes at the height of the swell, not with the first frame of it.
  sequence.InsertCallback(0.3f, {this, [this] {
                                   if (Effect_AppearAnim) Effect_AppearAnim->SetActive(true);
                                   if (const Ref<Effect_Appear> sparkle = GetComponentInChildren<Effect_Appear>())
                                     sparkle->Play();
                                 }});
  // Recorded only at the end, so an effect cut short leaves no record and can play again at a
  // later start.
  sequence.AppendCallback({this, [this] { RecordAppearance(); }});
}

void Machine_Food::RecordAppearance() {
  const Ref<Controller_Level>& level = Controller_Level::Instance();
  // Asked again, because the level may have ended while the effect was running.
  if (!level || !level->IsLevelActive()) return;
  const auto [region, isExtra] = AppearanceRegion(*level);
  Controller_Upgrades::Instance()->UpgradeAppeared(region, _appearedUpgradeName, isExtra);
}

// The flag has to travel with the region into the upgrades calls, so that a record is looked up
// the way it was written. A handled level type whose extra region is empty falls back to the
// current region.
std::pair<RegionId, bool> Machine_Food::AppearanceRegion(const Controller_Level& level) {
  const LevelType type = level.CurLevelId().LevelType();
  // A run's kits region is named after the run, not a town, so it never counts as an existing region.
  if (Handler_Map_Level::GetHandler_Level(type)) {
    RegionId extra = Handler_Level::GetExtraKitsRegionId(type);
    if (!extra.IsEmpty()) return {std::move(extra), true};
  }
  return {level.CurRegionId(), false};
}
