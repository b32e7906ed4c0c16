/*
 * Runs the machine cards of an upgrade scene, showing lock, level and price and answering taps
 * with windows. Machine::OnStart obtains the controls, connects the button, subscribes to upgrade
 * and balance events and registers the card with the scene's starter. ReSetup then derives the
 * whole look from the upgrade and balance controllers and hands the price part to
 * Controls_Machine. TryUpgrade only opens windows; a card changes its level when an Upgrade_Change
 * event for its type arrives.
 */
#include "cooking/map/upgrades/machine.h"

#include <algorithm>

#include "base/fields.h"
#include "cooking/delivery/manager_common_asset.h"
#include "cooking/kitchen/effects/clip_components.h"
#include "cooking/map/upgrades/starter_upgrades.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/campaign/controller_upgrades.h"
#include "cooking/state/economy/controller_balance.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/ui/animation/helper_tween.h"
#include "engine/animation/clip_player.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/operations.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "events/balance_events.h"
#include "events/progress_events.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"
#include "utils/cooking/sound.h"

REGISTER_COMPONENT(Controls_Machine);
REGISTER_COMPONENT(Machine);

namespace {

Controller_Upgrades& Upgrades() { return *Controller_Upgrades::Instance(); }

void Shake(const Ref<SceneObject>& mark) {
  if (!mark) return;
  Transform& target = mark->GetTransform();
  // Ends the tweens on this mark first, so that two shakes do not drive the same scale. The new
  // shake is owned by the same transform, which lets the next call find it.
  Tween::KillOn(&target, true);
  Tween::ShakeScale(target, 0.2f, 0.5f, {.Vibrato = 10, .Randomness = 90}).SetOwner(&target);
}

bool IsSpoonsCity(const RegionId& region) {
  const CityInfo* city = Controller_City::Instance()->GetCityByName(region.CityName());
  // A region whose city is not found counts as one without spoons.
  return city && city->HasSpoonsUpgrade;
}

}  // namespace

// --- Controls_Machine

void Controls_Machine::Describe(Fields& f) {
  f("Locked", Locked).Required();
  f("Recommended", Recommended).Required();
  f("UpgradeButton", UpgradeButton).Required();
  f("Price", Price).Required();
}

void Controls_Machine::OnStart() { Recommended->SetActive(false); }

void Controls_Machine::SetState(bool locked, bool upgradable, bool canPay, int gold) {
  Locked->SetActive(locked);
  UpgradeButton->GetObject().SetActive(upgradable);
  // Where spoons may make up the gold, a short purse still leads to the offer.
  UpgradeButton->SetInteractable(canPay || IsSpoonsCity(Upgrades().CurUpgradesRegionId()));
  Price->SetText(ToText(gold));
}

void Controls_Machine::SetRecommended(bool state) {
  Recommended->SetActive(state);
  // Only switching on shakes. Controller_Recommends::Update clears its marks before setting them,
  // so a machine that stays recommended shakes again on each update.
  if (state) Shake(Recommended);
}

void Controls_Machine::ShakeLocked() { Shake(Locked); }

bool Controls_Machine::CheckDescription() const {
  if (Locked && Recommended && UpgradeButton && Price) return true;
  Log::TraceError(Tag_Cooking_Log::Upgrade, "Controls_Machine: Wrong description!");
  return false;
}

// --- Machine

void Machine::Describe(Fields& f) {
  f("Type", Type);
  f("KitType", KitType);
  f("ChildUpgrades", ChildUpgrades);
  f("UpgradeType", UpgradeType);
  f("Controls", Controls);
  f("LockSprite", LockSprite);
  f("Unboxing", Unboxing);
  f("LevelSprs", LevelSprs);
  f("UpgradeEffectAnim", UpgradeEffectAnim);
  f("BestIcon", BestIcon);
  f("OtherMachineInfo", OtherMachineInfo);
  f("UnboxingPosition", UnboxingPosition);
  f("AppearDelay", _appearDelay);
  f("AppearScaleDuration", _appearScaleDuration);
}

void Machine::DescribeOperations(Operations& op) { op("TryUpgrade", &Machine::TryUpgrade); }

bool Machine::CheckDescription() const {
  // Controls is not demanded here, since SpawnControls can supply it.
  if (!Type.empty() && !KitType.empty() && LockSprite && BestIcon) return true;
  Log::TraceErrorFormat(Tag_Cooking_Log::Upgrade, "Machine. Wrong description! ({0})", GetObject().Name());
  return false;
}

