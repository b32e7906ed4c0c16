#include <gmock/gmock.h>

#include "cooking/state/core/configs.h"
#include "engine/input/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "lobby/delivery/atlas_config.h"
#include "lobby/map/changeable_press_interaction_obj.h"
#include "support/lobby_test.h"

namespace {

// A flower bed of two parts with one look, a sign beside it, and a board hung under the bed.
constexpr const char* Bed = R"(<Object name="Bed" at="1 1">
  <ChangeablePressInteractionObj mapArea="Test" index="0" dataType="Flowers_0">
    <changeableChildDatas>
      <Item spriteRenderer="@Left:SpriteRenderer"><imageDatas><Item image="lobby_decor/bed_tulips" goList="@Sign"/></imageDatas></Item>
      <Item spriteRenderer="@Right:SpriteRenderer"><imageDatas><Item image="lobby_decor/bed_tulips" goList="@Sign"/></imageDatas></Item>
    </changeableChildDatas>
  </ChangeablePressInteractionObj>
  <BoxCollider2D Size="2 1"/>
  <Object name="Left" at="-0.5 0"><SpriteRenderer/></Object>
  <Object name="Right" at="0.5 0"><SpriteRenderer/></Object>
  <Object name="Sign" at="0 1"><Object name="Board" at="0.5 0"/></Object>
</Object>)";

class ChangeableAuthoringTest : public LobbyTest {
 protected:
  ChangeableAuthoringTest() {
    OpenLobby("{}", Bed);
    RunFrames(2);
    bed = Get<ChangeablePressInteractionObj>("Bed");
    Configs::Current().EnableDebugGUI = true;
  }
  static Sprite Picture(const char* name) { return AtlasConfig::Instance().GetLobbyObject(name); }

  Ref<ChangeablePressInteractionObj> bed;
};

TEST_F(ChangeableAuthoringTest, ToolsWaitForTheGate) {
  Configs::Current().EnableDebugGUI = false;
  bed->Test_AddSpriteToFlower(Picture("bed_roses"));
  bed->Init_Prefab("CH_Terrace", 2);
  EXPECT_EQ(bed->changeableChildDatas[0].imageDatas.size(), 1u);
  EXPECT_EQ(bed->mapArea, "Test");
}

TEST_F(ChangeableAuthoringTest, AFlowerGoesToEveryPartOnceAndAWitheredPictureToEveryLook) {
  bed->Test_AddSpriteToFlower(Picture("bed_roses"));
  bed->Test_AddSpriteToFlower(Picture("bed_roses"));
  EXPECT_THAT(TakeErrors(),
              testing::ElementsAre(testing::HasSubstr("花已经在那里了"), testing::HasSubstr("花已经在那里了")));
  for (const auto& part : bed->changeableChildDatas) {
    ASSERT_EQ(part.imageDatas.size(), 2u);
    EXPECT_EQ(part.imageDatas[1].image.Name(), "lobby_decor/bed_roses");
    EXPECT_EQ(part.imageDatas[1].goList.size(), 1u) << "the sample's objects come along";
  }
  bed->Test_AddWitheredFlower(Picture("bed_roses_grown"));
  EXPECT_EQ(bed->changeableChildDatas[1].imageDatas[0].spriteAfter.Name(), "lobby_decor/bed_roses_grown");
  bed->Test_InitLocalPos();
  EXPECT_FLOAT_EQ(bed->changeableChildDatas[1].imageDatas[1].localPos.x, 0.5f);
}

TEST_F(ChangeableAuthoringTest, MovingTheSpotLeavesItsPiecesWhereTheyWere) {
  bed->Test_SetPos();
  const Vector3 sign = Get("Bed/Sign")->GetTransform().Position();
  bed->GetTransform().SetLocalPosition({2, 3, 0});
  bed->Test_MovePos();
  EXPECT_EQ(Get("Bed/Sign")->GetTransform().Position(), sign);
  EXPECT_EQ(bed->GetComponent<BoxCollider2D>()->Offset, Vector2(-1, -2));
  EXPECT_FLOAT_EQ(bed->changeableChildDatas[0].imageDatas[0].localPos.y, -2);

  // Moved onto its pieces' middle, every piece becomes its direct child and stays put.
  const Vector3 board = Get("Bed/Sign/Board")->GetTransform().Position();
  bed->Test_MovePos(Ref<Transform>{});
  EXPECT_EQ(bed->GetTransform().ChildCount(), 4);
  EXPECT_EQ(Get("Bed/Board")->GetTransform().Position(), board);
}

TEST_F(ChangeableAuthoringTest, EmptyEntriesAreDroppedAndEmptyLooksKeepWhatTheFirstHides) {
  Get("Bed/Sign")->DestroyNow();
  bed->Test_CheckEmptyData();
  EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("[Changeable] goList has Empty"),
                                                 testing::HasSubstr("[Changeable] goList has Empty")));
  EXPECT_TRUE(bed->changeableChildDatas[0].imageDatas[0].goList.empty());
  bed->Test_AddEmptyDataWithDisableObjects(1);
  EXPECT_EQ(bed->changeableChildDatas[1].imageDatas.size(), 2u) << "the parts' current pictures, as look 1";
  bed->Test_AddEmptyDataWithDisableObjects();
  EXPECT_EQ(bed->changeableChildDatas[0].imageDatas.size(), 3u);
}

}  // namespace
