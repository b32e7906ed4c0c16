#pragma once

#include <vector>

#include "engine/input/pointer.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "ids/price_info.h"
#include "utils/cooking/audio_event.h"

class ParticleSystem;
class VectorClip;

/// One item of a reward, which a touch sends from the collect window to its counter.
class ItemHolder : public Component, public IHoverHandler {
 public:
  /// It has left, so its counter may show it. May be called more than once.
  virtual void Spend() {}
  virtual Ref<Transform> GetTarget() const = 0;
  virtual bool IsAutoCollected() const { return false; }
  /// Called a moment after the window opens, for an item that is not scattered.
  virtual void PrepareToMove() {}
  /// Otherwise it stays where it appears.
  virtual bool RandomMoveOnStart() const { return true; }
  void SetClickable(bool isClickable);
  /// Takes the item's object away. One already gone is a fault of the caller, told and passed over.
  static void Disable(const Ref<ItemHolder>& item);
  virtual void MoveOut(const TweenSequence& sequence, float speedScale);
  void OnPointerEnter(const PointerEvent&) override;

  Ref<::Image> Image;

 protected:
  void Init(Action<ItemHolder&> onTouch);
  void OnDisable() override { Spend(); }
  void OnDestroy() override { Spend(); }

 private:
  Action<ItemHolder&> _onTouch;
};

/// An item that only flies.
class BaseItem : public ItemHolder {
 public:
  void Init(Ref<Transform> target, const Sprite& picture, Action<ItemHolder&> onTouch);
  Ref<Transform> GetTarget() const final { return _target; }

 private:
  Ref<Transform> _target;
};

/// Gold, spoons or event points. Until it leaves, what it carries is held back from the counters, which thus count up
/// item by item as the reward lands.
class Holder_Balance final : public ItemHolder {
 public:
  void Init(const Sprite& picture, std::string cityName, int gold, int real, int extraLevelPoints,
            Action<ItemHolder&> onTouch);
  /// Spoons fly to the spoons, anything else to the gold.
  Ref<Transform> GetTarget() const override;
  void Spend() override;

  /// Has the balance tell its counters of the current city again.
  static void UpdateCurrentBalance();
  /// A city's balance, the current city's when none is named, less what the items still waiting carry.
  static PriceInfo GetCurrentBalance(const std::string& cityName = {});
  /// What the items still waiting carry: the gold of that city's items, and the spoons and points of all.
  static PriceInfo GetTotalDecrease(const std::string& cityName = {});
  /// The balance that the counters show once this item has landed.
  static PriceInfo GetItemBalance() { return GetCurrentBalance(); }

  const std::string& CityName() const { return _cityName; }
  int Gold() const { return _gold; }
  int Real() const { return _real; }
  int ExtraLevelPoint() const { return _extraLevelPoints; }

 private:
  std::string _cityName;
  int _gold = 0, _real = 0, _extraLevelPoints = 0;
};

/// The key of a level. It shows itself first, then leaves by itself on a curve.
class Holder_Ticket final : public ItemHolder {
 public:
  void Describe(Fields& f) override;
  /// Those set up and not spent yet.
  static const std::vector<Ref<Holder_Ticket>>& Instances();
  void Setup(Ref<Transform> target, Action<ItemHolder&> onTouch);
  Ref<Transform> GetTarget() const override { return _target; }
  bool RandomMoveOnStart() const override { return false; }
  void PrepareToMove() override;
  void MoveOut(const TweenSequence& sequence, float speedScale) override;
  void Spend() override;

  /// Once it has appeared.
  Action<Holder_Ticket&> OnReadyToSend;
  Ref<VectorClip> AppearAnim;
  /// Where it stands once it has appeared, from where it was won.
  Vector3 AppearOffset;
  Ref<ParticleSystem> Particles;
  /// Bounds of the swing to one side on its way.
  float MinAmplitude = 100, MaxAmplitude = 400;
  AudioEvent CollectSound = AudioEvent::ActivateSearcher_Recommendation;

 private:
  void OnAppeared(VectorClip&);

  Ref<Transform> _target;
};
