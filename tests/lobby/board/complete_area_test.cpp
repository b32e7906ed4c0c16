#include <gtest/gtest.h>

#include <string>

#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "lobby/ui/views/ui_view_controller.h"
#include "lobby/ui/views/view_db.h"
#include "support/lobby_test.h"

namespace {

class CompleteAreaTest : public LobbyTest {
 protected:
  void SetUp() override {
    OpenGameScene(R"({"IsFirstPlay": 1, "Gold": 0, "Jewel": 0, "Energy": 0})");
    RunSeconds(2);
  }
  static void Open(const std::string& area) {
    UIViewController::ShowView(ViewDB::CompleteArea, area);
    RunSeconds(1);
  }
  static bool Shown(std::string_view path) { return Get<Transform>(path)->GetObject().IsActiveInHierarchy(); }
};

TEST_F(CompleteAreaTest, AnAreaGrantsItsRewardsAtOnceAndTheLastCountServesTheRest) {
  Open("CH_Pier");
  EXPECT_EQ(std::pair(User().Gold.Value(), User().Jewel.Value()), std::pair(400, 400));
  EXPECT_TRUE(Shown("Prizes/Prize1"));
  EXPECT_FALSE(Shown("Prizes/Prize2"));
  EXPECT_FALSE(Shown("Prizes/Picture")) << "no picture for this area";
  EXPECT_EQ(Get<Text>("Claim/Label")->GetText(), "Claim");
  RunScript("tap Claim\nwait 1");
  EXPECT_FALSE(Shown("Claim"));
}

TEST_F(CompleteAreaTest, AnAreaWithoutRewardsOnlyCloses) {
  Open("CH_Lighthouse");
  EXPECT_FALSE(Shown("Body/Prizes"));
  EXPECT_EQ(Get<Text>("Claim/Label")->GetText(), "Close");
  EXPECT_EQ(User().Gold.Value(), 0);
}

TEST_F(CompleteAreaTest, AFullRowOfPrizesStaysInsideTheFrame) {
  Open("CH_Pier");
  const Ref<Transform> prizes = Get<Transform>("Body/Prizes");
  for (const Ref<Transform>& slot : prizes->Children()) slot->GetObject().SetActive(true);
  RunFrames();
  const Rect frame = Get<Transform>("CompleteArea/Panel/Body")->WorldRect();
  for (const Ref<Transform>& slot : prizes->Children()) {
    const Rect box = slot->WorldRect();
    EXPECT_EQ(frame.Intersection(box).width, box.width) << slot->GetObject().Name();
  }
  EXPECT_FALSE(prizes->WorldRect().Overlaps(Get<Transform>("Claim")->WorldRect()));
}

}  // namespace
