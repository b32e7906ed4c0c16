#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "base/geometry.h"
#include "lobby/board/items/item_feature.h"
#include "lobby/board/items/item_spawn_info.h"
#include "lobby/board/records/merge_item_local.h"

class IItemFacade;
class ItemProducer;
namespace GameData {
struct ItemData;
}

/// A live item of the open board: its record, its view, and the features that its row and its state give it. These
/// never change, so an item that is unlocked, uncovered or popped is replaced. Destroyed when it leaves, or the board
/// closes.
class ItemContent final : public Object {
 public:
  /// Only `MergeItemContentController` makes items. Throws for a type without a row.
  ItemContent(MergeBoardContent& board, std::shared_ptr<MergeItemLocal> record);

  const std::shared_ptr<MergeItemLocal>& ItemLocal() const { return _local; }
  ::ItemType ItemType() const { return _local->ItemType; }
  const GameData::ItemData& Data() const { return _data; }
  MergeBoardContent& Board() const { return *_board; }
  /// Empty on a board without a presenter.
  const Ref<IItemFacade>& GetItemFacade() const { return _facade; }
  /// Of the view, or zero.
  Vector3 WorldPosition() const;

  /// The first feature of that kind, such as `ItemChest`, `ItemBubble`, `ItemLock` or `IItemTap`; or none.
  template <class T>
  Ref<T> TryResolve() const {
    for (const auto& feature : _features) {
      if (auto* found = dynamic_cast<T*>(feature.Get())) return found;
    }
    return nullptr;
  }

  /// None in the inventory.
  std::optional<::Coord> Coord() const;
  /// Takes the cell, whatever it held: move that item as well.
  void SetCoord(::Coord cell);
  /// Grows in row order; -1 without a cell.
  int Index() const;

  bool IsUnlockArea() const;
  /// Whether its timers run.
  bool ProcessAble() const;
  bool PossibleMove() const;
  bool PossibleMerge() const;
  bool InventoryCanBeAdded() const;

  // An item may have several waits at once. Each `Order` getter gives the one to show or to act on, or none.
  Ref<ItemProducer> OrderActiveProgress() const;
  Observable<bool> ObservableActiveProgress() const;
  /// Of the wait that shows, or 0.
  float Progress() const;
  /// A chest is left out, since it has a button of its own.
  Ref<ItemProducer> OrderPossibleSpeedUp() const;
  Observable<bool> ObservablePossibleSpeedUp() const;
  Ref<ItemSpeedUpAd> OrderPossibleSpeedUpAd() const;
  Observable<bool> ObservablePossibleSpeedUpAd() const;

  /// Whether a booster drove it in the last step.
  ReadOnlyReactiveProperty<bool> Boosted() const { return _boosted; }
  void BoosterProcess(float seconds);
  /// Whether a quest of this board wants it, and whether the guild's bingo does.
  Observable<bool> QuestNotice() const;
  Observable<bool> GuildBingoNotice() const;

  /// Removes the item at the end of the frame, when no pass is walking the items, and lets `fill` put something in its
  /// cell. Only the first request counts, and from then on the item can be neither merged, stored nor sold.
  void ReplaceAtEndOfFrame(std::function<void(::Coord)> fill);
  bool IsLeaving() const { return _isLeaving; }

 private:
  friend class MergeItemContentController;

  template <class T, class... Args>
  Ref<T> Add(const Args&... arguments);
  void InstallFeatures();
  void InstallActiveFeatures();
  void Initialize(const ItemSpawnInfo& info);
  void Process(float seconds);
  void LateProcess();
  void Dispose(bool isRemoved);

  Ref<MergeBoardContent> _board;
  std::shared_ptr<MergeItemLocal> _local;
  const GameData::ItemData& _data;
  Ref<IItemFacade> _facade;
  std::vector<Ref<ItemFeature>> _features;
  // In order of precedence.
  std::vector<Ref<ItemProducer>> _producers;
  std::vector<Ref<ItemProducer>> _speedUps;
  std::vector<Ref<ItemSpeedUpAd>> _speedUpAds;
  ReactiveProperty<bool> _boosted;
  bool _isBoostedThisStep = false;
  bool _isLeaving = false;
};
