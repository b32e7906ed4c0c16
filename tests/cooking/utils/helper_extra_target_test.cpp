#include "cooking/utils/helper_extra_target.h"

#include "ids/region_id.h"
#include "support/campaign_test.h"

namespace {

using ExtraTargetTest = CampaignTest;

// A tournament of drinks counts a drink, and a dish of several foods as soon as one of them is a drink.
TEST_F(ExtraTargetTest, AFoodOrAnAliasCountsWhenItOrOneOfItsFoodsIsOfTheTarget) {
  AddCity("Paris", Region(1, R"(<foods><food name='Cola' target_type='drink'/><food name='Bun'/></foods>
    <aliases><alias name='Menu'><food name='Bun'/><food name='Cola'/></alias><alias name='Plain'><food name='Bun'/>
    </alias></aliases>)"));
  StartCampaign();
  using enum ExtraTargetType;
  const struct {
    const char* name;
    ExtraTargetType type;
    bool counts;
  } cases[] = {{"Cola", Drinks, true}, {"Menu", Drinks, true},   {"Bun", Drinks, false},  {"Plain", Drinks, false},
               {"Cola", Meat, false},  {"Menu", Unknown, false}, {"Soda", Drinks, false}, {"", Drinks, false}};
  for (const auto& [name, type, counts] : cases) {
    EXPECT_EQ(Helper_Extra_Target::IsMatchTarget(name, _bistro, type), counts) << name << " " << ToText(type);
  }
  EXPECT_FALSE(Helper_Extra_Target::IsMatchTarget("Cola", RegionId(), Drinks));
}

}  // namespace
