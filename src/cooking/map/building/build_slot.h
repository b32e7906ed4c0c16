#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/input/pointer.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

class Base_Build_Action;
class BuildIcon;
class Controller_Build;
class Controller_Build_Input;
class IBuildDataProvider;
class Image;
class ParticleSystem;
class Text;
struct BuildingMeta_Window_BuildChanged;
struct ExtraContent_MapUpgrade;

/// The root of an item's content: what shows while the item stands built.
class Content_Build_Item final : public Component {
 public:
  void Describe(Fields& f) override;

  Ref<SceneObject> AnimationObject;
};

/// One look of a build slot: a level, or one of a level's variants.
class BuildItem final : public Component, public IPressHandler {
 public:
  void Describe(Fields& f) override;

  void Initialize(Controller_Build& controller, const std::string& slot);
  void PreviewObject(Controller_Build& controller, const std::string& slot);
  void ApplyObject(bool withActions, Controller_Build& controller, const std::string& slot);
  void Deinitialize(bool unload);
  void LoadContent(Controller_Build& controller, const std::string& slot);
  void SetAnimationState(bool on);
  void UnlockSlot();
  void UpgradeActionsExecute();

  /// Pictured on the window's variant buttons; items with one are the slot's preview items.
  Sprite PreviewImage;
  Ref<SceneObject> ItemChildAnimation;
  std::string ItemName;
  bool HaveVariant = false;
  /// Bought with spoons on the event's map.
  bool IsPremium = false;
  Ref<Content_Build_Item> Content;
  std::shared_ptr<Controller_Build_Input> Input;

 private:
  void OnWake() override { RefreshActions(); }
  void OnPointerDown(const PointerEvent&) override;
  void RefreshActions();

  std::vector<Ref<Base_Build_Action>> _upgradeActions;
};

/// A place on a map that is renovated level by level: its item objects, its price mark and its effects.
class BuildSlot final : public Component {
 public:
  void Describe(Fields& f) override;

  void Initialize(Controller_Build* controller);
  void InitializeCurrentItem();
  void UpdateMark();
  void CheckAppearing();
  /// The mark's tap.
  void OpenWindow_Build();
  void PreviewForRebuild() { OpenWindow_Build(); }
  void PreviewObject(const Ref<BuildItem>& item);
  void BuildObject(const Ref<BuildItem>& item);
  void ApplyBuild(const Ref<BuildItem>& item, bool effect);
  void Rebuild(const Ref<BuildItem>& item);
  std::vector<Ref<BuildItem>> GetPreviewItems() const;
  void SelectEffectState(bool on);
  void PostEffectState(bool on);
  bool CheckRebuild();

  bool IsMaxUpgrade();
  std::optional<int> UpgradeLvl();
  Ref<BuildItem> CurrentBuildItem();
  Sprite CurrentBuildSprite();
  Controller_Build* GetController();
  IBuildDataProvider* Data();

  std::vector<Ref<BuildItem>> BuildItems;
  std::string BuildSlotName;
  Ref<BuildIcon> Icon;
  Ref<SceneObject> PostEffect, SelectEffect;
  bool IsCafe = false;
  std::vector<Sprite> BuildSprites;
  bool IsUnlocked = false;

 private:
  void OnStart() override;
  void OnDestroy() override;
  void OnMapUpgrade(const ExtraContent_MapUpgrade& e);

  Ref<Controller_Build> _buildController;
  Ref<BuildItem> _selectedPreviewItem;
  bool _subscribed = false;
};

/// The slots of a city map's region, unlocked together.
class Region_Build final : public Component {
 public:
  void Describe(Fields& f) override;

  int Index = 0;
  /// "Region" and the index, as the build data names it.
  std::string Name;
  std::vector<Ref<BuildSlot>> BuildSlots;
  bool IsUnlocked = false;
};

/// A slot's price mark: the next item's price, and whether the balance covers it.
class BuildIcon : public Component, public IPressHandler {
 public:
  NAMED_MEMBER_ENUM(RendererTypes, Image, SpriteRenderer);

  void Describe(Fields& f) override;

  void Initialize(Action<> action) { _action = std::move(action); }
  void UpdateMarkState(std::optional<int> cost, int points);
  void SetupPrice(int price, bool enough);
  /// A first appearance of the slot's item.
  virtual void AnimateIcon() {}
  virtual void OnPriceSprite(const Sprite&) {}

  Sprite EnoughStars, NotEnoughStars;
  RendererTypes RendererType = RendererTypes::Image;
  Ref<Text> Label;
  Ref<Image> Picture;

 protected:
  void OnWake() override;
  void OnPointerDown(const PointerEvent&) override;

  Action<> _action;
};

/// A mark that shows the slot's level and pulses while the window edits its slot.
class Icon_Modified_Build final : public BuildIcon {
 public:
  void Describe(Fields& f) override;

  void SetIcon(const Sprite& sprite);
  void StartActiveAnimation();
  void StopActiveAnimation();
  void AnimateIcon() override;
  void OnPriceSprite(const Sprite& sprite) override;

  Sprite DefaultSprite, GlowSprite;
  Ref<Image> LevelIcon;
  Ref<ParticleSystem> Effect_Appear;

 private:
  void OnWake() override;
  void OnDestroy() override;
  void OnWindow_BuildChanged(const BuildingMeta_Window_BuildChanged& e);

  TweenSequence _seq;
  Vector3 _defaultScale{1, 1, 1};
  Sprite _beforeGlow;
  bool _glowing = false;
};
