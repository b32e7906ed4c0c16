// How an item looks: its picture, what covers or frames it, and how it comes onto the board.

#include "backend/environment.h"
#include "base/message_broker.h"
#include "engine/render/image.h"
#include "engine/scene/scene_object.h"
#include "events/board_events.h"
#include "lobby/board/item_merge_hint_controller.h"
#include "lobby/board/items/item_content.h"
#include "lobby/board/view/item_facade.h"
#include "lobby/data/data_item.h"
#include "lobby/delivery/atlas_config.h"
#include "utils/core/random_seed.h"

namespace {

using Motion = ItemFacade::Motion;

/// The item's picture.
class MonoFacadeIcon final : public FacadePart {
 public:
  void Describe(Fields& f) override { f("LockedTint", _lockedTint); }

  void SetIcon(ItemType type) { GetComponent<Image>()->SetSprite(AtlasConfig::Instance().GetItemIcon(type)); }

 private:
  void Initialize(const ItemSpawnInfo& info) override {
    // A merge's result begins as what went into it; `FacadeScaleAnim` changes it over.
    SetIcon(info.From ? info.From->ItemType : Item().ItemType());
    GetTransform().SetLocalScale(Local().InsideBubble ? 0.8f : 1.f);
    GetComponent<Image>()->SetStateTint(Local().Lock ? _lockedTint : Color{1, 1, 1, 1});
  }

  Color _lockedTint;
};
REGISTER_COMPONENT(MonoFacadeIcon);

/// What keeps an item from the player: a crate, a web, a bubble, or the padlock of a row that is not bought.
class MonoFacadeCover final : public FacadePart {
 public:
  void Describe(Fields& f) override {
    f("Icon", _icon).Required();
    f("Crate", _crate).Required();
    f("Crates", _crates);
    f("Web", _web).Required();
    f("Bubble", _bubble).Required();
    f("Padlock", _padlock).Required();
  }

 private:
  void Initialize(const ItemSpawnInfo&) override {
    const bool isHidden = Local().Visibility != ItemVisibility::Visible && !Local().Stored;
    _icon->SetEnabled(!isHidden || GlobalVars::BoardEditor());
    _crate->SetActive(isHidden);
    if (isHidden) {
      _crate->SetSprite(RandomSeedTools::RandomSelect(_crates, Local().RandomSeed()));
      _crate->SetAlpha(GlobalVars::BoardEditor() ? 0.75f : 1);
    }
    _web->SetActive(Local().Lock && !isHidden);
    _bubble->SetActive(Local().InsideBubble);
    if (Local().InsideBubble) {
      _float = Tween::LocalMoveY(this, 10, 1).SetEase(Ease::InOutSine).SetLoops(-1, TweenLoop::Yoyo);
    }
    _padlock->SetActive(Local().IsDisable);
    if (Local().IsDisable) {
      ShowWhile(Streams::EveryValueChanged([this] { return Local().IsDisable; }), *_padlock);
    }
  }

  void HandlerDispose() override {
    _float.Kill();
    GetTransform().SetLocalPosition({});
  }

  Ref<Image> _icon;
  Ref<Image> _crate;
  std::vector<Sprite> _crates;
  Ref<SceneObject> _web;
  Ref<SceneObject> _bubble;
  Ref<SceneObject> _padlock;
  Tween _float;
};
REGISTER_COMPONENT(MonoFacadeCover);

/// Pops a new item up, in the way that suits where it came from.
class FacadeScaleAnim final : public FacadePart {
 public:
  void Describe(Fields& f) override { f("Icon", _icon).Required(); }

 private:
  void Initialize(const ItemSpawnInfo& info) override {
    using enum ItemSpawnType;
    switch (info.SpawnType) {
      case Merge: return info.From ? ScaleMerge() : ScaleIn(1);
      case Unhidden: return ScaleIn(1.5f);
      case Bubble:
      case UndoSale:
      case Consumed:
      case Unlock:
      case SelfLevelUp:
      case Replace: return ScaleIn(1);
      default: return;
    }
  }

  void HandlerDispose() override {
    _animation.Kill();
    GetTransform().SetLocalScale(1);
  }

  void ScaleIn(float seconds) {
    GetTransform().SetLocalScale(0.7f);
    _animation = TweenSequence(this).Append(Tween::Scale(this, 1.f, seconds).SetEase(Ease::OutElastic));
  }

  void ScaleMerge() {
    _animation = TweenSequence(this)
                     .Append(Tween::Scale(this, 0.1f, 0.15f))
                     .AppendCallback([this] { _icon->SetIcon(Item().ItemType()); })
                     .Append(Tween::Scale(this, 1.f, 0.25f).SetEase(Ease::OutBack, 3.5f));
  }

  Ref<MonoFacadeIcon> _icon;
  TweenSequence _animation;
};
REGISTER_COMPONENT(FacadeScaleAnim);

/// The sparkles of a merge and of an item that comes back, and the dust off a webbed one as the board opens.
class MonoFacadeSpawnEffect final : public FacadePart {
 public:
  void Describe(Fields& f) override {
    f("Merged", _merged).Required();
    f("Returned", _returned).Required();
  }

 private:
  void Initialize(const ItemSpawnInfo& info) override {
    using enum ItemSpawnType;
    _merged->SetActive(info.SpawnType == Merge);
    _returned->SetActive(info.SpawnType == Inventory || info.SpawnType == UndoSale);
    // A stored item keeps its view, so coming back out is told by the inventory rather than by a new spawn.
    _isStored = Local().Stored;
    Watch(MessageBroker::Receive<ItemStored>(), [this] {
      if (std::exchange(_isStored, Local().Stored) && !_isStored) Sparkle(*_returned);
    });
    if (info.SpawnType == Exist && Local().Lock && !Local().InsideBubble &&
        Local().Visibility == ItemVisibility::Visible && Item().IsUnlockArea()) {
      Watch(Streams::Timer(0.25), [this, cell = info.Coord] { Facade().Screen().PlayDestroyEffect(cell); });
    }
  }

