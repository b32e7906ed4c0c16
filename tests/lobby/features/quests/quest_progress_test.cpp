/*
 * Ranks quest entries and checks when they count as complete, for story and spot quests alike.
 * Entries are built directly, given needs or levels, then asked for SortOrder or IsComplete; the
 * last test joins two in a QuestGroup and reads which one the group answers for.
 */
#include "lobby/features/quests/quest_progress.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Each goal is 1, so Needs(1, 2) gives 1/1, 0/1, 0/1, and Needs(0, 0) an empty list.
std::vector<QuestItem> Needs(int met, int missing) {
  std::vector<QuestItem> items;
  for (int i = 0; i < met; ++i) items.push_back({.Cur = 1, .Goal = 1});
  for (int i = 0; i < missing; ++i) items.push_back({.Cur = 0, .Goal = 1});
  return items;
}

template <class Entry>
std::shared_ptr<Entry> Make(int id, std::string type) {
  auto entry = std::make_shared<Entry>();
  entry->QuestId = id;
  entry->SetType(std::move(type));
  return entry;
}

TEST(QuestProgressTest, EachKindRanksByItsRule) {
  struct Case {
    const char* what;
    std::shared_ptr<IQuestProgress> entry;
    int sortOrder;
  };
  auto item = [](const char* type, int met, int missing) {
    auto entry = Make<QuestProgressItem>(1, type);
    entry->Items = Needs(met, missing);
    return entry;
  };
  auto customItem = [] {
    auto entry = Make<CustomQuestProgressItem>(2, "Custom");
    entry->Items = Needs(0, 3);
    return entry;
  };
  // Meeting every need ranks ten above one of three met: 24 against 14 for a main quest, 14
  // against 4 for another type. An empty type ranks as "Main" does, and an empty list of needs as
  // all met.
  const Case cases[] = {
      {"main, nothing needed", item("", 0, 0), 24},
      {"main, all met", item("Main", 2, 0), 24},
      {"main, one of three met", item("", 1, 2), 14},
      {"other type, one of three met", item("Side", 1, 2), 4},
      {"other type, all met", item("Side", 1, 0), 14},
      {"main level", Make<QuestProgressLevel>(3, ""), 11},
      {"other level", Make<QuestProgressLevel>(3, "Side"), 1},
      {"spot item, whatever it lacks", customItem(), 0},
      {"spot level", Make<CustomQuestProgressLevel>(4, "Custom"), 5},
      {"spot level of another type", Make<CustomQuestProgressLevel>(4, "Side"), 1},
  };
  for (const Case& c : cases) EXPECT_EQ(c.entry->SortOrder(), c.sortOrder) << c.what;
}

// Needs are met at their goal, and a level quest at its level, for spot quests as for the story's.
TEST(QuestProgressTest, ANeedIsMetAtItsGoalAndALevelQuestAtItsLevel) {
  EXPECT_TRUE((QuestItem{.Cur = 3, .Goal = 3}).IsComplete());
  EXPECT_FALSE((QuestItem{.Cur = 2, .Goal = 3}).IsComplete());
  // The conversion gives both elements one type, without which the braced list could not be
  // deduced.
  for (const auto& level : {Make<QuestProgressLevel>(1, ""),
                            std::shared_ptr<QuestProgressLevel>(Make<CustomQuestProgressLevel>(2, "Custom"))}) {
    level->LevelGoal = 12;
    level->LevelCur = 11;
    EXPECT_FALSE(level->IsComplete()) << level->Id();
    level->LevelCur = 12;
    EXPECT_TRUE(level->IsComplete()) << level->Id();
  }
}

TEST(QuestProgressTest, ASpotQuestJoinsItsGroupBehindTheStoryAndABookmarkRanksTheGroupAt80) {
  auto story = Make<QuestProgressItem>(1010, "");
  story->Items = Needs(0, 1);
  QuestGroup group(Make<CustomQuestProgressItem>(7, "Custom"), "Hall");
  group.Add(story);
  EXPECT_EQ(group.First()->Id(), 1010) << "a spot's quest never heads an unfinished story quest";
  EXPECT_EQ(group.Id(), 1010);
  EXPECT_EQ(group.Type(), "");
  // A spot item ranks 0 in the first test, so 13 comes from the story quest.
  EXPECT_EQ(group.SortOrder(), 13);
  // The bookmark replaces the rank instead of adding to it: 80, not 93.
  group.IsBookmarked = true;
  EXPECT_EQ(group.SortOrder(), 80);
}

}  // namespace
