/*
 * Runs a renovated place on the map: which of its item objects stands, what its price mark shows
 * and which effects play. A slot keeps no level itself; it asks the data provider, reached through
 * Controller_Build, for the current and the next item. Initialize shows the current item and gives
 * the mark its tap, which opens the window, and from there items are previewed, built or swapped.
 * A build buys first, reads the current item back and then shows it. The upgrade event makes each
 * subscribed slot refresh its mark, because the balance behind the prices is shared.
 */
#include "cooking/map/building/build_slot.h"

#include <algorithm>
#include <utility>

#include "base/fields.h"
#include "cooking/map/building/build_actions.h"
#include "cooking/map/building/build_data_provider.h"
#include "cooking/map/building/controller_build.h"
#include "cooking/map/building/window_build.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/ui/animation/helper_tween.h"
#include "engine/particles/particle_system.h"
#include "engine/render/image.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text.h"
#include "engine/scene/component_lookup.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "events/building_events.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"

REGISTER_COMPONENT(Content_Build_Item);
REGISTER_COMPONENT(BuildItem);
REGISTER_COMPONENT(BuildSlot);
REGISTER_COMPONENT(Region_Build);
REGISTER_COMPONENT(BuildIcon);
REGISTER_COMPONENT(Icon_Modified_Build);

void Content_Build_Item::Describe(Fields& f) { f("AnimationObject", AnimationObject); }

// An item

void BuildItem::Describe(Fields& f) {
  f("PreviewImage", PreviewImage);
  f("ItemChildAnimation", ItemChildAnimation);
  f("ItemName", ItemName).Required();
  f("HaveVariant", HaveVariant);
  f("IsPremium", IsPremium);
}

// The list is rebuilt from scratch, so repeated calls add no duplicates. Actions on inactive
// objects are included, as the item may be hidden at this time, but an action that is itself
// disabled now won't run later.
void BuildItem::RefreshActions() {
  _upgradeActions.clear();
  for (const Ref<Base_Build_Action>& action : GetObject().GetComponentsInChildren<Base_Build_Action>(Inactive::Include))
    if (action->IsEnabled()) _upgradeActions.push_back(action);
}

void BuildItem::OnPointerDown(const PointerEvent&) { EventManager::Fire(ExtraContent_MapClick{}); }

// Loads the content once; while Content is set, further calls return at once, so showing an item
// again makes no second copy. If there was no provider or template, Content stays empty and the
// next call tries again.
void BuildItem::LoadContent(Controller_Build& controller, const std::string& slot) {
  if (Content) return;
  if (IBuildDataProvider* data = controller.BuildData()) {
    if (const Ref<Content_Build_Item> source = data->LoadItemContent(slot, ItemName)) {
      Content = Instantiate(source, Ref<Transform>(&GetTransform()));
      // Puts the content ahead of the item's own children in sibling order.
      Content->GetTransform().SetSiblingIndex(0);
    }
  }
  // Has to follow the instantiation: the new content is a child of the item and may bring actions
  // that the gathering in OnWake could not see.
  RefreshActions();
}

// The content's part can be switched only after LoadContent, which is why the methods that show an
// item load first.
void BuildItem::SetAnimationState(bool on) {
  if (ItemChildAnimation) ItemChildAnimation->SetActive(on);
  if (Content && Content->AnimationObject) Content->AnimationObject->SetActive(on);
}

// Shows an item that was already built: it unlocks slots as a fresh build does, but runs no
// upgrade actions.
void BuildItem::Initialize(Controller_Build& controller, const std::string& slot) {
  LoadContent(controller, slot);
  GetObject().SetActive(true);
  SetAnimationState(true);
  UnlockSlot();
}

// Neither runs actions nor unlocks slots, so a preview can be given up by hiding it again. The
// content it loaded stays and is reused if the item is then built.
void BuildItem::PreviewObject(Controller_Build& controller, const std::string& slot) {
  LoadContent(controller, slot);
  GetObject().SetActive(true);
  SetAnimationState(false);
}

void BuildItem::ApplyObject(bool withActions, Controller_Build& controller, const std::string& slot) {
  LoadContent(controller, slot);
  GetObject().SetActive(true);
  SetAnimationState(true);
  // The actions run on an active object with its content in place, and before other slots are
  // unlocked.
  if (withActions) UpgradeActionsExecute();
  UnlockSlot();
}

