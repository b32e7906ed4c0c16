#pragma once

#include <memory>

#include "base/observable.h"
#include "engine/injection/service.h"
#include "ids/item_type.h"

struct DataFlowerBoard;
struct FlowerBoardQuestLocal;
struct FlowerGardenLocal;
struct UserData;

/// Renews the flower board's orders, and tells the board, the map and the button which can be delivered.
class FlowerBoardQuestController final : public Service {
 public:
  static constexpr int SlotCount = 9;

  explicit FlowerBoardQuestController(Container& container);
  /// None outside the lobby.
  static Ref<FlowerBoardQuestController> Instance();

  FlowerBoardQuestLocal& Record() const;
  /// Puts a new order into the slot, avoiding the previous one's item when it can.
  std::shared_ptr<DataFlowerBoard> SetNewQuest(int slot, int previousQuestId);
  /// Renews the slots that have no order, an order without a row, or a cool-down that has passed.
  void UpdateFlowerBoardQuests();
  bool IsQuestItem(ItemType type) const;
  Observable<bool> ObservableIsQuestItem(ItemType type) const;
  int GetAvailableQuestCount() const;
  Observable<int> ObservableAvailableQuestCount() const;
  /// Opens the order board's window, filled.
  static void ShowBoardPopup();
  /// Ticks on each order update and each item that comes or goes.
  Observable<> ObservableChanged() const { return _changed; }

 private:
  std::shared_ptr<UserData> _user;
  Observable<> _changed;
};

/// Holds the profile's flower garden record for the lobby.
class FlowerGardenController final : public Service {
 public:
  explicit FlowerGardenController(Container& container);
  static Ref<FlowerGardenController> Instance();
  FlowerGardenLocal& Record() const;

 private:
  std::shared_ptr<UserData> _user;
};