  void HandlerDispose() override {
    _merged->SetActive(false);
    _returned->SetActive(false);
  }

  static void Sparkle(SceneObject& effect) {
    effect.SetActive(false);
    effect.SetActive(true);
  }

  Ref<SceneObject> _merged;
  Ref<SceneObject> _returned;
  bool _isStored = false;
};
REGISTER_COMPONENT(MonoFacadeSpawnEffect);

/// Pulses while the item is one of the hinted pair.
class FacadeHint final : public FacadePart {
 public:
  void Inject(Container& container) override { container.Fill(_hints); }

 private:
  void Initialize(const ItemSpawnInfo&) override {
    const auto isHinted = [this] { return _hints->ItemHint().Contains(Facade().Item()); };
    Watch(_hints->ItemHintChange().Select(isHinted).DistinctUntilChanged(), [this](bool isOn) { SetHint(isOn); });
  }

  void HandlerDispose() override { SetHint(false); }

  void SetHint(bool isOn) {
    _pulse.Kill();
    GetTransform().SetLocalScale(1);
    if (!isOn) return;
    _pulse = TweenSequence(this)
                 .Append(Tween::Scale(this, 1.15f, 0.4f).SetEase(Ease::InOutSine))
                 .Append(Tween::Scale(this, 1.f, 1.25f).SetEase(Ease::OutElastic, 2))
                 .AppendInterval(1.5f)
                 .SetLoops(-1);
  }

  Ref<ItemMergeHintController> _hints;
  TweenSequence _pulse;
};
REGISTER_COMPONENT(FacadeHint);

/// Rides the ripple that a time skip sends over the board.
class FacadeEffectActivation final : public FacadePart {
  void Initialize(const ItemSpawnInfo&) override {
    Watch(MessageBroker::Receive<EffectItemActivation>(), [this](const EffectItemActivation& used) {
      if (DataItem::GetCategory(used.ItemType) == ItemCategory::shijian_tiaoguo) TimeSkip(used.Coord);
    });
  }

  void HandlerDispose() override {
    _ripple.Kill();
    GetTransform().SetLocalPosition({});
  }

  void TimeSkip(Coord from) {
    // Rows that are not in play yet keep still.
    if (!Item().IsUnlockArea()) return;
    const auto cell = Item().Coord();
    HandlerDispose();
    // Rows count downwards.
    const Vector3 away(cell->x - from.x, from.y - cell->y);
    _ripple =
        Tween::LocalMove(this, away.Normalized() * 50, 0.25f).SetLoops(2, TweenLoop::Yoyo).SetDelay(away.Length() / 30);
  }

  Tween _ripple;
};
REGISTER_COMPONENT(FacadeEffectActivation);

/// The frame around the selected item's cell. It is grey for an item that merges no further.
class MonoFacadeSelectIndicator final : public FacadePart {
  void Initialize(const ItemSpawnInfo&) override {
    const auto isShown = [](bool isSelected, Motion motion) { return isSelected && motion != Motion::Dragged; };
    Watch(Facade().IsSelected().CombineLatest(Facade().CurrentMotion(), isShown).DistinctUntilChanged(),
          [this](bool isOn) { Select(isOn); });
    Watch(MessageBroker::Receive<ForceDirtyItemSelectIndicator>(), [this] { Select(Facade().IsSelected().Value()); });
  }

  void Select(bool isOn) {
    _appear.Kill();
    SetActive(isOn && !Local().Stored);
    if (!IsActiveSelf()) return;
    const auto frame = GetComponent<Image>();
    frame->SetGrey(!Item().PossibleMerge());
    _appear = TweenSequence(this)
                  .Append(Tween::Scale(this, 1.f, 0.3f).From(Vector3::All(0.25f)).SetEase(Ease::OutBack))
                  .Join(Tween::Fade(frame, 1, 0.2f).From(0.f));
  }

  // It waits on the cell while the item is still on its way there.
  void OnLateUpdate() override {
    if (const auto cell = Item().Coord()) GetTransform().SetPosition(Facade().Screen().CellPosition(*cell));
  }

  TweenSequence _appear;
};
REGISTER_COMPONENT(MonoFacadeSelectIndicator);

/// Marks an item that a quest or the guild's bingo wants. The quest also colours the cell, while the item rests on it.
class MonoFacadeQuestNotice final : public FacadePart {
 public:
  void Describe(Fields& f) override {
    f("QuestMark", _main).Required();
    f("BingoMark", _guildBingo).Required();
    f("QuestCell", _questCell).Required();
  }

 private:
  void Initialize(const ItemSpawnInfo&) override {
    const auto colours = [this](bool isWanted, Motion motion) {
      return isWanted && motion == Motion::Resting && !Local().Stored;
    };
    ShowWhile(Item().QuestNotice(), *_main);
    ShowWhile(Item().GuildBingoNotice(), *_guildBingo);
    ShowWhile(Item().QuestNotice().CombineLatest(Facade().CurrentMotion(), colours), *_questCell);
  }

  void HandlerDispose() override {
    for (const auto& mark : {_main, _guildBingo, _questCell}) mark->SetActive(false);
  }

  Ref<SceneObject> _main;
  Ref<SceneObject> _guildBingo;
  Ref<SceneObject> _questCell;
};
REGISTER_COMPONENT(MonoFacadeQuestNotice);

}  // namespace