void Machine::SpawnControls() {
  if (Controls) return;
  const Ref<SceneObject> prefab = Manager_Common_Asset::Instance().LoadPrefab(AssetType::Upgrades, "UpgradeButton");
  if (!prefab)
    return Log::TraceError(Tag_Cooking_Log::Upgrade, this, "Machine.SpawnControls: UpgradeButton prefab is null");
  // The controls become a sibling of the best icon if there is one, else a child of the card
  // itself.
  const Ref<Transform> parent = BestIcon ? BestIcon->GetTransform().Parent() : Ref<Transform>(&GetTransform());
  const Ref<SceneObject> copy = Instantiate(prefab, parent);
  Controls = copy->GetComponent<Controls_Machine>();
  copy->SetActive(true);
}

// A press on the card darkens the price tag rather than the card, so the player sees what the tap will buy.
void Machine::TryInitClickAnimation() {
  const Ref<Button> card = GetComponent<Button>();
  if (!card || !Controls || !Controls->UpgradeButton) return;
  if (const Ref<Image> tag = Controls->UpgradeButton->GetComponent<Image>()) card->SetTargetGraphic(tag);
}

// The controls are settled at start rather than on waking: a placeholder among the card's children wakes after the
// machine and hands them over, and a machine spawning its own first would show two price tags.
void Machine::OnStart() {
  SpawnControls();
  TryInitClickAnimation();
  if (Controls && Controls->UpgradeButton) Controls->UpgradeButton->OnClick.Add(this, &Machine::TryUpgrade);
  EventManager::Subscribe(this, &Machine::OnUpgradeChanged);
  EventManager::Subscribe(this, &Machine::OnBalanceChanged);
  // The look must be settled before the unboxing: ReSetup activates the sprite of the current
  // level, and TryUnboxing then shrinks the first sprite to let it grow in.
  ReSetup(false);
  if (IsUnlockNow()) TryUnboxing();
  if (const Ref<Starter_Upgrades>& starter = Starter_Upgrades::Instance()) starter->RegisterMachine(this);
}

void Machine::OnDestroy() {
  EventManager::Unsubscribe(this, &Machine::OnUpgradeChanged);
  EventManager::Unsubscribe(this, &Machine::OnBalanceChanged);
  // The unboxing callback captures this machine, so its sequence must not outlive it.
  _seqSprite.Kill();
  _seqUnboxing.Kill();
}

// Limits the upgrade level to the sprites that exist: with three sprites, level 4 shows index 2.
// An empty list gives 0, so callers must still check the size before indexing.
int Machine::ShownLevel() const {
  const RegionId& region = Upgrades().CurUpgradesRegionId();
  const int last = std::max(0, static_cast<int>(LevelSprs.size()) - 1);
  return std::clamp(Upgrades().GetUpgradeLevel(region, Type), 0, last);
}

void Machine::ReSetup(bool animate) {
  if (!Upgrades().IsUpgradesActive() || Type.empty()) return;
  const RegionId& region = Upgrades().CurUpgradesRegionId();
  const bool locked = Upgrades().IsKitLocked(region, KitType);
  int gold = 0;
  bool canPay = false, upgradable = false;
  // A locked kit skips the price lookup and keeps the defaults, which hide the upgrade button. For
  // an open kit, a zero price means that there is nothing to buy, and hides it too.
  if (!locked) {
    const PriceInfo price = Upgrades().GetUpgradePrice(region, Type);
    gold = price.Gold;
    canPay = Controller_Balance::Instance()->IsEnough(price);
    upgradable = !price.IsZero();
  }
  const int level = ShownLevel();
  if (LockSprite) LockSprite->SetActive(locked);
  for (size_t i = 0; i < LevelSprs.size(); ++i) {
    if (LevelSprs[i]) LevelSprs[i]->SetActive(static_cast<int>(i) == level && !locked);
  }
  // The order of the tests matters: PlayClips starts the clips as a side effect, so it may run
  // only when animation is wanted, and the sprite pulses only if there were no clips. The last
  // test protects the index when LevelSprs is empty.
  if (animate && !PlayClips() && level < static_cast<int>(LevelSprs.size()))
    AnimateSprite(LevelSprs[level], UpgradeEffectAnim);
  if (Controls) Controls->SetState(locked, upgradable, canPay, gold);
  // The cast to int comes before the subtraction, so an empty list gives -1, which no level
  // matches, and the icon stays hidden.
  if (BestIcon) BestIcon->SetActive(!locked && level == static_cast<int>(LevelSprs.size()) - 1);
}

void Machine::OnUpgradeChanged(const Upgrade_Change& e) {
  // Each card hears of every upgrade, so it ignores those of other types; otherwise all cards
  // would animate and play the sound together.
  if (e.UpgradeName != Type) return;
  ReSetup(true);
  Sound::Play(AudioEvent::UpgradeChanged);
}

