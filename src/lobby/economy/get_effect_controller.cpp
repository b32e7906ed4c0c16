/*
 * Works out which HUD element a gained item or sprite belongs to and sends a pooled icon flying
 * there. Public calls resolve the target through TargetOf or take the caller's, and reach Fly
 * directly or by way of FlyItem; Fly spawns a GetEffect under the Parent anchor and awaits it.
 * Calls that return nothing forget the task, while GetWait and GetAsync hand it back to callers
 * that must wait for the arrival. Texts and sliders use the same Parent anchor.
 */
#include "lobby/economy/get_effect_controller.h"
#include "lobby/features/seasonal/views/effect_text_lobby_event.h"

#include <algorithm>
#include <map>

#include "base/singleton.h"
#include "base/strings.h"
#include "boot/lobby_bindings.h"
#include "engine/content/resources.h"
#include "engine/scene/object_pool.h"
#include "lobby/board/merge_board_controller.h"
#include "lobby/data/data_item.h"
#include "lobby/data/rows/event_rows.h"
#include "lobby/delivery/atlas_config.h"
#include "lobby/economy/get_effect.h"
#include "lobby/economy/item_data_utils.h"
#include "lobby/features/passes/views/periodical_pass_views.h"
#include "lobby/features/seasonal/views/lobby_event_pass_slider.h"
#include "lobby/flow/screen_transition.h"

namespace {

using enum HudAnchor;

const LobbyController<GetEffectController> Bound{LobbySlot::GetEffectController};

// The curtain's own screen: a reward granted as a board opens flies to the board's buttons.
bool IsOnBoard() { return pingmu_guodu::ScreenState() == ScreenState::MissionGame; }

// CityMan and Season share one button. A board without a case, Main among them, falls to the main
// board's button.
HudAnchor ButtonOf(MergeBoardIdent board) {
  switch (board) {
    case MergeBoardIdent::LemonTree: return EventBoardButton;
    case MergeBoardIdent::FlowerGarden: return FlowerBoardButton;
    case MergeBoardIdent::CityMan:
    case MergeBoardIdent::Season: return CityManEventBoardButton;
    case MergeBoardIdent::Fortress: return FortressEventBoardButton;
    default: return MainBoardButton;
  }
}

// Without a parent nothing is taken from the pool. The name is completed to a path, "EffetcText"
// to "Effect/EffetcText", and that template must exist, since the result of Get is dereferenced;
// ShowText_LobbyEvent asks Resources::Exists first for this reason.
Ref<SceneObject> SpawnEffect(std::string_view name, const Ref<Transform>& parent) {
  return parent ? ObjectPool::Spawn(*Resources::Get(std::string("Effect/").append(name)), parent) : nullptr;
}

// The target is checked before spawning, so an icon with nowhere to go never leaves the pool.
// Arguments are taken by value because the coroutine can outlive the call that started it.
Task<> Fly(Sprite icon, Vector3 start, Ref<Transform> target, Invalidate::TargetType counter, bool punch = true) {
  const auto effect = target ? GetEffect::Spawn(GetEffectController::Anchor(Parent)) : nullptr;
  if (effect) co_await effect->Fly(icon, start, target, counter, punch);
}

Task<> FlyItem(ItemType type, Vector3 start, Ref<Transform> target, bool punch = true) {
  if (!DataItem::GetData(type)) co_return;
  co_await Fly(AtlasConfig::Instance().GetItemIcon(type), start, target, Invalidate::GetTargetType(type), punch);
}

}  // namespace

GetEffectController::GetEffectController() { Global<Ref<GetEffectController>>() = this; }

Ref<GetEffectController> GetEffectController::Instance() { return Global<Ref<GetEffectController>>(); }

Ref<Transform> GetEffectController::Anchor(HudAnchor anchor) { return HudAnchorAt(anchor); }

Ref<Transform> GetEffectController::JewelImage() { return Anchor(HudAnchor::JewelImage); }

Ref<Transform> GetEffectController::VipPiggyImage() { return Anchor(HudAnchor::VipPiggyImage); }

