#pragma once

#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "ids/booster_name.h"
#include "ids/level_id.h"

class Billboard;
class Button;
class CanvasGroup;
class Image;
class Tooltip;

/// A big board by the road that advertises a booster which a level gives for free: lit once the road to that level
/// is open, glowing and shaking once the booster can be claimed, and gone once the player has it.
class Bigboard_Booster final : public Component {
 public:
  static constexpr float SEQUENCE_DELAY = 1.3f;
  static constexpr float SCALE_FACTOR = 1.5f;

  void Describe(Fields& f) override;

  void Init();
  void UpdateState(bool forceHide);
  void TryShowTooltip();
  void HideBigboard(bool force);
  void SetActiveEffectsReadyOpenBooster(bool active);
  void StartBoosterAnimation();
  /// The ready animation has played long enough for the booster's hint window.
  bool AllowShowWindow() const { return _allowShowWindow; }

  BoosterName Booster = BoosterName::Cakes;
  Sprite LightSprite, UnLightSprite;
  Ref<Button> ShowButton;
  Ref<Image> ImageBooster;
  Ref<SceneObject> Glow;
  Ref<::Tooltip> Tooltip;
  bool IgnoreAutoSettings = false;

 private:
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Refresh() { UpdateState(false); }

  Ref<Image> _board;
  Ref<CanvasGroup> _group;
  LevelId _unlockLevel;
  Ref<Billboard> _unlockBillboard;
  TweenSequence _delaySeq, _animSeq;
  bool _allowShowWindow = false;
  bool _inited = false;
};

/// Hands the current town's boosters that are claimed in a window to the map's boards, left to right by level.
class Settings_Booster_Bigboards_Auto final : public Component {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;

  static std::vector<BoosterName> GetBoostersForBigboards();
  void SetupBoostersInBigboards(const std::vector<BoosterName>& boosters);
  void CheckBigboards();
  static int CompareBoosters(BoosterName a, BoosterName b);
  /// Authoring: lists every board of the scene that takes its booster from here, from left to right.
  void SearchAllBigboards();

  std::vector<Ref<Bigboard_Booster>> Bigboard_Boosters;

 private:
  void OnStart() override;
};
