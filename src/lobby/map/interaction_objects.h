#pragma once

#include <string>
#include <vector>

#include "base/enum.h"
#include "base/observable.h"
#include "economy/currencies.h"
#include "engine/input/pointer.h"
#include "engine/scene/component.h"
#include "lobby/economy/reward_keys.h"
#include "lobby/map/interaction_obj.h"

class Animator;

/// A tappable map object: a press that moves at most 10 pixels and lifts over it asks the router for the tap.
class InteractionObj : public Component, public IInteractionObj, public IPressHandler, public IDragHandler {
 public:
  InteractionType interactionType() const override { return InteractionType::None; }
  /// What the object does when it wins a tap.
  virtual void OnClicked() {}

 protected:
  InteractionObj();
  /// Taps go through at once.
  void AlwaysAvailable();
  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerClick(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  /// Drags go on to the camera.
  bool TakesDrag(const PointerEvent&) const override { return false; }
};

/// Opens a lobby view by name.
class PopupInteractionObj final : public InteractionObj {
 public:
  void Describe(Fields& f) override { f("viewName", viewName); }
  InteractionType interactionType() const override { return InteractionType::PopupInteraction; }
  void OnClicked() override;

  std::string viewName;

 private:
  void OnWake() override { AlwaysAvailable(); }
};

NAMED_ENUM(PeriodicalEventViewType, None, Notice, FlowerBoard);

/// The spot of the periodical event: its notice, or the flower board's orders.
class PeriodicalEventInteractionObj final : public InteractionObj {
 public:
  void Describe(Fields& f) override { f("viewType", viewType); }
  InteractionType interactionType() const override { return InteractionType::PopupInteraction; }
  void OnClicked() override;

  PeriodicalEventViewType viewType = PeriodicalEventViewType::None;

 private:
  void OnWake() override { AlwaysAvailable(); }
};

/// A prop that plays an animation when tapped.
class AnimationInteractionObj final : public InteractionObj {
 public:
  void Describe(Fields& f) override;
  InteractionType interactionType() const override { return InteractionType::AnimationInteraction; }
  void OnClicked() override;

  Ref<Animator> _animator;
  std::string _triggerValue;

 private:
  void OnWake() override { AlwaysAvailable(); }
};

NAMED_ENUM(ItemInteractionType, None, ShowTreasurePopup);

/// A treasure that offers its rewards, for a price or free.
class ItemInteractionObj : public InteractionObj {
 public:
  void Describe(Fields& f) override;
  InteractionType interactionType() const override { return InteractionType::ItemInteraction; }
  void OnClicked() override;

  ItemInteractionType itemInteractionType = ItemInteractionType::None;
  std::vector<RewardItemInfo> _itemDatas;
  CostData _costData;

 protected:
  void OnWake() override { AlwaysAvailable(); }
  void ShowTreasure(Action<> onTaken);
};

/// A treasure whose taking completes a quest.
class ItemInteractionMysteryObj final : public ItemInteractionObj {
 public:
  void Describe(Fields& f) override;
  void OnClicked() override;

  int completeQuestID = 0;
};

/// What sells or grants a shop entry.
class ShopInteractionObj : public InteractionObj {
 public:
  void Describe(Fields& f) override { f("targetKey", targetKey); }

 protected:
  std::string targetKey = "AdsInteraction_0";
};

/// A parcel that is there while its shop entry can be had.
class PackageInteractionObj : public ShopInteractionObj {
 public:
  InteractionType interactionType() const override { return InteractionType::PackageInteraction; }

 protected:
  void OnWake() override;
  /// Run once, when the object first wakes; nothing waits for it.
  virtual Task<> InitializeAsync();
  /// The shop's say: funds that cover the price, or an advert watched to its end.
  static Task<bool> CanHave(std::string key);
  Task<> WaitForShop();
};

/// The booster pack, there once its quest is done and until it is bought.
class BoosterPackInteractionObj final : public PackageInteractionObj {
 public:
  static constexpr const char* BoosterPackKey = "BoosterPack_0";

  void OnClicked() override;

 private:
  Task<> InitializeAsync() override;
  static bool IsAppearQuestDone();
  /// Shows the pack while it can be had, with its popup when asked, and hides it once it is bought.
  Task<> CheckItem(bool withPopup);
};

/// The map objects' own messages.
struct MapObjInteraction {
  enum class MapObjType { RewardAds = 0, BoosterPack = 1 };

  static void Publish(MapObjType type, std::string data);
  static Observable<MapObjInteraction> Receive(MapObjType type);

  MapObjType targetStatus = MapObjType::RewardAds;
  /// For an advert: the key of its area.
  std::string data;
};

/// A press held on the object; subclasses choose what it does.
class PressInteractionObj : public Component, public IInteractionObj, public IPressHandler, public IDragHandler {
 public:
  void Describe(Fields& f) override { f("pressDuration", pressDuration); }
  InteractionType interactionType() const final { return InteractionType::PressInteraction; }

  DateTime PressTime;
  float defaultPressDuration = 0.2f;
  /// How long the finger must stay.
  float pressDuration = 1;

 protected:
  void OnPointerDown(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) final;
  void OnPointerClick(const PointerEvent&) final { DisposeTimer(); }
  bool TakesDrag(const PointerEvent&) const override { return false; }
  /// Run by a subclass's click action, once the router has chosen the object.
  virtual void StartTimer();
  virtual bool IsDialogueProgress() const;
  virtual bool IsCanChange() const { return true; }
  virtual void ChangeFailed() {}
  virtual void OnPressed() {}
  void DisposeTimer();

 private:
  /// The camera takes the drags, so no drag reaches the object: a pan is told from the finger's own path.
  void OnUpdate() override;
  Task<> Timer(bool accepted);

  Ref<Transform> tr_PressFX;
  AnyTask timer;
  bool _locked = false;

 protected:
  /// World units between the finger and the press effect.
  float _pressFXRise = 0;
};
