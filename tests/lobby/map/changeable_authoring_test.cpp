/*
 * Runs the Test_ editing tools of a changeable spot on two small authored trees and reads back the
 * data and scene objects that they change. The data is nested: a spot holds parts, a part pairs an
 * optional renderer with a list of looks, and a look holds a picture, a place and the objects that
 * it shows or hides. The fixture opens a lobby with both trees, readies the hedge's pieces and
 * turns on the debug flag that the tools check. Within a test the calls build on each other, so an
 * expected size or index often depends on the calls before it.
 */
#include <gmock/gmock.h>

#include "base/format.h"

#include "cooking/state/core/configs.h"
#include "engine/input/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "lobby/delivery/atlas_config.h"
#include "lobby/map/changeable_press_interaction_obj.h"
#include "lobby/map/placeable_child_facade.h"
#include "lobby/map/placeable_obj_facade.h"
#include "lobby/map/sprite_effects.h"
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

// A hedge of tulip pieces, one of them hidden, beside a rose, and a bare picture that is to become a spot.
constexpr const char* Garden = R"(<Object name="Garden">
  <Object name="Hedge"><PlaceableObjFacade/>
    <Object name="A" at="1 0"><SpriteRenderer Sprite="lobby_decor/bed_tulips" SortingOrder="5"/><PlaceableChildFacade/></Object>
    <Object name="B" at="2 0" active="false"><SpriteRenderer Sprite="lobby_decor/bed_tulips" SortingOrder="9"/><PlaceableChildFacade/></Object>
    <Object name="C" at="3 0"><SpriteRenderer Sprite="lobby_decor/bed_roses" SortingOrder="6"/><PlaceableChildFacade/></Object>
  </Object>
  <Object name="Bare" at="4 2"><SpriteRenderer Sprite="lobby_decor/bed_roses"/><ChangeablePressInteractionObj/></Object>
</Object>)";

class ChangeableAuthoringTest : public LobbyTest {
 protected:
  ChangeableAuthoringTest() {
    // Bed is wrapped in a std::string because two plain character pointers can't be joined with +.
    // Both trees become siblings in one lobby, so a tool called on the bed can be pointed at the
    // garden's pieces.
    OpenLobby("{}", std::string(Bed) + Garden);
    RunFrames(2);
    bed = Get<ChangeablePressInteractionObj>("Bed");
    // As the map's restore does for every piece of its areas.
    for (const char* piece : {"Garden/Hedge/A", "Garden/Hedge/B", "Garden/Hedge/C"})
      Get<PlaceableChildFacade>(piece)->Init_Position();
    // Set last and for every test, since the tools change nothing while it is off; a test of the
    // closed gate has to turn it off again itself.
    Configs::Current().EnableDebugGUI = true;
  }
  // Takes the short name, while the sprite that comes back reports its folder too:
  // Picture("bed_roses") has the name "lobby_decor/bed_roses", which is what the expectations
  // compare.
  static Sprite Picture(const char* name) { return AtlasConfig::Instance().GetLobbyObject(name); }

  // Part 0 of its data is the Left renderer and part 1 the Right one, until a tool rebuilds the
  // list.
  Ref<ChangeablePressInteractionObj> bed;
};

TEST_F(ChangeableAuthoringTest, ToolsWaitForTheGate) {
  Configs::Current().EnableDebugGUI = false;
  bed->Test_AddSpriteToFlower(Picture("bed_roses"));
  bed->Init_Prefab("CH_Terrace", 2);
  // With the gate open the first call would have made this 2, and the second would have renamed
  // the area to CH_Terrace.
  EXPECT_EQ(bed->changeableChildDatas[0].imageDatas.size(), 1u);
  EXPECT_EQ(bed->mapArea, "Test");
}

