/*
 * Turns the server's user records into player and friend models, and names the JSON keys under
 * which these types are read and written. A user arrives as an ApiUser, whose metadata is JSON
 * text, or as a FriendPayloadUser, whose metadata is already parsed; both ways end in
 * FillFromMetadata. The fill methods are private, so the factories in the class are the way in. A
 * Friend is built by copying such a model, and GetStats packs the statistics in the type that
 * UpdateStats sends.
 */
#include "backend/friends/user_model.h"

#include "backend/nakama/nakama_client.h"
#include "base/json.h"
#include "utils/lobby/time_util.h"

void FriendStats::Describe(Fields& f) {
  f("best_level", best_level);
  f("tortoise_power", tortoise_power);
  f("tortoises_discovered", tortoises_discovered);
  f("score", score);
  f("stars", stars);
}

void FriendUserMetadata::Describe(Fields& f) {
  f("level", level);
  f("save_timestamp", save_timestamp);
  f("tag", tag);
  f("best_level", best_level);
  f("servotarvik_id", servotarvik_id);
  f("user_name", user_name);
  f("garden_content", garden_content);
  f("profile_image", profile_image);
  f("helped_count", helped_count);
  f("request_message_key", request_message_key);
  f("tortoise_power", tortoise_power);
  f("tortoises_discovered", tortoises_discovered);
  f("score", score);
  f("stars", stars);
  f("disabled", disabled);
}

void FriendPayloadUser::Describe(Fields& f) {
  f("id", id);
  f("username", username);
  f("display_name", display_name);
  f("avatar_url", avatar_url);
  f("metadata", metadata);
}

// The keys here are the members' own names, unlike the snake_case keys of the server's types, so
// the JSON of a UserModel cannot stand in for that of a FriendPayloadUser.
void UserModel::Describe(Fields& f) {
  f("Id", Id);
  f("Level", Level);
  f("SaveTimestamp", SaveTimestamp);
  f("Tag", Tag);
  f("Name", Name);
  f("CampName", CampName);
  f("ServotarvikId", ServotarvikId);
  f("ProfilePicUrl", ProfilePicUrl);
  f("TortoisePower", TortoisePower);
  f("TortoisesDiscovered", TortoisesDiscovered);
  f("Score", Score);
  f("StarCount", StarCount);
  f("BestLevelId", BestLevelId);
  f("Disabled", Disabled);
  f("GardenContent", GardenContent);
  f("ProfileImage", ProfileImage);
  f("HelpedCount", HelpedCount);
  f("RequestMessageKey", RequestMessageKey);
}

// The braces fill FriendStats by position, so this order must follow its declaration: Score and
// StarCount are both int, and swapping them would still compile.
FriendStats UserModel::GetStats() const { return {BestLevelId, TortoisePower, TortoisesDiscovered, Score, StarCount}; }

void UserModel::FillFromApiUser(const ApiUser& user) {
  // Empty metadata is read as an empty object. Parsing comes before the first assignment, so
  // metadata that cannot be read throws while the model is still unchanged.
  const FriendUserMetadata metadata = FromJson<FriendUserMetadata>(user.Metadata.empty() ? "{}" : user.Metadata);
  Id = user.Id;
  ProfilePicUrl = user.AvatarUrl;
  Name = CampName = user.Username;
  FillFromMetadata(metadata);
}

void UserModel::FillFromPayload(const FriendPayloadUser& user) {
  Id = user.id;
  ProfilePicUrl = user.avatar_url;
  Name = CampName = user.username;
  FillFromMetadata(user.metadata);
}

void UserModel::FillFromMetadata(const FriendUserMetadata& metadata) {
  Level = metadata.level;
  SaveTimestamp = DateTimeAssistant::UnixTimeToDateTime(metadata.save_timestamp * 1000);
  Tag = metadata.tag;
  TortoisePower = metadata.tortoise_power;
  TortoisesDiscovered = metadata.tortoises_discovered;
  Score = metadata.score;
  StarCount = metadata.stars;
  BestLevelId = metadata.best_level;
  ServotarvikId = metadata.servotarvik_id;
  ProfileImage = metadata.profile_image;
  HelpedCount = metadata.helped_count;
  Disabled = metadata.disabled;
  RequestMessageKey = metadata.request_message_key;
}

UserModel::Friend::Friend(const UserModel& user) {
  Id = user.Id;
  Level = user.Level;
  ProfilePicUrl = user.ProfilePicUrl;
  Name = user.Name;
  CampName = user.CampName;
  SaveTimestamp = user.SaveTimestamp;
  Tag = user.Tag;
  TortoisePower = user.TortoisePower;
  TortoisesDiscovered = user.TortoisesDiscovered;
  Score = user.Score;
  StarCount = user.StarCount;
  BestLevelId = user.BestLevelId;
  ServotarvikId = user.ServotarvikId;
  Disabled = user.Disabled;
  // A name equal to the camp's is stored as empty, so that UserMetaName goes on following
  // CampName. With CampName "Oak" and no name set, empty is stored, and a later CampName "Elm"
  // shows as "Elm".
  _userMetaName = user.UserMetaName() == user.CampName ? std::string() : user.UserMetaName();
}

void GiftRequestModel::SetTimes(int64_t regTimestamp, int64_t expireTimestamp) {
  RegDate = DateTimeAssistant::UnixTimeToDateTime(regTimestamp / 1000);
  ExpireDate = DateTimeAssistant::UnixTimeToDateTime(expireTimestamp / 1000);
}
