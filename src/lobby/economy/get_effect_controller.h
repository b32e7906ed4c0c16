#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/geometry.h"
#include "base/task.h"
#include "economy/hud_anchors.h"
#include "economy/invalidate.h"
#include "engine/injection/service.h"
#include "engine/render/sprite.h"
#include "lobby/data/reward_data.h"

class GetEffect;
class SceneObject;
class Transform;

/// The HUD element that a released reward flies to.
NAMED_ENUM(BubbleTarget, None, Lives, Jewel, Flower, Cook, VIP);

/// Flies what the player has gained to the HUD element that counts it. Positions are in the world. Without a row, a
/// target or a layer, nothing flies.
class GetEffectController final : public Service {
 public:
  GetEffectController();
  /// None outside the lobby.
  static Ref<GetEffectController> Instance();

  /// None when the scene has no such element.
  static Ref<Transform> Anchor(HudAnchor anchor);
  static Ref<Transform> JewelImage();
  static Ref<Transform> VipPiggyImage();
  static Ref<Transform> GetTarget(BubbleTarget target);
  static HudAnchor TargetOf(ItemType type, bool currentBoard);
  static HudAnchor TargetOf(const Sprite& sprite);

  void Get(ItemType type, Vector3 start, bool currentBoard = false);
  Task<> GetWait(ItemType type, Vector3 start, bool currentBoard = false);
  void Get(ItemType type, Vector3 start, const Ref<Transform>& target);
  void Get(const Sprite& sprite, Vector3 start);
  void Get(const Sprite& sprite, Vector3 start, LobbyRewardType) { Get(sprite, start); }
  /// Without `counter`, the sprite's name tells which counter waits for it.
  void Get(const Sprite& sprite, Vector3 start, const Ref<Transform>& target,
           std::optional<Invalidate::TargetType> counter = {});
  Task<> GetAsync(Sprite sprite, Vector3 start, Ref<Transform> target,
                  std::optional<Invalidate::TargetType> counter = {});

  void PopInventory(ItemType type, Vector3 start);
  void PopFlowerInventory(ItemType type, Vector3 start);
  void ScaledOut(ItemType type, Vector3 start);

  /// Templates are named within "Effect/".
  void ShowText(std::string_view templateName, std::string text, Vector3 start);
  void ShowText_LobbyEvent(std::string_view templateName, std::string text, Vector3 start, bool applyMultiple);
  void ShowSlider_LobbyEvent(std::string_view eventKey, int from, int to);
  void ShowSlider_PeriodicalEvent(std::string_view eventKey, int from, int to, Vector3 start);
  Ref<SceneObject> ShowPeriodicalEventObjectFx(std::string_view eventKey, const Ref<Transform>& parent);
  Ref<SceneObject> ShowPeriodicalEventObjectFx(ItemCategory category, const Ref<Transform>& parent);
  /// The effect returns itself to the pool.
  void SpawnDespawnEffect(std::string_view effectName, const Ref<Transform>& parent);
};
