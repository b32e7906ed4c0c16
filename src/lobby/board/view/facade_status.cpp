// What an item's features are doing: ready, waiting, boosted.

#include "base/ordered_map.h"
#include "engine/particles/particle_system.h"
#include "engine/render/image.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "lobby/board/items/item_activation.h"
#include "lobby/board/items/item_chest.h"
#include "lobby/board/items/item_content.h"
#include "lobby/board/items/item_reaching_product.h"
#include "lobby/board/logic/merge_board_content.h"
#include "lobby/board/view/facade_time_change.h"
#include "lobby/board/view/in_out_effect.h"
#include "lobby/board/view/item_facade.h"
#include "lobby/data/data_item.h"

NAMED_ENUM(ItemStatus, Tappable, ChestCanOpen, ChestOpened, Boosted);

namespace {

/// An item without the feature in question gives no value.
Observable<bool> Observe(ItemContent& item, ItemStatus status) {
  const auto tap = item.TryResolve<IItemTap>();
  const auto chest = item.TryResolve<ItemChest>();
  switch (status) {
    case ItemStatus::Tappable:
      if (tap) return tap->PossibleTap();
      break;
    case ItemStatus::ChestCanOpen:
      if (!chest) break;
      return chest->ChestState().CombineLatest(
          item.Board().Chests->OpeningChest(),
          [](ChestState state, const Ref<ItemChest>& opening) { return state == ChestState::NotOpen && !opening; });
    case ItemStatus::ChestOpened:
      if (chest) return chest->ChestState().Select([](ChestState state) { return state == ChestState::Opened; });
      break;
    case ItemStatus::Boosted: return item.Boosted();
  }
  return {};
}

/// Shows its object while the item has a status; by its `InOutEffect`, if it has one.
class MonoFacadeStatus final : public FacadePart {
 public:
  void Describe(Fields& f) override { f("While", _status); }

 private:
  void Initialize(const ItemSpawnInfo&) override {
    SetActive(false);
    Watch(Observe(Item(), _status).DistinctUntilChanged(),
          [this, effect = GetComponent<InOutEffect>()](bool isOn) { effect ? effect->Show(isOn) : SetActive(isOn); });
  }

  ItemStatus _status = ItemStatus::Tappable;
};
REGISTER_COMPONENT(MonoFacadeStatus);

/// Sparkles while an advert could end the item's wait. The glints start hidden: a view from the pool may still wear
/// the last item's.
class MonoFacadeSpeedUpAd final : public FacadePart {
 public:
  void Describe(Fields& f) override { f("Target", _target).Required(); }

 private:
  void Initialize(const ItemSpawnInfo&) override {
    _target->GetObject().SetActive(false);
    Watch(Item().ObservablePossibleSpeedUpAd(),
          [this](bool isPossible) { isPossible ? _target->In() : _target->Out(); });
  }

  Ref<UIParticleScaleInOutEffect> _target;
};
REGISTER_COMPONENT(MonoFacadeSpeedUpAd);

/// Makes an item that produces by itself breathe every few seconds while it has something to give.
class MonoFacadeSelfReachingProductEffect final : public FacadePart {
 public:
  void Describe(Fields& f) override { f("Particle", _particle); }

 private:
  void Initialize(const ItemSpawnInfo&) override {
    const auto producer = Item().TryResolve<ItemSelfReachingProduct>();
    if (!producer) return;
    Watch(producer->ActiveProgress().DistinctUntilChanged(), [this](bool isWaiting) {
      HandlerDispose();
      if (!isWaiting) _beat = Streams::Ticks(0, 4).Subscribe(this, [this] { FireEffect(); });
    });
  }

  void HandlerDispose() override {
    _beat.Dispose();
    _pulse.Kill();
    GetTransform().SetLocalScale(1);
  }

  void FireEffect() {
    _pulse.Kill();
    GetTransform().SetLocalScale(1);
    _pulse = Tween::Scale(this, 1.05f, 0.35f).SetEase(Ease::OutQuad).SetLoops(6, TweenLoop::Yoyo);
    if (!_particle) return;
    _particle->GetObject().SetActive(true);
    _particle->Restart();
  }

  Ref<ParticleSystem> _particle;
  Disposable _beat;
  Tween _pulse;
};
REGISTER_COMPONENT(MonoFacadeSelfReachingProductEffect);

/// The energy mark of a producer that can be tapped: the bolt of what a tap costs, which the garden's free producers
/// go without, and the producer's beat every few seconds, with a puff of sparks and a glow of its kind behind it.
class MonoFacadeEnergy final : public FacadePart {
 public:
  void Describe(Fields& f) override {
    f("Scale", _transformScale).Required();
    f("Particle", _particle);
    f("Bolt", _goIconEnergy).Required();
    f("Icon", _iconEnergy).Required();
    f("Normal", _normal);
    f("Base", _base);
  }

