#include "cooking/state/economy/controller_balance.h"
#include "cooking/state/flow/controller_map.h"
#include "cooking/ui/map/view_city_build_points.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "support/campaign_test.h"

namespace {

class MapSideViewsTest : public CampaignTest {};

TEST_F(MapSideViewsTest, TheBuildPointsFollowTheTownsBalance) {
  StartCampaign();
  Controller_Map::Instance()->SetCurCityName("Paris");
  Controller_Balance::Instance()->SetBuildPoints(4, "Paris");
  const Ref<SceneObject> view =
      Spawn("<Object><View_City_Build_Points Text='@Label'/><Object name='Label'><Text/></Object></Object>");
  RunFrames(2);
  const Ref<Text> label = view->GetTransform().Find("Label")->GetObject().GetComponent<Text>();
  EXPECT_EQ(label->GetText(), "4");
  Controller_Balance::Instance()->AddBalance(PriceInfo::FromBuildPoints("Paris", 3), "test");
  EXPECT_EQ(label->GetText(), "7");
  // Another town's points are not this one's.
  Controller_Balance::Instance()->AddBalance(PriceInfo::FromBuildPoints("Rome", 5), "test");
  EXPECT_EQ(label->GetText(), "7");
  view->GetComponent<View_City_Build_Points>()->CheckDescription();
  const auto errors = TakeErrors();
  ASSERT_EQ(errors.size(), 1u) << "the template gives it no anchor";
  EXPECT_NE(errors[0].find("Wrong Descriptions"), std::string::npos);
}

}  // namespace
