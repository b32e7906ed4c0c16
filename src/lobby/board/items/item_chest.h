#pragma once

#include "engine/injection/service.h"
#include "lobby/board/items/item_producer.h"
#include "lobby/board/records/feature_records.h"

namespace GameData {
struct ChestData;
}

/// Opens after a wait that the player starts, then gives an item a tap until it is empty.
class ItemChest final : public ItemProducer, public IItemTap {
 public:
  static constexpr int TutorialOpenChestTime = 3;
  static constexpr int TutorialOpenBrownChestTime = 30;

  ItemChest(ItemContent& item, const GameData::ChestData& data);

  ReadOnlyReactiveProperty<::ChestState> ChestState() const { return _local.State; }
  TimeSpan OpenTime() const { return TimeSpan::FromSeconds(WaitSeconds()); }
  /// Starts the wait of a closed chest. Offer it only while no other chest is opening.
  void TryOpen();
  /// The guide's chest, which is free to speed up.
  bool TryTutorialing() const { return _isTutorial; }

  ReadOnlyReactiveProperty<bool> PossibleTap() const override { return _possibleTap; }
  void Tap() override;

 private:
  void HandlerInitialize(const ItemSpawnInfo& info) override;
  void HandlerProcess(float seconds) override;
  void HandlerDispose() override;
  int WaitSeconds() const override;
  int FullPrice() const override;
  bool IsSpeedUpFree() const override { return _isTutorial; }

  std::optional<int> TutorialSeconds() const;
  void Open();
  bool EndFixed() const;
  ItemType RandomSelect() const;

  ChestLocal& _local;
  const GameData::ChestData& _data;
  ReactiveProperty<bool> _possibleTap;
  bool _isTutorial = false;
};

/// Knows the one chest that is opening.
class ItemChestController final : public Service {
 public:
  ItemChestController();

  ReadOnlyReactiveProperty<Ref<ItemChest>> OpeningChest() const { return _openingChest; }
  void SetOpeningChest(const Ref<ItemChest>& chest) { _openingChest = chest; }
  void ClearIf(const Ref<ItemChest>& chest);
  void Clear() { _openingChest = Ref<ItemChest>(); }

 private:
  ReactiveProperty<Ref<ItemChest>> _openingChest;
};