// Without unload the content stays for a quick return. With it, the reference is cleared as well,
// otherwise LoadContent would take the destroyed copy for a loaded one.
void BuildItem::Deinitialize(bool unload) {
  GetObject().SetActive(false);
  SetAnimationState(false);
  if (unload && Content) {
    Content->GetObject().Destroy();
    Content = {};
  }
}

void BuildItem::UnlockSlot() {
  // Looks on the item's own object alone, unlike the upgrade actions, which are gathered from its
  // children too.
  for (const Ref<Slot_Unlock_Build>& unlock : GetObject().GetComponents<Slot_Unlock_Build>()) unlock->UnlockSlot();
}

void BuildItem::UpgradeActionsExecute() {
  // The list isn't renewed when Deinitialize destroys the content, so an entry may be empty by now
  // and is skipped.
  for (const Ref<Base_Build_Action>& action : _upgradeActions)
    if (action) action->UpgradeAction();
}

// A slot

void BuildSlot::Describe(Fields& f) {
  f("BuildItems", BuildItems);
  f("BuildSlotName", BuildSlotName).Required();
  f("BuildIcon", Icon);
  f("PostEffect", PostEffect);
  f("SelectEffect", SelectEffect);
  f("IsCafe", IsCafe);
  f("BuildSprites", BuildSprites);
}

void BuildSlot::OnStart() {
  // The flag keeps a second start from subscribing twice, and lets OnDestroy skip a slot that
  // never started.
  if (!_subscribed) EventManager::Subscribe(this, &BuildSlot::OnMapUpgrade);
  _subscribed = true;
  SelectEffectState(false);
  PostEffectState(false);
}

void BuildSlot::OnDestroy() {
  if (_subscribed) EventManager::Unsubscribe(this, &BuildSlot::OnMapUpgrade);
}

// Searched for on first use and then kept. If none is found the result is null, and the next call
// searches again.
Controller_Build* BuildSlot::GetController() {
  if (!_buildController) _buildController = FindComponent<Controller_Build>();
  return _buildController.Get();
}

IBuildDataProvider* BuildSlot::Data() {
  Controller_Build* controller = GetController();
  return controller ? controller->BuildData() : nullptr;
}

// Also true when there is no data, or no current entry to count the next level from, so it means
// that there is nothing to offer rather than strictly the top level.
bool BuildSlot::IsMaxUpgrade() {
  IBuildDataProvider* data = Data();
  return !data || !data->GetNextUpgradeOrDefault(BuildSlotName, BuildItems);
}

std::optional<int> BuildSlot::UpgradeLvl() {
  IBuildDataProvider* data = Data();
  return data ? data->GetCurrentLevelForSlot(BuildSlotName) : std::nullopt;
}

Ref<BuildItem> BuildSlot::CurrentBuildItem() {
  IBuildDataProvider* data = Data();
  return data ? data->GetCurrentItem(BuildSlotName, BuildItems) : Ref<BuildItem>();
}

Sprite BuildSlot::CurrentBuildSprite() {
  const std::optional<int> level = UpgradeLvl();
  if (BuildSprites.empty() || !level) return {};
  // Levels beyond the list keep the last picture: with three sprites, level 5 shows index 2. The
  // empty list must be ruled out above, since the upper bound would then be -1, below the lower
  // one.
  return BuildSprites[std::clamp(*level, 0, static_cast<int>(BuildSprites.size()) - 1)];
}

void BuildSlot::Initialize(Controller_Build* controller) {
  // An inactive slot is left untouched, and its mark gets no tap action until a later call finds
  // it active.
  if (!GetObject().IsActiveInHierarchy()) return;
  if (Icon) {
    // Hidden first, because UpdateMark leaves a locked slot's mark as it is; one with a price to
    // show is turned on again below.
    Icon->GetObject().SetActive(false);
    Icon->Initialize({this, &BuildSlot::OpenWindow_Build});
  }
  // Stored before the current item is set up, since that asks GetController. A null argument keeps
  // the one already known.
  if (controller) _buildController = controller;
  InitializeCurrentItem();
  UpdateMark();
  PostEffectState(false);
}

void BuildSlot::InitializeCurrentItem() {
  // Hides the objects without unloading their content, so at most one item stands afterwards and a
  // return to another is cheap.
  for (const Ref<BuildItem>& item : BuildItems)
    if (item) item->GetObject().SetActive(false);
  Controller_Build* controller = GetController();
  if (const Ref<BuildItem> current = CurrentBuildItem(); current && controller) {
    current->Initialize(*controller, BuildSlotName);
  } else if (!BuildItems.empty() && BuildItems.front()) {
    // With no current item known, the first one stands in as a bare object: no content is loaded
    // and no slot is unlocked.
    BuildItems.front()->GetObject().SetActive(true);
  }
}

