#include <gtest/gtest.h>

#include "boot/profile/profile_records.h"
#include "cooking/state/flow/controller_level.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "framework/context/service_settings.h"
#include "lobby/features/promotion/velkas_controller.h"
#include "lobby/ui/widgets/velkas_panel.h"
#include "support/cooking_test.h"

namespace {

class VelkasTest : public CookingTest {
 protected:
  Ref<VelkasPanel> Panel() {
    return Spawn(R"(<Object name="Promo" sprite="ui/card" size="400 200">
        <Button OnClick="Follow"/>
        <VelkasPanel AppName="@Name:Text" RewardCount="@Count:Text" Reward="@Reward" Icon="@Icon:Image" DefaultIcon="@Default"/>
        <Object name="Name"><Text/></Object><Object name="Count"><Text/></Object><Object name="Reward"/>
        <Object name="Icon"><Image/></Object><Object name="Default"/>
      </Object>)",
                 Get<Transform>("Canvas"))
        ->GetComponent<VelkasPanel>();
  }
};

TEST_F(VelkasTest, TheEntryForThisAppIsShownUntilItsLinkIsFollowed) {
  ServiceSettings::Current().Override(R"({"local_velkas": {
      "default": {"icon": "", "url": "https://example.com/other", "name": "Someone's game"},
      "vorabell": {"icon": "", "url": "https://example.com/ours", "name": "Sister game"},
      "com.elsewhere": {"icon": "", "url": "https://example.com/theirs", "name": "Not ours"}}})");
  StartCooking();
  RunFrames(3);
  // The panel waits for a player past the first levels.
  Controller_Level::Instance()->SetDebugCurSubLevelId(SubLevelId("NewYork", 0, 5, 0));
  ASSERT_TRUE(VelkasController::Instance()->GetData());
  EXPECT_EQ(VelkasController::Instance()->GetData()->name, "Sister game");

  const Ref<VelkasPanel> panel = Panel();
  int followed = 0;
  panel->SetAction([&] { ++followed; });
  panel->Reload();
  ASSERT_TRUE(panel->GetObject().IsActiveSelf());
  EXPECT_EQ(Get<Text>("Promo/Name")->GetText(), "Sister game");
  EXPECT_TRUE(VelkasController::Instance()->RewardAvailable());

  RunScript("tap Promo");
  EXPECT_EQ(User().VelkasData->ShownUrls, std::vector<std::string>{"https://example.com/ours"});
  EXPECT_EQ(User().VelkasData->ClaimReward, 1);
  EXPECT_EQ(followed, 1);
  EXPECT_FALSE(panel->GetObject().IsActiveSelf());
  EXPECT_FALSE(VelkasController::Instance()->RewardAvailable());
}

TEST_F(VelkasTest, AnEmptyDocumentShowsNoPanelAndTheDefaultEntryStandsInForThisApp) {
  StartCooking();
  RunFrames(3);
  EXPECT_FALSE(VelkasController::Instance()->GetData());
  const Ref<VelkasPanel> panel = Panel();
  panel->Reload();
  EXPECT_FALSE(panel->GetObject().IsActiveSelf());

  ServiceSettings::Current().Override(
      R"({"local_velkas": {"default": {"icon": "", "url": "https://x.example/", "name": "D"}}})");
  const Ref<VelkasManager> manager = MakeRef<VelkasManager>();
  RunUntilCompleted(manager->AsyncVelkasConfig());
  ASSERT_TRUE(manager->Config());
  EXPECT_EQ(manager->Config()->name, "D");
}

}  // namespace
