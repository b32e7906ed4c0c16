#include <string>
#include <vector>

#include "support/cooking_test.h"

namespace {

using MapCommonTest = CookingTest;

// A shared map interface without its block of buttons says so, rather than leaving the map without them unnoticed.
TEST_F(MapCommonTest, AMissingBlockOfButtonsIsLogged) {
  StartCooking();
  TakeErrors();
  Spawn("<Object><UI_Map_Common/></Object>");
  RunFrames(2);
  const std::vector<std::string> errors = TakeErrors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("CityMapUI is missing on Map_Common scene"), std::string::npos) << errors[0];
}

}  // namespace