TEST_F(ChangeableAuthoringTest, AFlowerGoesToEveryPartOnceAndAWitheredPictureToEveryLook) {
  // Set before the flower is added, because the new look copies its place from look 0 at the
  // moment of the call.
  bed->changeableChildDatas[0].imageDatas[0].localPos = Vector3(0, 0.2f, 0);
  bed->Test_AddSpriteToFlower(Picture("bed_roses"));
  bed->Test_AddSpriteToFlower(Picture("bed_roses"));
  // The first call adds the rose to both parts. The second finds it in each and reports once for
  // each part that the flower is already there, hence two messages and still two looks.
  EXPECT_THAT(TakeErrors(),
              testing::ElementsAre(testing::HasSubstr("花已经在那里了"), testing::HasSubstr("花已经在那里了")));
  for (const auto& part : bed->changeableChildDatas) {
    ASSERT_EQ(part.imageDatas.size(), 2u);
    EXPECT_EQ(part.imageDatas[1].image.Name(), "lobby_decor/bed_roses");
    EXPECT_EQ(part.imageDatas[1].goList.size(), 1u) << "the sample's objects come along";
  }
  EXPECT_EQ(bed->changeableChildDatas[0].imageDatas[1].localPos, Vector3(0, 0.2f, 0)) << "and its place";
  bed->Test_AddWitheredFlower(Picture("bed_roses_grown"));
  EXPECT_EQ(bed->changeableChildDatas[1].imageDatas[0].spriteAfter.Name(), "lobby_decor/bed_roses_grown");
  bed->Test_InitLocalPos();
  // The place is now read from the part's own renderer: Right stands at 0.5 under the bed,
  // whatever the look had copied before.
  EXPECT_FLOAT_EQ(bed->changeableChildDatas[1].imageDatas[1].localPos.x, 0.5f);
}

TEST_F(ChangeableAuthoringTest, TheFlashToolGivesEachPictureOfEveryLookOneQuietFlash) {
  Spawn(R"(<Object name="Lamp"><SpriteRenderer Sprite="lobby_decor/bed_roses"/></Object>)",
        Ref<Transform>(&Get("Bed/Sign")->GetTransform()));
  bed->Test_AddSpriteToFlower(Picture("bed_roses"));  // a look never shown, whose pictures are not listed yet
  // The lamp is reached by four routes, since both parts have two looks and each look lists the
  // sign. Running the tool twice doubles that, so a tool that added without checking for an
  // existing flash would leave several.
  bed->Test_AddSpriteFlash();
  bed->Test_AddSpriteFlash();
  const std::vector<Ref<SpriteFlash>> flashes = Get("Bed/Sign/Lamp")->GetComponents<SpriteFlash>();
  ASSERT_EQ(flashes.size(), 1u) << "a picture listed twice keeps one flash";
  EXPECT_EQ(flashes[0]->flashColor, (Color{1, 1, 1, 0}));
  EXPECT_FLOAT_EQ(flashes[0]->flashDuration, 1);
  for (const auto& part : bed->changeableChildDatas) {
    const ChangeableChildImageData& look = part.imageDatas[1];
    // Look 1 had no listed renderers before the tool ran, so the tool must have collected them
    // from the sign's children and then linked the shared flash.
    ASSERT_EQ(look._spriteRenderers.size(), 1u);
    EXPECT_EQ(look._spriteRenderers[0].flash, flashes[0]);
  }
}

// A part with no look to copy says so to every tool that copies or fills looks, and the other parts go on.
TEST_F(ChangeableAuthoringTest, APartWithoutLooksSaysSoAndTheOthersGoOn) {
  // Only part 0 loses its looks. Each of the three tools then reports the missing sample once,
  // while part 1 gains the rose as look 1 and gets the withered picture on it.
  bed->changeableChildDatas[0].imageDatas.clear();
  bed->Test_AddSpriteToFlower(Picture("bed_roses"));
  bed->Test_AddWitheredFlower(Picture("bed_roses_grown"));
  bed->Test_InitLocalPos();
  EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("无花样例数据"), testing::HasSubstr("无花样例数据"),
                                                 testing::HasSubstr("无花样例数据")));
  EXPECT_EQ(bed->changeableChildDatas[1].imageDatas.size(), 2u);
  EXPECT_EQ(bed->changeableChildDatas[1].imageDatas[1].spriteAfter.Name(), "lobby_decor/bed_roses_grown");
}