// Prices the next item. No next item means no cost, and the mark is hidden; at a cost of 3 and a
// balance of 5 it shows 3 with the sprite for enough points. A locked slot returns early, so its
// item isn't checked for a first appearance either.
void BuildSlot::UpdateMark() {
  IBuildDataProvider* data = Data();
  if (!Icon || !IsUnlocked || !data) return;
  const Ref<BuildItem> next = data->GetNextUpgradeOrDefault(BuildSlotName, BuildItems);
  const std::optional<int> cost = next ? data->GetBuildItemCost(BuildSlotName, next) : std::nullopt;
  Icon->UpdateMarkState(cost, data->GetBuildPoints());
  if (const Ref<Icon_Modified_Build> modified = Icon.As<Icon_Modified_Build>()) modified->SetIcon(CurrentBuildSprite());
  CheckAppearing();
}

void BuildSlot::CheckAppearing() {
  IBuildDataProvider* data = Data();
  const Ref<BuildItem> current = CurrentBuildItem();
  if (!data || !current || data->IsItemAppeared(current->ItemName)) return;
  // Recorded before the animation starts, so later refreshes don't play it again. The city's
  // provider reports each item as appeared, so this point is reached on the event's map alone.
  data->SetItemAppeared(current->ItemName);
  if (Icon) Icon->AnimateIcon();
}

void BuildSlot::OpenWindow_Build() {
  Controller_Build* controller = GetController();
  if (!controller) return;
  // The window lets go of the slot it had before it is given this one; the other way round the
  // reset would come after the new slot was set.
  if (const Ref<Window_Build> window = controller->Window()) window->ResetPreviousSlot();
  controller->OpenWindowForSlot(*this);
  Controller_Tutorial::Instance()->EmitEvent("hammer");
}

// Shows an item without buying it. The choice is remembered so that BuildObject, called without an
// item, builds what the player is looking at.
void BuildSlot::PreviewObject(const Ref<BuildItem>& item) {
  Controller_Build* controller = GetController();
  if (BuildItems.empty() || !item || !controller) return;
  for (const Ref<BuildItem>& other : BuildItems)
    if (other) other->GetObject().SetActive(false);
  item->PreviewObject(*controller, BuildSlotName);
  _selectedPreviewItem = item;
  PostEffectState(true);
}

// Takes the given item first, else the previewed one, else the next upgrade. A previewed item is
// built without the post effect, which PreviewObject has already played.
void BuildSlot::BuildObject(const Ref<BuildItem>& item) {
  if (!GetController()) return;
  SelectEffectState(false);
  Ref<BuildItem> chosen = item;
  if (!chosen) {
    if (_selectedPreviewItem) {
      // Copied before the member is cleared, because ApplyBuild takes a reference and would
      // otherwise receive an empty item. Clearing it first also keeps a later call from building
      // the same preview again.
      const Ref<BuildItem> preview = _selectedPreviewItem;
      _selectedPreviewItem = {};
      return ApplyBuild(preview, false);
    }
    chosen = Data()->GetNextUpgradeOrDefault(BuildSlotName, BuildItems);
    if (!chosen) return;
  }
  ApplyBuild(chosen, true);
}

// The purchase goes first: its events reach every slot and the controller before the item shows. A refused one
// leaves the slot as it stood, so the item is applied only once the data names it as the slot's.
void BuildSlot::ApplyBuild(const Ref<BuildItem>& item, bool effect) {
  Controller_Build* controller = GetController();
  IBuildDataProvider* data = Data();
  if (!controller || !data || !item) return;
  PostEffectState(effect);
  data->BuyUpgrade(BuildSlotName, item->ItemName, false, item->IsPremium);
  const Ref<BuildItem> current = CurrentBuildItem();
  // A refusal shows as a current item other than the wanted one. Initialize then brings back the
  // item that stands in the data, hides a preview and turns the post effect off.
  if (current != item) {
    Initialize(controller);
    return;
  }
  // The replaced looks are unloaded, not just hidden. The new item is left out, so content loaded
  // by its preview isn't destroyed and created again.
  for (const Ref<BuildItem>& other : BuildItems)
    if (other && other != item) other->Deinitialize(true);
  item->ApplyObject(true, *controller, BuildSlotName);
  UpdateMark();
}