Ref<Transform> GetEffectController::GetTarget(BubbleTarget target) {
  switch (target) {
    case BubbleTarget::Lives: return Anchor(Lives);
    case BubbleTarget::Flower: return Anchor(FlowerBoardButton);
    case BubbleTarget::Cook: return Anchor(RegionalButton);
    case BubbleTarget::VIP: return Anchor(Vip);
    default: return Anchor(Jewel);
  }
}

// Currencies and points go to their counter whatever the screen; only the remaining items depend
// on it. Off the board, a lemon item goes to EventBoardButton, or with `currentBoard` to
// MainBoardButton. With the main board open, the same item goes to LobbyHUDButton because it
// belongs elsewhere, or with `currentBoard` to StackButton.
HudAnchor GetEffectController::TargetOf(ItemType type, bool currentBoard) {
  switch (DataItem::GetCategory(type)) {
    case ItemCategory::Gold: return Currency;
    case ItemCategory::XP: return Level;
    case ItemCategory::Jewel: return Jewel;
    case ItemCategory::huoli: return Energy;
    case ItemCategory::jijie_muban_jingyanzhi: return SeasonXPMissionGame;
    case ItemCategory::shijian_jingyanzhi: return EventBoardButtonMissionGame;
    default: break;
  }
  const MergeBoardIdent own = ItemDataUtils::GetBoard(type);
  if (!IsOnBoard()) return currentBoard ? MainBoardButton : ButtonOf(own);
  const MergeBoardIdent open = MergeBoardController::OpenBoard();
  // No open board counts as Main, so a main board item still goes to the stack button while the
  // screen is already the board's but none is open.
  const bool isAtHome = own == (open == MergeBoardIdent::None ? MergeBoardIdent::Main : open);
  return currentBoard || isAtHome ? StackButton : LobbyHUDButton;
}

// The tests run in order and the first match wins, so a narrow word must stand before a wider one
// that it contains.
HudAnchor GetEffectController::TargetOf(const Sprite& sprite) {
  const std::string_view name = sprite.ShortName();
  const auto has = [name](auto... words) { return (Strings::Contains(name, words) || ...); };
  // The last word of each currency is what its tiered icons are called.
  if (has("img_Halloween_0") || name == "tuxiang_tubiao_wanshengjie_fangzi") return HalloweenPoint;
  // Must precede the next test: "EventCoin" contains "Coin" and "shijian_yingbi" contains
  // "yingbi", so event coins would otherwise fly to the Currency anchor.
  if (has("EventCoin", "shijian_yingbi")) return IsOnBoard() ? QuestBoardButtonMissionGame : QuestBoardButton;
  if (has("Coin", "Gold", "yingbi")) return Currency;
  if (has("Diamond", "Jewel", "zuanshi")) return Jewel;
  // "huoli_hezi_01" cancels the match on "Energy" alone, and such a name goes on to the tests
  // below unless it also has one of the other two words.
  if ((has("Energy") && !has("huoli_hezi_01")) || has("huoli_wuqiong", "huoli_0")) return Energy;
  if (has("XP")) return Level;
  if (has("img_DecorItem_")) return LobbyHUDButton;
  if (Strings::Contains(Strings::ToLower(name), "plantxp")) return FlowerBoardQuestPeriodicalPassPoint;
  if (has("User_pic_", "yonghu_tupian_")) return Settings;
  return IsOnBoard() ? StackButton : MainBoardButton;
}

void GetEffectController::Get(ItemType type, Vector3 start, bool currentBoard) {
  GetWait(type, start, currentBoard).Forget();
}

Task<> GetEffectController::GetWait(ItemType type, Vector3 start, bool currentBoard) {
  return FlyItem(type, start, Anchor(TargetOf(type, currentBoard)));
}

void GetEffectController::Get(ItemType type, Vector3 start, const Ref<Transform>& target) {
  FlyItem(type, start, target).Forget();
}

void GetEffectController::Get(const Sprite& sprite, Vector3 start) { Get(sprite, start, Anchor(TargetOf(sprite))); }