TEST_F(ChangeableAuthoringTest, MovingTheSpotLeavesItsPiecesWhereTheyWere) {
  // Records where the spot stands, which Test_MovePos later measures from. The bed goes from (1,
  // 1) to (2, 3), a move of (1, 2), so the collider's offset and the looks' places shift by (-1,
  // -2) to stay where they were in the world.
  bed->Test_SetPos();
  const Vector3 sign = Get("Bed/Sign")->GetTransform().Position();
  bed->GetTransform().SetLocalPosition({2, 3, 0});
  bed->Test_MovePos();
  EXPECT_EQ(Get("Bed/Sign")->GetTransform().Position(), sign);
  EXPECT_EQ(bed->GetComponent<BoxCollider2D>()->Offset, Vector2(-1, -2));
  EXPECT_FLOAT_EQ(bed->changeableChildDatas[0].imageDatas[0].localPos.y, -2);

  // Moved onto its pieces' middle, every piece becomes its direct child and stays put.
  const Vector3 board = Get("Bed/Sign/Board")->GetTransform().Position();
  // An empty target makes the tool choose the middle of the pieces. Left, Right, Sign and Board
  // end up side by side under the bed, which makes four children and changes the board's path from
  // Bed/Sign/Board to Bed/Board.
  bed->Test_MovePos(Ref<Transform>{});
  EXPECT_EQ(bed->GetTransform().ChildCount(), 4);
  EXPECT_EQ(Get("Bed/Board")->GetTransform().Position(), board);
}

TEST_F(ChangeableAuthoringTest, EmptyEntriesAreDroppedAndEmptyLooksKeepWhatTheFirstHides) {
  // Destroyed at once, so that both parts' lists already hold a dead entry when the check runs; it
  // reports one for each part.
  Get("Bed/Sign")->DestroyNow();
  bed->Test_CheckEmptyData();
  EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("[Changeable] goList has Empty"),
                                                 testing::HasSubstr("[Changeable] goList has Empty")));
  EXPECT_TRUE(bed->changeableChildDatas[0].imageDatas[0].goList.empty());
  // With an index the tool fills up to that look, and without one it appends. Starting from one
  // look, the first call makes two and the second three.
  bed->Test_AddEmptyDataWithDisableObjects(1);
  EXPECT_EQ(bed->changeableChildDatas[1].imageDatas.size(), 2u) << "the parts' current pictures, as look 1";
  bed->Test_AddEmptyDataWithDisableObjects();
  EXPECT_EQ(bed->changeableChildDatas[0].imageDatas.size(), 3u);
}

TEST_F(ChangeableAuthoringTest, ANewSpotListsItsShownPiecesAndABarePictureGetsAHolder) {
  // The sign shows, but not its board.
  Get("Bed/Sign")->SetActive(true);
  Get("Bed/Sign/Board")->SetActive(false);
  // Replaces the bed's two authored parts with a single one that has no renderer and shows its
  // pieces through the look's object list.
  bed->Test_Init();
  ASSERT_EQ(bed->changeableChildDatas.size(), 1u);
  const auto& look = bed->changeableChildDatas[0].imageDatas.at(0);
  EXPECT_FALSE(bed->changeableChildDatas[0].spriteRenderer);
  std::vector<std::string> names;
  for (const Ref<SceneObject>& piece : look.goList) names.push_back(piece->Name());
  EXPECT_THAT(names, testing::ElementsAre("Left", "Right", "Sign")) << "hidden pieces stay out";

  // Fetched before Test_Init, because afterwards the path Garden/Bare leads to the new holder and
  // the spot itself is one level deeper.
  const auto bare = Get<ChangeablePressInteractionObj>("Garden/Bare");
  const Vector3 at = bare->GetTransform().Position();
  bare->Test_Init();
  const Ref<Transform> holder = bare->GetTransform().Parent();
  EXPECT_EQ(holder->GetObject().Name(), "Bare");
  EXPECT_EQ(holder->Parent()->GetObject().Name(), "Garden");
  // The holder takes over the spot's old position among the garden's children, right after the
  // hedge at 0.
  EXPECT_EQ(holder->SiblingIndex(), 1);
  EXPECT_EQ(bare->GetTransform().Position(), at);
}

