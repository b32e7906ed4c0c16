#pragma once

#include <map>
#include <string>
#include <vector>

#include "base/enum.h"
#include "base/geometry.h"
#include "engine/render/sprite.h"
#include "engine/tween/tween.h"
#include "lobby/map/interaction_objects.h"

class PlaceableObjFacade;
class SceneObject;
class SpriteFlash;
class SpriteRenderer;
struct ChangeableObjData;
struct ChangeableChildData;
namespace GameData {
struct ChangeableObjectData;
}

/// The kinds of decoration spot; each name is the key of the spot's row of options.
NAMED_ENUM(ChangeableType, Flowers_0 = 0, Flowers_1, Flowers_2, Flowers_3, Flowers_4, Flowers_5, Flowers_6, Flowers_7,
           Flowers_8, Flowers_9, Flowers_10, DecoMansion_Base, DecoMansion_Stairs, DecoMansion_Road, DecoMansion_Pond,
           DecoMansion_Trees, DecoMansion_Statue, DecoMansion_BushDoor, DecoMansion_Bridge, DecoMansion_BirdgeDeco,
           DecoMansion_Gazebo, DecoMansion_Bench, DecoMansion_GazeboFlowers, DecoMansion_Parasol, DecoMansion_PoolBase,
           DecoMansion_PoolDeco, DecoMansion_Lantern, DecoMansion_PoolFlowers, DecoMansion_FrontTrees,
           DecoMansion_FrontPumpkins, DecoMansion_Fence, DecoMansion_Table, DecoMansion_TableFlowers, DecoMansion_Lamps,
           DecoMansion_LeftFlowers, DecoMansion_TotalFlowers, DecoMansion_Roof, DecoMansion_Mansion,
           DecoMansion_RoofDeco, DecoMansion_MrPumpkin, DecoMansion_Witch, DecoMansion_TotalFlowersDeco,
           DecoMansion_RoofDeco2, DecoMansion_MansionDeco, DecoMansion_ParasolDeco, DecoMansion_RoofDeco3,
           DecoFrontGate_Main = 100, DecoFrontGate_Road, DecoFrontGate_Wall, DecoFrontGate_CustomDefault,
           DecoFrontGate_CustomDeco, DecoFrontGate_CustomDeco1, DecoFrontGate_CustomDeco2, DecoFrontGate_CustomDeco3,
           DecoFrontGate_CustomDeco4, DecoFrontGate_CustomDeco5, DecoFrontGate_CustomDeco6, DecoFrontGate_CustomDeco7,
           DecoFrontGate_CustomDeco8, DecoCentralRoad_Base = 200, DecoCentralRoad_Road, DecoFountain_Gate = 300,
           DecoFountain_OuterFlowers, DecoFountain_OuterFlowersDeco, DecoFountain_Fountain, DecoFountain_FountainDeco,
           DecoFountain_FountainDeco2, DecoFountain_Bush, DecoFountain_Flowers1, DecoFountain_Flowers2,
           DecoFountain_Bench, DecoFountain_Trees, DecoFountain_TreesDeco, DecoPool_Lamps = 400, DecoPool_Gate,
           DecoPool_Bush, DecoPool_OuterFlowers, DecoPool_OuterFlowersDeco, DecoPool_Flowers, DecoPool_Tree,
           DecoPool_Tile, DecoPool_Pool, DecoPool_PoolDeco, DecoPool_PoolTile, DecoPool_Parasol, DecoPool_ParasolDeco,
           DecoPool_TileDeco, DecoTerrarium_Outside = 500, DecoTerrarium_OutsideDeco, DecoTerrarium_Pond,
           DecoTerrarium_Flowers, DecoTerrarium_Statue, DecoTerrarium_Trees, DecoTerrarium_TreesDeco,
           DecoTerrarium_Stairs, DecoTerrarium_OutsideDeco2, DecoTerrarium_PondDeco, DecoTerrarium_FlowersDeco,
           DecoFlowerGardenEvent_Base = 600, DecoFlowerGardenEvent_Stairs, DecoFlowerGardenEvent_FlowerPot,
           DecoFlowerGardenEvent_Gate, DecoFlowerGardenEvent_GateDeco, DecoFlowerGardenEvent_FlowerStand,
           DecoFlowerGardenEvent_Wall, DecoFlowerGardenEvent_Flowers, DecoFlowerGardenEvent_FlowersDeco,
           DecoFlowerGardenEvent_BaseDeco, DecoFlowerGardenEvent_BaseDeco2, DecoFlowerGardenCustom_SmallFountain = 700,
           DecoFlowerGardenCustom_SideTree, DecoFlowerGardenCustom_Dais, DecoFlowerGardenCustom_DaisDeco,
           DecoFlowerGardenCustom_Base, DecoFlowerGardenCustom_Tile, DecoFlowerGardenCustom_Fence,
           DecoFlowerGardenCustom_FenceDeco, DecoFlowerGardenCustom_Trees, DecoFlowerGardenCustom_Gazebo,
           DecoFlowerGardenCustom_Bench, DecoFlowerGardenCustom_FrozenPond, DecoFlowerGardenCustom_HeartFlower,
           DecoFlowerGardenCustom_FlowerBase, DecoFlowerGardenCustom_ParasolBench,
           DecoFlowerGardenCustom_FishFountainBase, DecoFlowerGardenCustom_FishFountain,
           DecoFlowerGardenCustom_FishFountainDeco, DecoFlowerGardenCustom_Plants, DecoFlowerGardenCustom_Flowers,
           DecoFlowerGardenCustom_CenterDeco, DecoFlowerGardenCustom_CenterTree, DecoFlowerGardenCustom_GazeboDeco,
           DecoFlowerGardenCustom_FlowerFence, DecoFlowerGardenCustom_HeartFlowerDeco, BotanicalGarden_Flowers_0 = 800,
           BotanicalGarden_Flowers_1, BotanicalGarden_Flowers_2, BotanicalGarden_Flowers_3, BotanicalGarden_Flowers_4,
           BotanicalGarden_Flowers_5, BotanicalGarden_Flowers_6, BotanicalGarden_Plant_0);

