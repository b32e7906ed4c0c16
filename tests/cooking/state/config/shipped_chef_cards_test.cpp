#include <gtest/gtest.h>

#include "cooking/state/config/chef_card_config.h"
#include "engine/content/content_files.h"
#include "framework/xml/xml_document.h"

// Each dish keeps to the months of its produce: berries in the summer half of the year, pumpkins in the other, and the
// stir-fry in any month. A pumpkin soup in August had a player's level prizes looking a season out.
TEST(ShippedChefCards, EachDishRunsInTheMonthsOfItsProduce) {
  ChefCardConfig config;
  ASSERT_TRUE(config.Load(XmlDocument::Parse(ContentFiles::Read("Configs/Events/ChefCardConfig.xml")).Root()));
  const DateTime from = DateTime(2027, 3, 1);
  int pies = 0, soups = 0;
  for (const auto& card : config.Cards) {
    if (card.Start < from) continue;
    for (const DateTime day : {card.Start, card.EndTime().AddSeconds(-1)}) {
      const int month = day.Month();
      if (card.DishName == "BerryPie") EXPECT_TRUE(month >= 4 && month <= 9) << card.Name;
      if (card.DishName == "PumpkinSoup") EXPECT_TRUE(month >= 10 || month <= 2) << card.Name;
    }
    pies += card.DishName == "BerryPie";
    soups += card.DishName == "PumpkinSoup";
  }
  EXPECT_GT(pies, 20);
  EXPECT_GT(soups, 20);
}