void BuildSlot::Rebuild(const Ref<BuildItem>& item) {
  Controller_Build* controller = GetController();
  if (!controller || !item) return;
  // Read before the purchase, which may change the answer; it decides below whether this is a
  // change of look at all.
  const Ref<BuildItem> current = CurrentBuildItem();
  for (const Ref<BuildItem>& other : BuildItems)
    if (other) other->GetObject().SetActive(false);
  SelectEffectState(false);
  // Upgrade actions run only if the look differs from the standing one, so confirming the same
  // variant doesn't repeat them. Here the item shows before the purchase, the reverse of
  // ApplyBuild.
  item->ApplyObject(current && current != item, *controller, BuildSlotName);
  Data()->BuyUpgrade(BuildSlotName, item->ItemName, true, false);
  controller->SetupInputControllerToVariantSlots(true);
}

std::vector<Ref<BuildItem>> BuildSlot::GetPreviewItems() const {
  std::vector<Ref<BuildItem>> previews;
  for (const Ref<BuildItem>& item : BuildItems)
    if (item && item->PreviewImage) previews.push_back(item);
  return previews;
}

void BuildSlot::SelectEffectState(bool on) {
  if (SelectEffect) SelectEffect->SetActive(on);
}

void BuildSlot::PostEffectState(bool on) {
  if (!PostEffect) return;
  // Turned off first so that an effect that is already on starts over instead of just staying on.
  PostEffect->SetActive(false);
  PostEffect->SetActive(on);
}

bool BuildSlot::CheckRebuild() {
  const Ref<BuildItem> current = CurrentBuildItem();
  return current && current->Input;
}

void BuildSlot::OnMapUpgrade(const ExtraContent_MapUpgrade& e) {
  Controller_Build* controller = GetController();
  // Each subscribed slot hears of the upgrade, but only the one it belongs to moves the progress
  // and hides the window.
  if (controller && e.Category == BuildSlotName) {
    controller->UpdateProgress(Icon);
    if (const Ref<Window_Build> window = controller->Window()) window->Hide(true);
    for (const Ref<BuildItem>& item : GetPreviewItems())
      if (item->ItemName == e.Upgrade && IsCafe) controller->SetupInputControllerToVariantSlots(true);
  }
  // Done for other slots' upgrades too: if a purchase takes the shared balance from 5 to 2, a mark
  // priced at 3 must switch to its not-enough look.
  UpdateMark();
}

// A region

void Region_Build::Describe(Fields& f) {
  f("Index", Index);
  f("Name", Name);
  f("BuildSlots", BuildSlots);
}

// The price mark

void BuildIcon::Describe(Fields& f) {
  f("EnoughStars", EnoughStars);
  f("NotEnoughStars", NotEnoughStars);
  f("RendererType", RendererType);
  f("Label", Label);
  f("Picture", Picture);
}

// Fills in what the scene left unbound and keeps the mark hidden until UpdateMarkState has a price
// for it.
void BuildIcon::OnWake() {
  if (!Label) Label = GetComponentInChildren<Text>(Inactive::Include);
  if (!Picture) Picture = GetComponent<Image>();
  GetObject().SetActive(false);
}

void BuildIcon::OnPointerDown(const PointerEvent&) {
  if (_action) _action();
}

void BuildIcon::UpdateMarkState(std::optional<int> cost, int points) {
  // No cost hides the mark, while a cost of 0 still shows it. A balance equal to the price is
  // enough: 3 points cover a price of 3.
  GetObject().SetActive(cost.has_value());
  if (cost) SetupPrice(*cost, points >= *cost);
}

void BuildIcon::SetupPrice(int price, bool enough) {
  if (Label) Label->SetText(std::to_string(price));
  const Sprite& sprite = enough ? EnoughStars : NotEnoughStars;
  // In SpriteRenderer mode a missing renderer leaves the look unchanged; Picture is used in the
  // other mode. An empty sprite changes neither, so the old look stays.
  if (sprite && RendererType == RendererTypes::SpriteRenderer) {
    if (const Ref<SpriteRenderer> renderer = GetComponent<SpriteRenderer>()) renderer->SetSprite(sprite);
  } else if (Picture && sprite) {
    Picture->SetSprite(sprite);
  }
  // Comes last, so a derived mark can put its own picture over the price sprite that was just set.
  OnPriceSprite(sprite);
}

