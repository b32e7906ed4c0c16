#include "cooking/ui/avatars/holder_tournament_avatars.h"
#include "economy/game_data.h"
#include "engine/render/sprite_atlas.h"
#include "engine/scene/scene_object.h"
#include "support/cooking_test.h"

namespace {

class TournamentAvatarsTest : public CookingTest {
 protected:
  void SetUp() override { StartCooking(); }
};

// The catalogue keeps the first row of a city's index (a city with an underscore is filed under its first piece),
// keeps a row whose picture is missing, and finds an avatar whether or not the social picture is preferred over it.
TEST_F(TournamentAvatarsTest, TheFirstRowOfAKeyWinsAndARowWithoutAPictureStillCounts) {
  GameData::Load(R"({"AvatarData": [{"Key": "NewYork_1", "Valid": true}, {"Key": "Alpha_3", "Valid": true},
    {"Key": "Alpha_Bay_3", "Valid": false}, {"Key": "Old_Town_2", "Valid": true}], "AvatarFrameData": []})");
  const Ref<Holder_Tournament_Avatars> holder =
      Spawn("<Object><Holder_Tournament_Avatars/></Object>")->GetComponent<Holder_Tournament_Avatars>();
  const Item_Tournament_Avatar* alpha = holder->GetAvatarByID({"Alpha", 3, false});
  ASSERT_TRUE(alpha);
  EXPECT_TRUE(alpha->IsValid) << "the first row's";
  EXPECT_FALSE(alpha->Picture) << "no such picture";
  EXPECT_EQ(holder->GetAvatarByID({"Alpha", 3, true}), alpha);
  ASSERT_TRUE(holder->GetAvatarByID({"NewYork", 1, false}));
  EXPECT_TRUE(holder->GetAvatarByID({"NewYork", 1, false})->Picture);
  // A city with an underscore is found by its first piece and keeps its whole name.
  const Item_Tournament_Avatar* old = holder->GetAvatarByID({"Old", 2, false});
  ASSERT_TRUE(old);
  EXPECT_EQ(old->CityName, "OldTown");
  EXPECT_EQ(holder->Dict().size(), 3u) << "Alpha_Bay_3 is filed as Alpha's third, which is taken";
  EXPECT_TRUE(holder->DictFrame().empty());
  EXPECT_FALSE(holder->GetAvatarFrameByID({"NewYork", 0}));
}

// Frames are a table of their own, with their pictures from the frames' atlas, though an avatar shares their key.
TEST_F(TournamentAvatarsTest, FramesComeFromTheirOwnTableAndAtlas) {
  GameData::Load(R"({"AvatarData": [{"Key": "Prague_0", "Valid": true}],
    "AvatarFrameData": [{"Key": "Prague_0", "Valid": false}, {"Key": "Vip_0", "Valid": true}]})");
  const Ref<Holder_Tournament_Avatars> holder =
      Spawn("<Object><Holder_Tournament_Avatars/></Object>")->GetComponent<Holder_Tournament_Avatars>();
  ASSERT_EQ(holder->DictFrame().size(), 2u);
  const Item_Tournament_AvatarFrame* frame = holder->GetAvatarFrameByID({"Prague", 0});
  ASSERT_TRUE(frame);
  EXPECT_FALSE(frame->IsValid) << "the frame's row, not the avatar's";
  EXPECT_EQ(frame->Picture, SpriteAtlas::Find("AtlasUIAvatarFrames").GetSprite("Prague_0"));
  EXPECT_NE(frame->Picture, holder->GetAvatarByID({"Prague", 0, false})->Picture);
}

}  // namespace
