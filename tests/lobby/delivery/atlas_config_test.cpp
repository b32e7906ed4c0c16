/*
 * Tests how an atlas config turns icon names, item types and rewards into sprites. The fixture
 * adds a small config file that puts one atlas in another's place, and tests compare it with the
 * shared table behind AtlasConfig::Instance(). Logged errors are checked along with the sprites,
 * because some misses are logged and others just give an empty sprite. The last test follows an
 * item's icon into Image components, where it arrives at the end of the frame.
 */
#include "lobby/delivery/atlas_config.h"

#include <gmock/gmock.h>

#include "base/exception.h"
#include "engine/content/resources.h"
#include "engine/render/image.h"
#include "engine/scene/scene_object.h"
#include "ids/item_type.h"
#include "lobby/data/data_item.h"
#include "lobby/data/reward_data.h"
#include "support/engine_test.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// The config written here names AtlasProfile for the AtlasShop type, so a shop lookup through
// Config() searches the profile pictures.
class AtlasConfigTest : public EngineTest {
 protected:
  AtlasConfigTest() {
    AddFile("t/atlases.asset.xml", R"(<AtlasConfig><Atlas AtlasShop="AtlasProfile"/></AtlasConfig>)");
  }
  static AtlasConfig& Config() { return *Resources::Get<AtlasConfig>("t/atlases"); }
};

TEST_F(AtlasConfigTest, AnAtlasOfTheConfigStandsInForTheTablesOneOfItsType) {
  const Sprite picture = Config().GetProfileIcon(3);
  // Without this check two empty sprites would compare equal below and the test would prove
  // nothing.
  ASSERT_TRUE(picture);
  EXPECT_EQ(Config().GetShopIcon("yonghu_tupian_3"), picture);
  // The shared table keeps its own shop atlas, which has no such picture. The atlas itself is
  // there, so the miss logs nothing.
  EXPECT_FALSE(AtlasConfig::Instance().GetShopIcon("yonghu_tupian_3"));
  EXPECT_THAT(TakeErrors(), IsEmpty());
}

// Nothing is kept of a miss, so an atlas that arrives later is found.
TEST_F(AtlasConfigTest, AMissingAtlasIsLoggedEachTimeAndAnEmptyNameAsksForNone) {
  EXPECT_FALSE(Config().GetQuestIcon(""));
  EXPECT_FALSE(Config().GetSprite(AtlasType::AtlasGuildUI, "")) << "not even the missing atlas is asked for";
  EXPECT_THAT(TakeErrors(), IsEmpty());
  EXPECT_FALSE(Config().GetSprite(AtlasType::AtlasGuildUI, "Hall"));
  EXPECT_FALSE(Config().GetSprite(AtlasType::AtlasGuildUI, "Hall"));
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("[GetAtlas] AtlasGuildUI is null."),
                                        HasSubstr("[GetAtlas] AtlasGuildUI is null.")));
}

// The lobby map's atlas holds the story's faces too, where the event stories look for them.
TEST_F(AtlasConfigTest, TheMapsAtlasHoldsTheStorysFaces) {
  const Sprite face = Config().GetSceneGameIcon("maggie_1");
  ASSERT_TRUE(face);
  EXPECT_EQ(face, Config().GetLobbyObject("maggie_1"));
  // A name the quest atlas lacks gives an empty sprite quietly; an error is logged when the atlas
  // itself is missing.
  EXPECT_FALSE(Config().GetQuestIcon("Hall"));
  EXPECT_THAT(TakeErrors(), IsEmpty());
}

// Each kind of reward shows the icon of its own atlas: a decoration by its row's icon key, not by its own key.
TEST_F(AtlasConfigTest, EachKindOfRewardShowsTheIconOfItsOwnAtlas) {
  AtlasConfig& atlases = AtlasConfig::Instance();
  // One key for each kind of reward handled below, with its amount at the same position in the
  // second list.
  const auto rewards = RewardData::Parse({"huoli_hezi_01", "Deco_Hall_Planter_Geraniums", "huoli_wuqiong"}, {1, 1, 30});
  ASSERT_EQ(rewards.size(), 3u);
  for (const RewardData& reward : rewards) {
    switch (reward.RewardType) {
      case LobbyRewardType::MissionGameItem:
        EXPECT_EQ(atlases.GetIcon(reward), atlases.GetSprite(AtlasType::AtlasMissionGame, "huoli_hezi_01"));
        break;
      case LobbyRewardType::LobbyItem:
        // The reward's key is Deco_Hall_Planter_Geraniums, while the sprite is filed under
        // planter_geraniums.
        EXPECT_EQ(atlases.GetIcon(reward), atlases.GetLobbyObject("planter_geraniums"));
        break;
      case LobbyRewardType::huoli_wuqiong:
        EXPECT_EQ(atlases.GetIcon(reward), atlases.GetShopIcon("huoli_wuqiong"));
        break;
      case LobbyRewardType::Currency: ADD_FAILURE() << "no currency was asked for"; break;
    }
    EXPECT_TRUE(atlases.GetIcon(reward)) << reward.GetRewardStr();
  }
  EXPECT_FALSE(atlases.GetLobbyObjectIcon("Deco_Nowhere")) << "a key the table lacks has no icon";
  EXPECT_THAT(TakeErrors(), IsEmpty());
  // A reward type without an atlas throws instead of giving an empty icon.
  EXPECT_THROW(atlases.GetIcon({.RewardType = static_cast<LobbyRewardType>(7)}), ArgumentOutOfRangeException);

  // Unlike the unknown decoration key above, an item type without a sprite is logged.
  EXPECT_FALSE(atlases.GetItemIcon(ItemType::None));
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("not found item sprite : ")));
}

// The second way of showing an item's icon keeps the picture's own size, or its own pivot at the parent's centre.
TEST_F(AtlasConfigTest, AnItemIconShowsAtItsNativeSizeOrOnItsOwnPivot) {
  // Both images start alike, 30 wide and off centre at 50 60, so any difference afterwards comes
  // from the last argument of SetItemIcon2.
  Spawn(R"(<Object><Canvas/><Object size="400"><Object name="Icon" size="30" at="50 60"><Image/></Object>
      <Object name="Native" size="30" at="50 60"><Image/></Object></Object></Object>)");
  const auto icon = Get<Image>("Icon");
  const auto native = Get<Image>("Native");
  AtlasConfig::Instance().SetItemIcon2(ItemType::huoli_hezi_01, icon, false);
  AtlasConfig::Instance().SetItemIcon2(ItemType::huoli_hezi_01, native, true);
  EXPECT_FALSE(icon->GetSprite()) << "not before the frame ends";
  RunFrames(1);
  const Sprite sprite = AtlasConfig::Instance().GetItemIcon(ItemType::huoli_hezi_01);
  ASSERT_TRUE(sprite);
  EXPECT_EQ(icon->GetSprite(), sprite);
  // The offset of 50 60 is gone: the icon moves to its anchor and takes the sprite's pivot.
  EXPECT_EQ(icon->GetTransform().AnchoredPosition(), Vector2());
  EXPECT_EQ(icon->GetTransform().Pivot(), sprite.Pivot());
  EXPECT_EQ(icon->GetTransform().Size(), Vector2(30, 30)) << "its size stays";
  EXPECT_EQ(native->GetTransform().Size(), sprite.Size());
}

}  // namespace
