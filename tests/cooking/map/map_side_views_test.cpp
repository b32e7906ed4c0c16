/*
 * Checks that the build points label follows the current town's balance through direct grants and
 * map purchases. The town and its starting points are set before the view is spawned, and two
 * frames let it fill its label. Later changes are read with no frame between, so the label must be
 * updated during the balance change itself. Views with incomplete descriptions must report an
 * error.
 */
#include "cooking/state/campaign/controller_map_build.h"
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
  // The Rome grant of 5 would make 12 if the view added up every town.
  EXPECT_EQ(label->GetText(), "7");
  view->GetComponent<View_City_Build_Points>()->CheckDescription();
  const auto errors = TakeErrors();
  ASSERT_EQ(errors.size(), 1u) << "the template gives it no anchor";
  EXPECT_NE(errors[0].find("Wrong Descriptions"), std::string::npos);
}

// A purchase for the town's map spends its points: the view shows what is left.
TEST_F(MapSideViewsTest, TheBuildPointsShowWhatAPurchaseForTheMapLeaves) {
  // Oak costs 3 and the town holds 5 points, so the purchase leaves 2. The town must be entered
  // with this data loaded before the upgrade can be bought.
  StartCampaign(R"(<build_info><cities><city name='Paris'><regions>
    <region name='Quay' index='0'><slots><slot name='Bench'><items>
      <item name='Oak' level='1' cost='3'/><item name='Old' level='0'/></items></slot></slots></region>
    </regions></city></cities></build_info>)");
  Controller_Map::Instance()->SetCurCityName("Paris");
  Controller_Map_Build& build = *Controller_Map_Build::Instance();
  build.OnCityEnter("Paris");
  Controller_Balance::Instance()->SetBuildPoints(5, "Paris");
  const Ref<SceneObject> view =
      Spawn("<Object><View_City_Build_Points Text='@Label'/><Object name='Label'><Text/></Object></Object>");
  RunFrames(2);
  const Ref<Text> label = view->GetTransform().Find("Label")->GetObject().GetComponent<Text>();
  ASSERT_EQ(label->GetText(), "5");
  ASSERT_TRUE(build.TryBuyUpgrade("Bench", "Oak", "Quay", false));
  EXPECT_EQ(label->GetText(), "2");

  // A view without its text says which one it is.
  Spawn("<Object name='Bare'><View_City_Build_Points/></Object>");
  RunFrames(2);
  const std::vector<std::string> errors = TakeErrors();
  ASSERT_EQ(errors.size(), 1u);
  // The message must end with the object's name, so that one bare view can be found among several.
  EXPECT_TRUE(errors[0].ends_with("Text field null Bare")) << errors[0];
}

}  // namespace
