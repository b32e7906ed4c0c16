#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/date_time.h"

class Fields;
struct ApiUser;

/// The statistics a player shows their friends, as the game server keeps them.
struct FriendStats {
  void Describe(Fields& f);

  std::string best_level;
  int tortoise_power = 0;
  int tortoises_discovered = 0;
  int score = 0;
  int stars = 0;
};

/// The account metadata that the game server keeps beside each player.
struct FriendUserMetadata {
  void Describe(Fields& f);

  int level = 0;
  int64_t save_timestamp = 0;
  std::string tag;
  std::string best_level;
  std::string servotarvik_id;
  std::string user_name;
  std::string garden_content;
  int profile_image = 0;
  int helped_count = 0;
  std::string request_message_key;
  int tortoise_power = 0;
  int tortoises_discovered = 0;
  int score = 0;
  int stars = 0;
  bool disabled = false;
};

/// A user as the friend procedures answer them.
struct FriendPayloadUser {
  void Describe(Fields& f);

  std::string id;
  std::string username;
  std::string display_name;
  std::string avatar_url;
  FriendUserMetadata metadata;
};

/// One player as their friends see them.
class UserModel {
 public:
  class Friend;
  class Player;

  virtual ~UserModel() = default;
  void Describe(Fields& f);

  /// The name the caller set, or else the camp's name.
  std::string UserMetaName() const { return _userMetaName.empty() ? CampName : _userMetaName; }
  void SetUserMetaName(std::string name) { _userMetaName = std::move(name); }
  FriendStats GetStats() const;
  virtual bool ShouldAppear(bool /*editMode*/) const { return true; }
  virtual std::string ToString() const { return "Id: " + Id + ", Tag: " + Tag + ", Name: " + Name; }

  /// From the player's own account, or a user of the server's user lookup. Throws for metadata that is not an object.
  template <class T = UserModel>
  static std::shared_ptr<T> FromApiUser(const ApiUser& user) {
    auto model = std::make_shared<T>();
    model->FillFromApiUser(user);
    return model;
  }
  template <class T = UserModel>
  static std::shared_ptr<T> FromNakamaUser(const FriendPayloadUser& user) {
    auto model = std::make_shared<T>();
    model->FillFromPayload(user);
    return model;
  }

  std::string Id;
  int Level = 0;
  DateTime SaveTimestamp;
  std::string Tag;
  std::string Name;
  std::string CampName;
  std::string ServotarvikId;
  std::string ProfilePicUrl;
  int TortoisePower = 0;
  int TortoisesDiscovered = 0;
  int Score = 0;
  int StarCount = 0;
  std::string BestLevelId;
  bool Disabled = false;
  std::string GardenContent;
  int ProfileImage = 0;
  int HelpedCount = 0;
  std::string RequestMessageKey;

 protected:
  std::string _userMetaName;

 private:
  void FillFromApiUser(const ApiUser& user);
  void FillFromPayload(const FriendPayloadUser& user);
  void FillFromMetadata(const FriendUserMetadata& metadata);
};

class UserModel::Friend final : public UserModel {
 public:
  Friend() = default;
  /// Copies what a friend shows; the picture index, help count and request key start over.
  explicit Friend(const UserModel& user);

  bool ShouldAppear(bool editMode) const override { return !Disabled && !editMode && !IsHidden && !IsBlocked; }

  bool IsHidden = false;
  bool IsBlocked = false;
  /// 1 for the built-in friend.
  int ProfileType = 0;
  std::string Source;
  int Status = 0;
};

class UserModel::Player final : public UserModel {
 public:
  int GiftsSent() const { return static_cast<int>(GiftRecipients.size()); }
  /// The player has a friend profile on the server.
  bool IsCreated() const { return !Tag.empty(); }

  int RewardsClaimed = 0;
  int InvitesSent = 0;
  /// Unix seconds.
  int64_t InviteResetTimestamp = 0;
  int64_t GiftResetTimestamp = 0;
  std::vector<std::string> GiftRecipients;
};

using UserPtr = std::shared_ptr<UserModel>;
using FriendPtr = std::shared_ptr<UserModel::Friend>;

/// One entry of the friends inbox, keyed by the notification it came from.
struct BaseRequestModel {
  virtual ~BaseRequestModel() = default;

  UserPtr From;
  std::shared_ptr<UserModel::Player> To;
  std::string RequestKey;
};

struct FriendRequestModel final : BaseRequestModel {
  std::string SenderId;
  std::string FriendSource;
  int FriendRequestStatus = 0;
};

struct GiftRequestModel final : BaseRequestModel {
  /// The notification's times, read as milliseconds.
  void SetTimes(int64_t regTimestamp, int64_t expireTimestamp);

  std::string SenderID;
  std::string GiftID;
  DateTime RegDate;
  DateTime ExpireDate;
};

/// A gift as the player's side names it: to whom, which, and the inbox entry it answers.
struct GiftModel {
  GiftModel(std::string playerId, std::string giftId, std::string giftRequestKey)
      : PlayerId(std::move(playerId)), GiftId(std::move(giftId)), GiftRequestKey(std::move(giftRequestKey)) {}

  std::string PlayerId;
  std::string GiftId;
  std::string GiftRequestKey;
};