TEST_F(ChangeableAuthoringTest, AnAddedPartCopiesTheFirstPartsLooksAtItsOwnPlace) {
  // Gives the first look an extra entry, to show that the copy carries nested data and not just
  // the picture and object list.
  bed->changeableChildDatas[0].imageDatas[0].additionalDatas.emplace_back().changeableType = ChangeableType::Flowers_3;
  const auto rose = Get<SpriteRenderer>("Garden/Hedge/C");
  bed->Test_AddSpriteRenderer(rose);
  ASSERT_EQ(bed->changeableChildDatas.size(), 3u);
  const ChangeableChildData& added = bed->changeableChildDatas[2];
  EXPECT_EQ(added.spriteRenderer, rose);
  ASSERT_EQ(added.imageDatas.size(), 1u);
  EXPECT_EQ(added.imageDatas[0].image.Name(), "lobby_decor/bed_tulips");
  EXPECT_EQ(added.imageDatas[0].goList, bed->changeableChildDatas[0].imageDatas[0].goList);
  EXPECT_EQ(added.imageDatas[0].additionalDatas.at(0).changeableType, ChangeableType::Flowers_3);
  // This is the rose's own x under the hedge. Measured from the bed, which stands at x = 1, it
  // would be 2.
  EXPECT_FLOAT_EQ(added.imageDatas[0].localPos.x, 3);

  // A spot with no part yet has no looks to copy.
  const auto bare = Get<ChangeablePressInteractionObj>("Garden/Bare");
  bare->Test_AddSpriteRenderer(rose);
  EXPECT_TRUE(bare->changeableChildDatas.empty());
}

