// What an item's features are doing: ready, waiting, boosted.

#include "engine/render/image.h"
#include "engine/scene/scene_object.h"
#include "lobby/board/items/item_activation.h"
#include "lobby/board/items/item_chest.h"
#include "lobby/board/items/item_content.h"
#include "lobby/board/items/item_reaching_product.h"
#include "lobby/board/logic/merge_board_content.h"
#include "lobby/board/view/in_out_effect.h"
#include "lobby/board/view/item_facade.h"
#include "lobby/data/data_item.h"

NAMED_ENUM(ItemStatus, Tappable, CostsEnergy, Ready, ChestCanOpen, ChestOpened, Waiting, Boosting, Boosted, SpeedUpAd);

namespace {

/// An item without the feature in question gives no value.
Observable<bool> Observe(ItemContent& item, ItemStatus status) {
  const auto tap = item.TryResolve<IItemTap>();
  const auto chest = item.TryResolve<ItemChest>();
  switch (status) {
    case ItemStatus::Tappable:
      if (tap) return tap->PossibleTap();
      break;
    case ItemStatus::CostsEnergy:
      if (tap && !DataItem::IsFlowerGardenFixedItem(item.ItemType())) return tap->ShowEnergy();
      break;
    case ItemStatus::Ready:
      if (const auto producer = item.TryResolve<ItemSelfReachingProduct>()) {
        return producer->ActiveProgress().Select([](bool isWaiting) { return !isWaiting; });
      }
      if (tap) return tap->ShowEnergy();
      break;
    case ItemStatus::ChestCanOpen:
      if (!chest) break;
      return chest->ChestState().CombineLatest(
          item.Board().Chests->OpeningChest(),
          [](ChestState state, const Ref<ItemChest>& opening) { return state == ChestState::NotOpen && !opening; });
    case ItemStatus::ChestOpened:
      if (chest) return chest->ChestState().Select([](ChestState state) { return state == ChestState::Opened; });
      break;
    case ItemStatus::Waiting: return item.ObservableActiveProgress();
    case ItemStatus::Boosting:
      if (const auto booster = item.TryResolve<ItemBooster>()) {
        return booster->ObservableActive().Select([] { return true; });
      }
      break;
    case ItemStatus::Boosted: return item.Boosted();
    case ItemStatus::SpeedUpAd: return item.ObservablePossibleSpeedUpAd();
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

/// Makes a producer that has something to give breathe every few seconds.
class MonoFacadeReadyPulse final : public FacadePart {
  void Initialize(const ItemSpawnInfo&) override {
    Watch(Observe(Item(), ItemStatus::Ready).DistinctUntilChanged(), [this](bool isReady) {
      HandlerDispose();
      if (isReady) _beat = Streams::Ticks(0, 4).Subscribe(this, [this] { FireEffect(); });
    });
  }

  void HandlerDispose() override {
    _beat.Dispose();
    _pulse.Kill();
    GetTransform().SetLocalScale(1);
  }

  void FireEffect() {
    if (Local().Stored || Local().IsDisable) return;
    _pulse = Tween::Scale(this, 1.05f, 0.35f).SetLoops(6, TweenLoop::Yoyo);
  }

  Disposable _beat;
  Tween _pulse;
};
REGISTER_COMPONENT(MonoFacadeReadyPulse);

/// Fills its image as the item's wait goes by.
class MonoFacadeTimer final : public FacadePart {
  void OnFixedUpdate() override { GetComponent<Image>()->SetFillAmount(Item().Progress()); }
};
REGISTER_COMPONENT(MonoFacadeTimer);

}  // namespace
