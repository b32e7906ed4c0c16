#pragma once

#include <vector>

#include "cooking/map/level_locks.h"
#include "cooking/state/flow/net_bundle_tags.h"
#include "cooking/utils/pool.h"
#include "engine/render/sprite.h"
#include "engine/scene/event_list.h"
#include "engine/tween/tween.h"
#include "ids/region_id.h"

class CanvasGroup;
class Effect_Unboxing_Levels_On_Map;
class Image;
class Text;
class VectorClip;
struct Map_WinLevel;
struct UnboxingEffect_Finish;

/// The ribbon cut when a restaurant opens: the scissors snip, the ribbons fall away and the balloons rise.
class Animation_Cafe_Open final : public Component {
 public:
  void Describe(Fields& f) override;

  void PlayAnimation();

  Ref<VectorClip> BalloonsAnimation, ScissorsAnimation;
  Ref<CanvasGroup> Ribbons;
  EventList<Animation_Cafe_Open&> OnFinishedPlayingEvent;

 private:
  void OnDisable() override;
  void OnDestroy() override;
  void OnScissorsStopped(VectorClip&);
  void OnBalloonsStopped(VectorClip&);

  TweenSequence _seq;
};

/// The "coming soon" sign that a restaurant still out of reach puts up where the next one will stand. Pooled.
class Text_Coming_Soon final : public Component, public IPoolHandler {
 public:
  void Register() override { Pool::Register(this); }
  void Init() override {}
  void Deinit() override {}
};

/// A sparkle round a restaurant whose kitchen has every upgrade: it pops in, then breathes and turns for good.
class CafeGlow final : public Component {
 private:
  void OnStart() override;
  void OnDestroy() override;

  TweenSequence _seq;
  Tween _pulse, _turn;
  Vector3 _originalScale;
  Color _originalColor = Color::White();
};

/// Holds the label of a restaurant's key counter, for the restaurant to find.
class Counter_Cafe final : public Component {
 public:
  void Describe(Fields& f) override;

  Ref<::Text> Text;
};

/// A region's restaurant on the city map: the locker of the region's road, built up stage by stage as the region
/// before it earns its keys, and the way into its upgrades once open.
class Cafe final : public Locker_Levels_Road {
 public:
  void Describe(Fields& f) override;

  static const std::vector<Ref<Cafe>>& Instances();
  static Ref<Cafe> FindInstanceByRegionId(const ::RegionId& region);
  /// The previous region of the first cafe that waits to be opened, or empty.
  static ::RegionId FindReadyToCongratsCafe();

  const ::RegionId& RegionId();
  ::RegionId PrevRegionId() const;
  bool IsBundlesDownloaded() const;
  Ref<Transform> ReadyToOpenLogo() const;
  /// The tap.
  void TryOpen();
  /// Shows the download button and shakes it: the region's levels wait for it.
  void PointAtDownload();
  void TryShowAnim_Building();

  /// The stage picture for so many keys of so many.
  static int GetSpriteIndex(int current, int maximum, int spriteCount);

  int RegionIndex = 0;
  std::vector<Sprite> LevelSprs;
  Ref<Image> Picture;
  Ref<SceneObject> ReadyToOpen, UpgradeSign, FullUpgradeSign, CloseItems, CafeDownload;
  Ref<Text> Counter;
  std::vector<Ref<SceneObject>> OpenItems, CafeGlows;
  NetBundleTags CafeBundleTag{};
  float CenterOffset = 0;
  /// Where the opening ceremony plays, and the ceremony itself.
  Ref<Transform> OpenAnimRoot;
  /// Where the coming-soon sign goes, once; cleared after use.
  Ref<Transform> NextRestParent;
  Vector3 NextRestPosition, NextRestRotation;
  Ref<SceneObject> OpenAnimTemplate;
  Ref<Animation_Cafe_Open> OpenAnim;
  /// The building clip; without one, the map's pool lends one, placed and drawn as these say.
  Ref<VectorClip> Anim_Building;
  Vector3 BuildingPosition, BuildingScale;
  int BuildingOrder = 1;

 private:
  void OnWake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;
  void OnDestroy() override;
  void OnStateChanged() override { SetupImage(); }
  void SetupImage();
  void PlaceComingSoon();
  void SetCounterText();
  void ReSetupButton_Download();
  void SetupRecommendCount(int& current, int& maximum) const;
  void SetStage(int index);
  void OnEffectFinish(const UnboxingEffect_Finish& e);
  void OnWinLevel(const Map_WinLevel& e);
  void PrepareOpenAnim();
  void StopOpenAnim(Animation_Cafe_Open&);
  void StartAnim_Building();
  void PlayAnim_Building();
  void StopAnim_Building(VectorClip&);
  void FinishAnim_Building();

  ::RegionId _regionId;
  Ref<Effect_Unboxing_Levels_On_Map> _levelsUnboxingEffect;
  bool _showAnim_Building = false;
  int _oldStage = 0, _newStage = 0;
  /// The stage that the building clip ends on; -1 for none.
  int _spriteAfterBuilding = -1;
  TweenSequence _seq;
};