TEST_F(ChangeableAuthoringTest, PiecesShowingOnePictureBecomePartsWithTheNewPictureAtTheLook) {
  const auto hedge = Get<Transform>("Garden/Hedge");
  const Sprite tulips = Picture("bed_tulips"), roses = Picture("bed_roses");
  // The flag clears the existing parts before the index is checked, so a bad index still costs the
  // bed its two parts.
  bed->Test_CustomLobbyFromTo(true, tulips, roses, {}, hedge, -1);
  EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("-1按索引设置失败")));
  EXPECT_TRUE(bed->changeableChildDatas.empty()) << "cleared, then nothing placed";

  // Matching goes by the picture that a renderer shows, so A and B are taken and C is not. A newly
  // made part is padded with looks that have no picture up to the index: look 0 is empty and look
  // 1 has the roses.
  bed->Test_CustomLobbyFromTo(false, tulips, roses, {}, hedge, 1);
  ASSERT_EQ(bed->changeableChildDatas.size(), 2u) << "the hidden piece too, and not the rose";
  const ChangeableChildData& a = bed->changeableChildDatas[0];
  EXPECT_EQ(a.spriteRenderer, Get<SpriteRenderer>("Garden/Hedge/A"));
  ASSERT_EQ(a.imageDatas.size(), 2u);
  EXPECT_FALSE(a.imageDatas[0].image);
  EXPECT_EQ(a.imageDatas[1].image.Name(), "lobby_decor/bed_roses");
  EXPECT_FLOAT_EQ(a.imageDatas[1].localPos.x, 1);

  // A part that has the look gets the new picture there; one short of it gets looks of what it shows now first.
  bed->Test_CustomLobbyFromTo(false, tulips, Picture("bed_roses_grown"), {}, hedge, 1);
  EXPECT_EQ(bed->changeableChildDatas[0].imageDatas[1].image.Name(), "lobby_decor/bed_roses_grown");
  // These parts already exist with two looks, so the padding differs from that of a new part: look
  // 2 gets the tulips that the piece still shows, and look 3 the roses. The earlier calls changed
  // only the data, which is why tulips still finds the pieces.
  bed->Test_CustomLobbyFromTo(false, tulips, roses, {}, hedge, 3);
  const auto& looks = bed->changeableChildDatas[1].imageDatas;
  ASSERT_EQ(looks.size(), 4u);
  EXPECT_EQ(looks[2].image.Name(), "lobby_decor/bed_tulips");
  EXPECT_EQ(looks[3].image.Name(), "lobby_decor/bed_roses");

  // With a second picture, one draw serves every piece of the call.
  bed->Test_CustomLobbyFromTo(true, tulips, roses, Picture("bed_roses_grown"), hedge, 0);
  ASSERT_EQ(bed->changeableChildDatas.size(), 2u);
  // Which of the two pictures is drawn is left open; the test holds only that both parts get the
  // same one.
  EXPECT_EQ(bed->changeableChildDatas[0].imageDatas[0].image.Name(),
            bed->changeableChildDatas[1].imageDatas[0].image.Name());

  // The short form only gives the pieces their flash.
  bed->Test_CustomLobbyFromTo(tulips, hedge);
  EXPECT_TRUE(Get("Garden/Hedge/A")->GetComponent<SpriteFlash>());
  EXPECT_TRUE(Get("Garden/Hedge/B")->GetComponent<SpriteFlash>());
  EXPECT_FALSE(Get("Garden/Hedge/C")->GetComponent<SpriteFlash>());
}

TEST_F(ChangeableAuthoringTest, EmptyLooksHideThePartsPlaceablesOrWhatTheFirstLookAndItsExtrasHide) {
  bed->Test_CustomLobbyFromTo(true, Picture("bed_tulips"), Picture("bed_roses"), {}, Get<Transform>("Garden/Hedge"), 0);
  // Each part has one look at this point, and the tool appends a second that hides the placeable
  // its renderer belongs to. A and B share the hedge, so it must be listed once.
  bed->Test_AddDisableTargetRendererData();
  const auto& looks = bed->changeableChildDatas[0].imageDatas;
  ASSERT_EQ(looks.size(), 2u);
  EXPECT_THAT(looks[1].placeableListOff, testing::ElementsAre(Get<PlaceableObjFacade>("Garden/Hedge")))
      << "once, for both pieces of the hedge";

  // This reference and the one to the extra serve only until the next tool call, which appends a
  // look and may move the vector's elements. The new look is therefore fetched afresh from the
  // back.
  ChangeableChildImageData& first = bed->changeableChildDatas[0].imageDatas[0];
  first.goListOff = {Get("Bed/Sign")};
  ChangeableChildAdditionalData& extra = first.additionalDatas.emplace_back();
  extra.changeableType = ChangeableType::Flowers_2;
  extra.goList = {Get("Bed/Left")};
  extra.goListOff = {Get("Bed/Right")};
  bed->Test_AddEmptyDataWithDisableAddtionalObjects();
  const ChangeableChildImageData& empty = bed->changeableChildDatas[0].imageDatas.back();
  EXPECT_THAT(empty.goListOff, testing::ElementsAre(Get("Bed/Sign")));
  ASSERT_EQ(empty.additionalDatas.size(), 1u);
  EXPECT_EQ(empty.additionalDatas[0].changeableType, ChangeableType::Flowers_2);
  // An empty look keeps what is hidden and drops what is shown: the extra's type and its hidden
  // Right survive, but not its shown Left.
  EXPECT_TRUE(empty.additionalDatas[0].goList.empty());
  EXPECT_THAT(empty.additionalDatas[0].goListOff, testing::ElementsAre(Get("Bed/Right")));
}

