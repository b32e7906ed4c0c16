/*
 * Checks how the delivery metadata turns Base64 text into pictures and files, and how it finds
 * cities. The first two tests fill the raw picture maps by hand and read them back through the
 * getters, with no parsing step. The third sets the city list and runs OnAfterParsing before it
 * asks for a city by name.
 */
#include "cooking/delivery/cooking_version_metadata.h"

#include <gmock/gmock.h>

#include "platform/encoding.h"

namespace {

using ::testing::ElementsAre;

TEST(CookingMetadata, PicturesAreFilesOnlyWhenBothKindsAreThereAndAnAvatarListedTwiceIsOneFile) {
  CookingVersionMetadata metadata;
  const AvatarId chef{"Paris", 3, false}, baker{"Paris", 1, false};
  metadata.Avatars = {chef, baker, chef};
  metadata.AvatarImagesRawData.Set(chef.ToString(), Base64::Encode("chef"));
  metadata.AvatarImagesRawData.Set(baker.ToString(), Base64::Encode("baker"));
  EXPECT_TRUE(metadata.GetContentFiles().empty());

  // One booster completes the pair, and the same object now yields files, so the earlier empty
  // answer was not kept.
  metadata.BoosterImagesRawData.Set("Freeze", Base64::Encode("ice"));
  const auto files = metadata.GetContentFiles();
  // ElementsAre checks order too: avatars come in list order, 3 before 1, and boosters follow; the
  // second chef adds no key.
  EXPECT_THAT(files.Keys(), ElementsAre("avatars/Paris-3.png", "avatars/Paris-1.png", "boosters/Freeze.png"));
  EXPECT_EQ(files.GetOr("avatars/Paris-3.png"), "chef");
  EXPECT_EQ(files.GetOr("boosters/Freeze.png"), "ice");
  EXPECT_EQ(metadata.GetBoosterImage("Waiter"), "");
}

// A picture is decoded once and kept; a missing one is not kept, so that it is found once it is there; a picture
// that is not Base64 is an error for the caller.
TEST(CookingMetadata, APictureIsDecodedOnceAndAMissingOneIsLookedForAgain) {
  CookingVersionMetadata metadata;
  metadata.BoosterImagesRawData.Set("Freeze", Base64::Encode("ice"));
  EXPECT_EQ(metadata.GetBoosterImage("Freeze"), "ice");
  // Only the raw text changes here, so reading "ice" again shows that the answer came from the
  // kept picture.
  metadata.BoosterImagesRawData.Set("Freeze", Base64::Encode("snow"));
  EXPECT_EQ(metadata.GetBoosterImage("Freeze"), "ice");

  const std::string chef = AvatarId{"Paris", 3, false}.ToString();
  EXPECT_EQ(metadata.GetAvatarImage(chef), "");
  metadata.AvatarImagesRawData.Set(chef, Base64::Encode("chef"));
  EXPECT_EQ(metadata.GetAvatarImage(chef), "chef");

  metadata.AvatarImagesRawData.Set("broken", "not base64!");
  EXPECT_ANY_THROW(metadata.GetAvatarImage("broken"));
}

TEST(CookingMetadata, CitiesAreFoundByNameAndTwoOfOneNameAreRefused) {
  CookingVersionMetadata metadata;
  metadata.Cities = {{.CityName = "Paris", .Regions = {{.LevelCount = 40}}}, {.CityName = "Prague"}};
  metadata.OnAfterParsing();
  ASSERT_TRUE(metadata.GetCity("Paris"));
  EXPECT_EQ(metadata.GetCity("Paris")->Regions.at(0).LevelCount, 40);
  ASSERT_TRUE(metadata.GetCity("Prague"));
  EXPECT_EQ(metadata.GetCity("Prague")->CityName, "Prague");
  EXPECT_FALSE(metadata.GetCity("Rome"));
  EXPECT_THAT(metadata.CityDict().Keys(), ElementsAre("Paris", "Prague"));

  // The list itself accepts a second Paris; the clash comes out when OnAfterParsing goes over it
  // again.
  metadata.Cities.push_back({.CityName = "Paris"});
  EXPECT_ANY_THROW(metadata.OnAfterParsing());
}

}  // namespace