void GetEffectController::Get(const Sprite& sprite, Vector3 start, const Ref<Transform>& target,
                              std::optional<Invalidate::TargetType> counter) {
  GetAsync(sprite, start, target, counter).Forget();
}

Task<> GetEffectController::GetAsync(Sprite sprite, Vector3 start, Ref<Transform> target,
                                     std::optional<Invalidate::TargetType> counter) {
  return Fly(sprite, start, target, counter.value_or(Invalidate::GetTargetType(sprite)));
}

void GetEffectController::PopInventory(ItemType type, Vector3 start) {
  FlyItem(type, start, Anchor(InventoryButton), false).Forget();
}

void GetEffectController::PopFlowerInventory(ItemType type, Vector3 start) {
  if (const auto effect = GetEffect::Spawn(Anchor(Parent))) effect->PopOut(type, start).Forget();
}

void GetEffectController::ScaledOut(ItemType type, Vector3 start) {
  if (const auto effect = GetEffect::Spawn(Anchor(Parent))) effect->ScaleOut(type, start).Forget();
}

// An empty name falls back to the plain template. Whatever the template, it must carry an
// EffetcText, as the component is used at once.
void GetEffectController::ShowText(std::string_view templateName, std::string text, Vector3 start) {
  const auto effect = SpawnEffect(templateName.empty() ? "EffetcText" : templateName, Anchor(Parent));
  if (effect) effect->GetComponent<EffetcText>()->SetEffectAsync(std::move(text), start).Forget();
}

void GetEffectController::ShowText_LobbyEvent(std::string_view templateName, std::string text, Vector3 start,
                                              bool applyMultiple) {
  // Each kind of event floats its points in its own template, which can show the multiplier's badge.
  if (!Resources::Exists(std::string("Effect/").append(templateName))) return;
  const auto effect = SpawnEffect(templateName, Anchor(Parent));
  const auto view = effect ? effect->GetComponent<EffectText_LobbyEvent>() : nullptr;
  if (!view) {
    // Without the view no animation starts, so the object goes back to the pool here rather than
    // staying on the layer.
    if (effect) ObjectPool::Despawn(*effect);
    return;
  }
  view->SetEffectAsync(std::move(text), start, applyMultiple).Forget();
}

void GetEffectController::ShowSlider_LobbyEvent(std::string_view eventKey, int from, int to) {
  ShowLobbyEventPassSlider(Anchor(Parent), eventKey, from, to);
}

void GetEffectController::ShowSlider_PeriodicalEvent(std::string_view eventKey, int from, int to, Vector3 start) {
  ShowPeriodicalPassSlider(Anchor(Parent), eventKey, from, to, start);
}

// Gives none for an unknown key, a row without an effect name or a missing parent. The object is
// handed to the caller, and nothing here returns it to the pool.
Ref<SceneObject> GetEffectController::ShowPeriodicalEventObjectFx(std::string_view eventKey,
                                                                  const Ref<Transform>& parent) {
  const auto* event = GameData::Find<GameData::PeriodicalEventData>(eventKey);
  const auto effect = event && !event->UIObjectFx.empty() ? SpawnEffect(event->UIObjectFx, parent) : nullptr;
  if (effect) {
    // A pooled object may come back with the place and size of its last use, so both are reset
    // under the new parent.
    effect->GetTransform().SetLocalPosition({});
    effect->GetTransform().SetLocalScale(1);
  }
  return effect;
}

// The row holds its category as text, so the enum's name is compared. The first matching row
// decides, even if it has no effect to show.
Ref<SceneObject> GetEffectController::ShowPeriodicalEventObjectFx(ItemCategory category, const Ref<Transform>& parent) {
  for (const auto& event : GameData::All<GameData::PeriodicalEventData>()) {
    if (event.ItemCategory == EnumName(category)) return ShowPeriodicalEventObjectFx(event.Key, parent);
  }
  return nullptr;
}

void GetEffectController::SpawnDespawnEffect(std::string_view effectName, const Ref<Transform>& parent) {
  SpawnEffect(effectName, parent ? parent : Anchor(Parent));
}