TEST_F(ChangeableAuthoringTest, LooksAreRenumberedFromTheLowestOrderOfWhatTheyReplace) {
  // Three looks under the garden: one replaces an object drawn at 7, one a placeable whose piece began at 5, one
  // replaces nothing. Only the looks' own pieces under the named parent are renumbered.
  const Ref<SceneObject> garden = Get("Garden");
  const auto piece = [&](const char* name, int order) {
    const Ref<SceneObject> object = Spawn(Format(R"(<Object name="{0}"><SpriteRenderer/></Object>)", name),
                                          Ref<Transform>(&garden->GetTransform()));
    object->GetComponent<SpriteRenderer>()->SetSortingOrder(order);
    return object;
  };
  const Ref<SceneObject> old = piece("Old", 7), high = piece("High", 30), low = piece("Low", 20), x = piece("X", 50),
                         y = piece("Y", 41), z = piece("Z", 40);
  // Listed by look 0 but placed under the bed, so it falls outside the named parent and must keep
  // its 60.
  const Ref<SceneObject> elsewhere =
      Spawn(R"(<Object name="Elsewhere"><SpriteRenderer SortingOrder="60"/></Object>)", Get<Transform>("Bed"));
  ChangeableChildData& part = bed->changeableChildDatas[0];
  part.imageDatas.resize(3);
  part.imageDatas[0].goListOff = {old};
  // Listed with the higher order first, to show that numbering follows the old orders and not the
  // list: low (20) gets 7 and high (30) gets 8.
  part.imageDatas[0].goList = {high, low, elsewhere};
  part.imageDatas[1].placeableListOff = {Get<PlaceableObjFacade>("Garden/Hedge")};
  part.imageDatas[1].goList = {x};
  part.imageDatas[2].goListOff.clear();
  part.imageDatas[2].goList = {y, z};
  bed->Test_ResetTargetOrders("Garden");
  const auto order = [](const Ref<SceneObject>& o) { return o->GetComponent<SpriteRenderer>()->SortingOrder(); };
  EXPECT_EQ(order(low), 7);
  EXPECT_EQ(order(high), 8);
  EXPECT_EQ(order(elsewhere), 60);
  EXPECT_EQ(order(x), 5) << "a placeable's first order does not lower the start of the bare looks";
  // Look 2 replaces nothing, so it starts from the lowest order among the replaced plain objects,
  // the 7 of Old. Its pieces keep their relative order: z (40) becomes 7 and y (41) becomes 8.
  EXPECT_EQ(order(z), 7);
  EXPECT_EQ(order(y), 8);
}

TEST_F(ChangeableAuthoringTest, CentringTheSpotOnItsFirstLookLeavesThatLooksPiecesInPlace) {
  const Vector3 sign = Get("Bed/Sign")->GetTransform().Position();
  bed->changeableChildDatas[0].imageDatas[0].goList.push_back(Get("Bed/Left"));
  const Vector3 left = Get("Bed/Left")->GetTransform().Position();
  bed->Test_MovePosToCenter();
  // The sign is at (1, 2) and Left at (0.5, 1), so the spot moves to (0.75, 1.5). Both places are
  // read before the call, since the tool has to shift the pieces' local positions to keep them
  // there.
  EXPECT_EQ(bed->GetTransform().Position(), (sign + left) * 0.5f);
  EXPECT_EQ(Get("Bed/Sign")->GetTransform().Position(), sign);
  EXPECT_EQ(Get("Bed/Left")->GetTransform().Position(), left);
}

}  // namespace