/// Objects that stand in for a look while it is being unveiled, and the ones they hide meanwhile.
struct ChangeableChildAppearFXData {
  void Describe(Fields& f);

  bool HaveEffect() const { return !goList.empty() || !goListOff.empty(); }
  /// The recorded state of `goListOff` object k; false when none was recorded.
  bool IsActiveOff(size_t k) const { return k < isActiveOff.size() && isActiveOff[k]; }
  /// Records what it will change, then shows its objects and hides the others.
  void On();
  /// Hides its objects and gives the others back their recorded states.
  void Off();

  std::vector<Ref<SceneObject>> goList;
  std::vector<Ref<SceneObject>> goListOff;
  float appearTime = 5;
  std::vector<bool> isActive;
  std::vector<bool> isActiveOff;
};

/// Objects of a look that show only while further decorations are owned.
struct ChangeableChildAdditionalData {
  void Describe(Fields& f);
  /// The option row that lists the decorations it needs, looked up once.
  const GameData::ChangeableObjectData* Record();

  ChangeableType changeableType = ChangeableType::Flowers_0;
  std::vector<Ref<SceneObject>> goList;
  std::vector<Ref<SceneObject>> goListOff;
  std::vector<Ref<PlaceableObjFacade>> placeableListOff;
  ChangeableChildAppearFXData appearFXData;

 private:
  bool _looked = false;
  const GameData::ChangeableObjectData* _record = nullptr;
};

/// A picture that pops when its look comes or goes, as it stood when first seen.
struct ChangeableChildImageFXData {
  Ref<SpriteRenderer> renderer;
  Ref<SpriteFlash> flash;
  Vector3 localPos;
  Vector3 localScale{1, 1, 1};
};

/// One look of one part of a spot.
struct ChangeableChildImageData {
  void Describe(Fields& f);

  /// Switches the objects of this look at once; unless `fromInit`, with the install effects. A group of type `force`
  /// shows whatever is owned, and `forceKey` counts as owned.
  void ObjectOnOff(const ChangeableChildData& parent, bool onOff, bool fromInit,
                   ChangeableType force = ChangeableType::Flowers_0, const std::string& forceKey = {});
  /// The same, one object after another; `owner` ends it when it goes.
  Task<> ObjectOnOffAsync(Ref<Component> owner, const ChangeableChildData* parent, bool onOff, bool fromInit,
                          ChangeableType forceChangeableType, bool force);
  /// The pop of the objects that this look shows or hides, and the install sparkle on them.
  void TryChangeFX(bool onOff);
  bool HaveObjects(ChangeableChildAdditionalData& additional, const ChangeableChildData* parent, bool onOff,
                   ChangeableType forceChangeableType, const std::string& forceKey);
  /// Flashes the pictures that this look shows, or those it hides.
  void ChangeFinished(bool onOff);
  void TryFlash() { ChangeFinished(true); }
  void TryFlashLoop(bool onOff);
  /// Lists the look's pictures once; also for the authoring tools.
  void AddSpriteRenderers() { BuildTargets(); }