void Icon_Modified_Build::Describe(Fields& f) {
  BuildIcon::Describe(f);
  f("DefaultSprite", DefaultSprite);
  f("GlowSprite", GlowSprite);
  f("Icon", LevelIcon);
  f("Effect_Appear", Effect_Appear);
}

void Icon_Modified_Build::OnWake() {
  EventManager::Subscribe(this, &Icon_Modified_Build::OnWindow_BuildChanged);
  // Must be taken before a tween touches the transform, because the pulse ends at this scale and
  // StopActiveAnimation restores it.
  _defaultScale = GetTransform().LocalScale();
  BuildIcon::OnWake();
}

void Icon_Modified_Build::OnDestroy() {
  EventManager::Unsubscribe(this, &Icon_Modified_Build::OnWindow_BuildChanged);
  // Ends the tween, which would otherwise go on working on this mark's transform.
  Helper_Tween::ResetSequence(_seq, true);
}

void Icon_Modified_Build::OnWindow_BuildChanged(const BuildingMeta_Window_BuildChanged& e) {
  // The mark of the window's slot starts to pulse and the others stop. An event without a slot
  // stops them all, as when no slot is being edited.
  if (e.BuildSlot && e.BuildSlot->Icon.Get() == this) {
    StartActiveAnimation();
  } else {
    StopActiveAnimation();
  }
}

void Icon_Modified_Build::StartActiveAnimation() {
  if (Picture && GlowSprite) {
    // Saved on the first start only; a second start without a stop would save the glow itself and
    // lose the price look.
    if (!_glowing) _beforeGlow = Picture->GetSprite();
    _glowing = true;
    Picture->SetSprite(GlowSprite);
  }
  // One round shrinks to 0.9 of the default scale and grows back, 0.3 for each half. It repeats
  // until the sequence is reset or replaced.
  _seq = Helper_Tween::ReplaceSequence(this, _seq, true)
             .Append(Tween::Scale(GetTransform(), _defaultScale * 0.9f, 0.3f))
             .Append(Tween::Scale(GetTransform(), _defaultScale, 0.3f))
             .SetLoops(-1);
}

// Back to the price's own look, which the purchase may have changed while it pulsed.
void Icon_Modified_Build::StopActiveAnimation() {
  // The flag is read and cleared in one step, so stopping a mark that doesn't glow leaves its
  // picture alone. With no saved look, DefaultSprite is used.
  if (Picture && std::exchange(_glowing, false)) Picture->SetSprite(_beforeGlow ? _beforeGlow : DefaultSprite);
  _seq = Helper_Tween::ResetSequence(_seq, true);
  // Set after the sequence is reset, since a pulse cut short can leave the mark at any size
  // between 0.9 and 1 of its default.
  GetTransform().SetLocalScale(_defaultScale);
}

// Called from SetupPrice after the price sprite was drawn. During a pulse the new sprite is kept
// for StopActiveAnimation and the glow is put back over it.
void Icon_Modified_Build::OnPriceSprite(const Sprite& sprite) {
  if (!_glowing) return;
  _beforeGlow = sprite;
  if (Picture && GlowSprite) Picture->SetSprite(GlowSprite);
}

void Icon_Modified_Build::SetIcon(const Sprite& sprite) {
  if (sprite && LevelIcon) LevelIcon->SetSprite(sprite);
}

void Icon_Modified_Build::AnimateIcon() {
  Transform& transform = GetTransform();
  const Vector3 scale = transform.LocalScale();
  // Replaces a running sequence. The mark grows to 1.2 of its scale by 0.4 and is back by 0.6.
  _seq = Helper_Tween::ReplaceSequence(this, _seq, true)
             .Insert(0, Tween::Scale(transform, scale * 1.2f, 0.4f))
             .Insert(0.4f, Tween::Scale(transform, scale, 0.2f));
  if (Effect_Appear) {
    // Cleared and switched off and on, so that a leftover of an earlier run doesn't show before
    // the new start.
    Effect_Appear->Clear();
    Effect_Appear->GetObject().SetActive(false);
    Effect_Appear->GetObject().SetActive(true);
    // The particles start at 0.3, shortly before the mark is largest at 0.4. The callback uses
    // this mark, and OnDestroy resets the sequence that holds it.
    _seq.InsertCallback(0.3f, {this, [this] { Effect_Appear->Play(); }});
  }
}