 private:
  void Initialize(const ItemSpawnInfo&) override {
    const auto tap = Item().TryResolve<IItemTap>();
    if (!tap) return SetActive(false);
    const ItemType type = Item().ItemType();
    _goIconEnergy->SetActive(!DataItem::IsFlowerGardenFixedItem(type));
    _iconEnergy->GetObject().SetActive(false);
    // The garden's four producers fill their cells, and their glow is drawn to their size.
    const bool isGardenProducer = type == ItemType::hua_shui_chanpin_01 || type == ItemType::hua_turang_chanpin_01 ||
                                  type == ItemType::hua_guo_chanpin_01 || type == ItemType::hua_guang_chanpin_01;
    _iconEnergy->SetSprite(isGardenProducer ? _base : _normal);
    _iconEnergy->GetTransform().SetLocalScale(isGardenProducer ? 1.f : 0.7f);
    Watch(tap->ShowEnergy().DistinctUntilChanged(), [this](bool isShown) {
      StopBeating();
      SetActive(isShown);
      if (isShown) _beat = Streams::Ticks(0, 4).Subscribe(this, [this] { FireEffect(); });
    });
  }

  void HandlerDispose() override { StopBeating(); }

  void StopBeating() {
    _beat.Dispose();
    OnDisposable();
  }

  void FireEffect() {
    if (Local().Stored || Local().IsDisable) return OnDisposable();
    if (_particle) {
      _particle->GetObject().SetActive(true);
      _particle->Restart();
    }
    _pulse.Kill();
    _transformScale->SetLocalScale(1);
    _pulse = Tween::Scale(_transformScale, 1.05f, 0.35f)
                 .SetEase(Ease::OutQuad)
                 .SetLoops(6, TweenLoop::Yoyo)
                 .OnLoop(this, [this] {
                   if (Local().Stored) OnDisposable();
                 });
    _iconEnergy->GetObject().SetActive(true);
  }

  /// Ends the beat in hand, not those to come: a producer taken back out of the inventory beats again at the next.
  void OnDisposable() {
    _pulse.Kill();
    _transformScale->SetLocalScale(1);
    _iconEnergy->GetObject().SetActive(false);
    if (_particle) _particle->GetObject().SetActive(false);
  }

  Ref<Transform> _transformScale;
  Ref<ParticleSystem> _particle;
  Ref<SceneObject> _goIconEnergy;
  Ref<Image> _iconEnergy;
  Sprite _normal;
  Sprite _base;
  Disposable _beat;
  Tween _pulse;
};
REGISTER_COMPONENT(MonoFacadeEnergy);

/// Lights the effect of the booster's own kind while a booster item works.
class MonoFacadeActiveBooster final : public FacadePart {
 public:
  void Describe(Fields& f) override { f("Effects", _boosterDict); }

 private:
  void Initialize(const ItemSpawnInfo&) override {
    const auto booster = Item().TryResolve<ItemBooster>();
    if (!booster) return;
    Watch(booster->ObservableActive(), [this, type = Item().ItemType()] { Active(type); });
  }

  void Active(ItemType type) {
    const Ref<SceneObject> effect = _boosterDict.GetOr(type);
    if (!effect) return;
    Clear();
    _goEffect = Instantiate(effect, Ref<Transform>(&GetTransform()));
    _goEffect->SetActive(true);
  }

  void HandlerDispose() override { Clear(); }
  void OnDisable() override { Clear(); }

  void Clear() {
    if (_goEffect) _goEffect->Destroy();
    _goEffect = nullptr;
  }

  OrderedMap<ItemType, Ref<SceneObject>> _boosterDict;
  Ref<SceneObject> _goEffect;
};
REGISTER_COMPONENT(MonoFacadeActiveBooster);

/// The ring of the item's wait: shown while one of its timers runs, filled as the first running one goes by.
class MonoFacadeTimer final : public FacadeWaitMark {
 public:
  void Describe(Fields& f) override { f("Fill", _fill).Required(); }

 private:
  void Construct() override { SetActive(false); }
  void Initialize(const ItemSpawnInfo&) override {
    // A view from the pool may still wear the last item's ring.
    SetActive(false);
    _fill->SetFillAmount(Item().Progress());
    Watch(Item().ObservableActiveProgress().DistinctUntilChanged(), [this](bool isActive) { OnActive(isActive); });
  }
  void OnFixedUpdate() override { _fill->SetFillAmount(Item().Progress()); }

  void OnActive(bool isActive) { isActive ? Show() : Hide(); }

  Ref<Image> _fill;
};
REGISTER_COMPONENT(MonoFacadeTimer);

}  // namespace