  Sprite image;
  /// What the look becomes once it has grown.
  Sprite spriteAfter;
  Vector3 localPos;
  std::vector<Ref<SceneObject>> goList;
  std::vector<Ref<SceneObject>> goListOff;
  /// Decorations whose parts step aside while this look shows.
  std::vector<Ref<PlaceableObjFacade>> placeableListOff;
  std::vector<ChangeableChildAdditionalData> additionalDatas;
  ChangeableChildAppearFXData appearFXData;
  std::vector<ChangeableChildImageFXData> _spriteRenderers;
  std::vector<ChangeableChildImageFXData> _spriteRenderersOff;
  int _index = -1;

 private:
  void FindIndex(const ChangeableChildData& parent);
  void BuildTargets();
  void SwitchPlaceables(bool onOff);
  void SwitchAdditional(ChangeableChildAdditionalData& additional, bool show);

  bool _targetsBuilt = false;
};

/// One part of a spot: a picture with one look per variant.
struct ChangeableChildData {
  void Describe(Fields& f);

  Ref<SpriteRenderer> spriteRenderer;
  std::vector<ChangeableChildImageData> imageDatas;
};

/// The part as it was authored, so that a rollback can bring it back.
class ChangeableChildFacade {
 public:
  explicit ChangeableChildFacade(Ref<SpriteRenderer> renderer);

  void Rollback();
  void Change(const Sprite& sprite, Vector3 position);
  void SetOnOff(bool onOff);
  /// A placed decoration flashes once, when its renderer carries a flash.
  void Flash();
  Transform* transform() const;

  Ref<SpriteRenderer> spriteRenderer;
  Sprite defaultSprite;
  Vector3 localPos;
  Vector3 localScale{1, 1, 1};
  Tween moveTweener;
  Tween scaleTweener;
  Tween colorTweener;
};

/// A decoration spot whose look the player chooses by holding a finger on it.
class ChangeablePressInteractionObj final : public PressInteractionObj {
 public:
  static constexpr float ChangeablePressDuration = 0.7f;

  void Describe(Fields& f) override;

  /// Shows a saved choice.
  void TryChange(const ChangeableObjData& data, bool showEffect);
  /// Shows a decoration that the player may not own yet, as a shop's preview does.
  void TryPreview(const ChangeableObjData& data, bool showEffect = false);
  /// Switches every part to variant `index`: at once, or part after part with their objects staggered.
  void TryChange(int index, bool fromInit, ChangeableType forceChangeableType = ChangeableType::Flowers_0,
                 bool showEffect = false, const std::string& forceKey = {});
  /// Back to the default look.
  void Rollback(bool fromInit);
  /// Arms the growth of a saved choice: once its hours are over the spot shows its grown look and opens its quest.
  using PressInteractionObj::StartTimer;
  void StartTimer(const GameData::ChangeableObjectData* row, const ChangeableObjData& data);
  /// The grown look of variant `index`; `spriteKey` names a lobby picture for parts that have none of their own.
  void TryChangeAfter(int index, const std::string& spriteKey);
  /// Shrinks and fades the decoration away, back to the default look.
  void SetChangeableItemOff();
  void SetAppear(bool on);
  void SetCanChangeables(bool on);
  bool HasImageIdx(int index) const;
  void TryChangeFX(int index, bool isDefault);
  void TryStartChange() { SetCanChangeables(false); }
  void FinishChanged();
  bool IsExpired(const ChangeableObjData& data) const;
  /// Its quests are done.
  bool IsOpen() const;

  /// The garden's planting lesson: its one line asks for a press on this very spot.
  bool CheckTutorial() const;
  bool HaveAppearEffect(int index) const;
  void TryFlash(int index);
  void TryFlashLoop(int index, bool onOff);
  /// The look that shows `lobbyObject` through its extra objects, and their type; -1 when none does.
  int GetChangeableIndex(const std::string& lobbyObject, ChangeableType& type);
  /// Unveils variant `index`, or ends that and shows the variant again.
  Task<> ShowAppearEffect(int index, bool on);
  void StartFade(ChangeableChildFacade& part, float from, float to, float duration, Action<> onComplete = {});

