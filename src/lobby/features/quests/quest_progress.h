#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "economy/currencies.h"
#include "ids/item_type.h"

/// One row of a quest list.
class IQuestProgress {
 public:
  virtual ~IQuestProgress() = default;
  virtual int Id() const = 0;
  /// Larger comes first.
  virtual int SortOrder() const = 0;
  virtual bool IsComplete() const = 0;
  virtual std::string Type() const = 0;

 protected:
  static bool IsMain(const std::string& type) { return type.empty() || type == "Main"; }
};

/// What the lobby shows when a quest opens or completes.
struct QuestLobbyInfo {
  std::string AreaKey;
  std::vector<int> ObjIndexes;
  std::vector<bool> ObjOnOff;
  int PosIndex = 0;
  int Dialogue = 0;
};

/// A quest entry with its presentations.
class QuestLobbyDatas : public IQuestProgress {
 public:
  std::string Type() const override { return _type; }
  void SetType(std::string type) { _type = std::move(type); }

  QuestLobbyInfo Complete;
  QuestLobbyInfo Open;

 private:
  std::string _type;
};

/// One needed thing of an item quest.
struct QuestItem {
  bool IsComplete() const { return Cur >= Goal; }

  ::Currencies Currencies = ::Currencies::None;
  ItemType Type = ItemType::None;
  /// Held, never above `Goal`.
  int Cur = 0;
  int Goal = 0;
};

/// A quest that asks for stars, items or currencies.
class QuestProgressItem : public QuestLobbyDatas {
 public:
  int Id() const override { return QuestId; }
  int SortOrder() const override {
    const int done = static_cast<int>(std::ranges::count_if(Items, &QuestItem::IsComplete));
    if (IsComplete()) return IsMain(Type()) ? 24 : 14;
    return (IsMain(Type()) ? 13 : 3) + done;
  }
  bool IsComplete() const override { return std::ranges::all_of(Items, &QuestItem::IsComplete); }

  int QuestId = 0;
  std::vector<QuestItem> Items;
};

/// A quest that asks for a level.
class QuestProgressLevel : public QuestLobbyDatas {
 public:
  int Id() const override { return QuestId; }
  int SortOrder() const override { return IsMain(Type()) ? 11 : 1; }
  bool IsComplete() const override { return LevelCur >= LevelGoal; }

  int QuestId = 0;
  int LevelGoal = 0;
  int LevelCur = 0;
  std::string TargetEvent;
};

/// A quest of a decoration spot rather than of the story.
class ICustomQuestProgress {
 public:
  virtual ~ICustomQuestProgress() = default;

  std::string AreaKey;
  int ObjIndex = 0;
  int OpenDialogue = 0;
  int CompleteDialogue = 0;
};

/// A spot's quest paid in a city's gold. It lists no needs, so it counts as complete: the card shows the price. It
/// ranks below every story quest, so that a decoration never pushes the story off the front of a list.
class CustomQuestProgressItem final : public QuestProgressItem, public ICustomQuestProgress {
 public:
  int SortOrder() const override { return 0; }
};

/// A spot's quest that waits for a player level.
class CustomQuestProgressLevel final : public QuestProgressLevel, public ICustomQuestProgress {
 public:
  int SortOrder() const override { return Type() == "Custom" ? 5 : 1; }
};

/// The quests of one area, as one row of the list.
struct QuestGroup {
  QuestGroup() = default;
  explicit QuestGroup(std::shared_ptr<IQuestProgress> first, std::string areaKey = {}, bool isBookmarked = false)
      : AreaKey(std::move(areaKey)), IsBookmarked(isBookmarked) {
    dataList.push_back(std::move(first));
  }

  /// Keeps the best first.
  void Add(std::shared_ptr<IQuestProgress> entry) {
    dataList.push_back(std::move(entry));
    std::ranges::stable_sort(dataList, std::ranges::greater(), &IQuestProgress::SortOrder);
  }
  const IQuestProgress* First() const { return dataList.empty() ? nullptr : dataList.front().get(); }
  /// Those of the first entry; only for a group that holds one.
  int Id() const { return First()->Id(); }
  std::string Type() const { return First()->Type(); }
  int Count() const { return static_cast<int>(dataList.size()); }
  int SortOrder() const {
    if (IsBookmarked) return 80;
    int best = 0;
    for (const auto& entry : dataList) best = std::max(best, entry->SortOrder());
    return best;
  }

  std::vector<std::shared_ptr<IQuestProgress>> dataList;
  std::string AreaKey;
  bool IsBookmarked = false;
  float CellViewSize = 0;
  bool IsExpanded = false;
};
