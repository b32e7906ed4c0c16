#include <gtest/gtest.h>

#include "lobby/features/local_events/views/event_quest_cell.h"
#include "lobby/features/local_events/views/event_remain_time_text.h"
#include "lobby/features/local_events/views/event_tutorial_popups.h"
#include "lobby/ui/views/view_db.h"
#include "support/lobby_test.h"

namespace {

TEST(TargetEventLookTest, ShowsOnlyItsOwnEventAndTheLemonTreeStandsInForNone) {
  struct Case {
    const char* target;
    const char* key;
    bool shown;
  } cases[] = {
      {"Lemon", "", true},
      {"CityMan", "", false},
      {"Lemon", "Lemon", true},
      {"Lemon", "CityMan", false},
      {"CityMan", "CityMan", true},
      {"Fortress", "CityMan", false},
      {"", "", false},
      {"", "Lemon", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TargetEventCellItemView::Shows(c.target, c.key), c.shown) << c.target << " on a card of " << c.key;
  }
}

TEST(TargetEventLookTest, EachEventHasItsExplanation) {
  EXPECT_STREQ(TargetEventCellItemView::AboutView("Lemon"), ViewDB::TutorialLemon);
  EXPECT_STREQ(TargetEventCellItemView::AboutView("CityMan"), ViewDB::TutorialEventCityManStart);
  EXPECT_STREQ(TargetEventCellItemView::AboutView("Fortress"), ViewDB::TutorialEventFortressStart);
  EXPECT_EQ(TargetEventCellItemView::AboutView(""), nullptr);
}

TEST(EventRemainTimeTextTest, DaysThenHoursThenMinutes) {
  EXPECT_EQ(EventRemainTimeText::Words(TimeSpan::FromHours(29)), "1d 05h");
  EXPECT_EQ(EventRemainTimeText::Words(TimeSpan::FromMinutes(184)), "3h 04m");
  EXPECT_EQ(EventRemainTimeText::Words(TimeSpan::FromSeconds(45 * 60 + 7)), "45m 07s");
  // Exactly a day is not more than a day.
  EXPECT_EQ(EventRemainTimeText::Words(TimeSpan::FromDays(1)), "24h 00m");
}

class EventStartTextsTest : public EngineTest {};

TEST_F(EventStartTextsTest, TheLevelComesFromTheOpeningTaskWithItsDigitsGrouped) {
  EXPECT_EQ(EventStartTexts::NeedLevel(EventStartTexts::CityManQuest), 0);
  EXPECT_EQ(EventStartTexts::NeedLevel(-1), 0);
  EXPECT_EQ(EventStartTexts::LevelText(12), "12");
  EXPECT_EQ(EventStartTexts::LevelText(1200), "1,200");
}

}  // namespace