  void OnPressed() override;
  bool IsCanChange() const override;
  bool IsDialogueProgress() const override;
  void ChangeFailed() override;

  // Authoring tools for the looks' data of a template; they act only behind the testers' gate.
  void DescribeOperations(Operations& op) override;
  void Init_Prefab(std::string area, int spotIndex);
  void Test_Init();
  void Test_AddSpriteToFlower(const Sprite& sprite);
  void Test_AddSpriteRenderer(const Ref<SpriteRenderer>& renderer);
  void Test_AddWitheredFlower(const Sprite& sprite);
  void Test_InitLocalPos();
  void Test_CustomLobbyFromTo(bool isClear, const Sprite& from, const Sprite& to, const Sprite& to2,
                              const Ref<Transform>& targetParent, int targetIndex);
  void Test_CustomLobbyFromTo(const Sprite& from, const Ref<Transform>& targetParent);
  void Test_AddEmptyDataWithDisableObjects();
  void Test_AddEmptyDataWithDisableAddtionalObjects();
  void Test_AddEmptyDataWithDisableObjects(int variant);
  void Test_AddDisableTargetRendererData();
  void Test_ResetTargetOrders(std::string parentName);
  void Test_CheckEmptyData();
  void Test_MovePosToCenter();
  /// Moves the spot to the target, or to the middle of its objects, which stay where they are.
  void Test_MovePos(const Ref<Transform>& target);
  void Test_AddSpriteFlash();
  void Test_SetPos();
  /// Puts the pieces of a spot moved since `Test_SetPos` back where they were.
  void Test_MovePos();

  std::string mapArea;
  int index = 0;
  ChangeableType dataType = ChangeableType::Flowers_0;
  std::vector<Ref<SceneObject>> Go_CanChangeables;
  std::vector<ChangeableChildData> changeableChildDatas;
  int currentIndex = -1;
  /// Shown only while the garden's season runs and its pass has not ended.
  Ref<SceneObject> Go_Changeables;
  Vector3 testLocalPos;

 private:
  /// Adds an empty look to the first part; with `withAdditional`, its extra groups come empty too.
  void AddEmptyLookOfFirstPart(bool withAdditional);
  void OnWake() override;
  void EnsureFacades();
  Task<> TapAsync();
  Task<> ExplainStatueThenChange();
  Task<> ChangeFromTutorial();
  Task<> SwitchAnimated(int variant, bool fromInit, ChangeableType forceChangeableType);
  /// Variant `variant` of part `part`, or none, said in the log.
  ChangeableChildImageData* LookOf(size_t part, int variant);
  Task<> Grow(int variant, DateTime end, std::string afterImage, std::string afterFX, int afterQuest);
  void OpenAfterQuest(int quest);
  void StopGrowth();
  Task<> Disappear(ChangeableChildFacade* facade);
  Task<> FollowSeason();

  AnyTask _tap;
  AnyTask _growth;
  AnyTask _switch;
  AnyTask _season;
  /// By look, the types of the first part's extra objects; built at first use.
  std::map<int, std::vector<ChangeableType>> _additionalTypes;
  bool _additionalTypesBuilt = false;

  std::vector<ChangeableChildFacade> _changeableChildFacades;
};

/// A wider place to hold a finger on for a spot whose own picture is small or hidden.
class ChangeablePressCollider final : public PressInteractionObj {
 public:
  void Describe(Fields& f) override;

  Ref<ChangeablePressInteractionObj> _changeablePressInteractionObj;

 private:
  void OnWake() override;
  bool IsDialogueProgress() const override;
  void OnPressed() override;
  Task<> TapAsync();

  AnyTask _tap;
};

/// An unveiling that stands on the map by itself, found by its area and index.
class ChangeableShowAppearEffect final : public Component {
 public:
  void Describe(Fields& f) override { f("appearFXData", appearFXData); }

  bool IsEffectOn() const { return _on; }
  Task<> ShowAppearEffect(bool on);

  ChangeableChildAppearFXData appearFXData;

 private:
  bool _on = false;
};
