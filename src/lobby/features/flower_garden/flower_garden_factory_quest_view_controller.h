#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/geometry.h"
#include "base/observable.h"
#include "engine/injection/service.h"
#include "ids/item_type.h"
#include "ids/merge_board_ident.h"

class GardenFactoryQuest;
struct UserData;

/// Tells the factories and the board which items the factories' quests ask for, and whether they lie on the board.
class FlowerGardenFactoryQuestViewController final : public Service {
 public:
  explicit FlowerGardenFactoryQuestViewController(Container& container);
  /// None outside the lobby.
  static Ref<FlowerGardenFactoryQuestViewController> Instance();

  /// Counts the flower board's items while it is the one open; any other board reads 0.
  void Init(MergeBoardIdent board);

  /// Asked for by a factory that waits for its quest.
  bool IsQuestItem(ItemType type) const;
  Observable<bool> ObservableIsQuestItem(ItemType type) const;
  /// At least one usable item of that type lies on the board.
  bool HasQuestItem(ItemType type) const;
  Observable<bool> ObservableHasQuestItem(ItemType type) const;
  /// "0/1" until one is there, then the count in green.
  Observable<std::string> ObservableHasQuestItemCount(ItemType type) const;
  Observable<bool> ObservableIsComplete(const GardenFactoryQuest& quest) const;
  /// Starts the work and takes one of each item: their types and where they were.
  std::vector<std::pair<ItemType, Vector3>> CompleteQuest(GardenFactoryQuest& quest);
  int GetQuestEventPoints(const GardenFactoryQuest* quest) const;

 private:
  int BoardCount(ItemType type) const;

  std::shared_ptr<UserData> _user;
  MergeBoardIdent _board = MergeBoardIdent::None;
  /// At most once a frame, after items came or went, or a quest changed.
  Observable<> _observableCheckQuest;
};