// Not a plain query: the first time it finds the kit open it records the unlock as shown, so that
// the unboxing is not repeated. Call it only when a true answer will be acted on.
bool Machine::IsUnlockNow() {
  const RegionId& region = Upgrades().CurUpgradesRegionId();
  if (!Upgrades().IsUpgradesActive() || Upgrades().IsKitLocked(region, KitType)) return false;
  if (Upgrades().IsUpgradeUnlockAppeared(region, Type)) return false;
  Upgrades().UpgradeUnlockAppeared(region, Type);
  return true;
}

bool Machine::TryUnboxing() {
  if (!Unboxing) {
    if (const Ref<SceneObject> prefab = Manager_Common_Asset::Instance().LoadPrefab(AssetType::Upgrades, "Unboxing")) {
      Unboxing = Instantiate(prefab, Ref<Transform>(&GetTransform()));
      const Vector3 at = Unboxing->GetTransform().LocalPosition();
      // Only x and y come from the description; the depth stays as the prefab has it.
      Unboxing->GetTransform().SetLocalPosition({UnboxingPosition.x, UnboxingPosition.y, at.z});
    }
  }
  if (!Unboxing || LevelSprs.empty() || !LevelSprs.front()) return false;
  // A kit of the first level was there from the start: nothing to unwrap.
  if (Upgrades().GetKitMinimumLevel(Upgrades().CurUpgradesRegionId(), KitType).LevelIndex() == 0) return false;
  const Ref<SceneObject> first = LevelSprs.front();
  // Starts the first sprite at nothing; after _appearDelay it grows to full size over
  // _appearScaleDuration.
  first->GetTransform().SetLocalScale(0);
  _seqUnboxing = Helper_Tween::ReplaceSequence(this, _seqUnboxing, true)
                     .Insert(_appearDelay, Tween::Scale(first->GetTransform(), 1, _appearScaleDuration))
                     .AppendCallback([this, first] {
                       // Must wait for the growth to end, because AnimateSprite takes the sprite's
                       // current scale as the one to return to.
                       if (!PlayClips()) AnimateSprite(first, UpgradeEffectAnim);
                     });
  Unboxing->SetActive(true);
  return true;
}

// A card with clips of its own shows its change through them; one without pulses its look.
bool Machine::PlayClips() {
  // The result tells whether there were clips to play, which is how callers decide on the pulse
  // instead.
  const std::vector<Ref<ClipPlayer>> players = GetComponentsInChildren<ClipPlayer>();
  for (const Ref<ClipPlayer>& player : players) player->Play();
  return !players.empty();
}

void Machine::AnimateSprite(const Ref<SceneObject>& level, const Ref<Effect_Appear>& effect) {
  if (!level) return;
  Transform& target = level->GetTransform();
  const Vector3 scale = target.LocalScale();
  _seqSprite = Helper_Tween::ReplaceSequence(this, _seqSprite, true)
                   .Append(Tween::Scale(target, scale * 1.2f, 0.4f))
                   .Append(Tween::Scale(target, scale, 0.2f));
  // The effect starts at 0.3 s, just before the pulse reaches its peak of 1.2 times the scale at
  // 0.4 s. It is tested again inside because it may be gone by then.
  if (effect)
    _seqSprite.InsertCallback(0.3f, [effect] {
      if (effect) effect->Play();
    });
}

void Machine::TryUpgrade() {
  const RegionId region = Upgrades().CurUpgradesRegionId();
  const Ref<Starter_Upgrades>& starter = Starter_Upgrades::Instance();
  if (!starter) return;
  // The lock is checked before the price, so a tap on a locked card shakes the lock and opens the
  // notice without reaching the machine's window.
  if (Upgrades().IsKitLocked(region, KitType)) {
    if (Controls) Controls->ShakeLocked();
    return starter->OpenWindow_Upgrade_Notice(KitType);
  }
  const PriceInfo price = Upgrades().GetUpgradePrice(region, Type);
  if (!Upgrades().IsUpgradesActive()) return;
  // A zero price still opens the window, with the flag set to true, but returns before the
  // tutorial event, which is kept for upgrades that can be bought.
  if (price.IsZero()) return starter->OpenWindow_Machine_Info(Type, ChildUpgrades, UpgradeType, true, OtherMachineInfo);
  starter->OpenWindow_Machine_Info(Type, ChildUpgrades, UpgradeType, false, OtherMachineInfo);
  Controller_Tutorial::Instance()->EmitEvent("open_upgrade_window", Type);
  const Controller_Balance& balance = *Controller_Balance::Instance();
  // The tutorial is tried only if the balance covers the gold figure taken as a FromReal price,
  // does not cover the price itself, and the current city has at least 1 gold.
  if (balance.IsEnough(PriceInfo::FromReal(price.Gold)) && !balance.IsEnough(price) && balance.GetCurCityGold() >= 1)
    Controller_Tutorial::Instance()->TryBeginTutorial("BuyUpgradesForSpoons");
}
